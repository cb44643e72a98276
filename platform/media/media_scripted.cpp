/*
 * Plays songs as arithmetic on NowMs(): a stored position plus the time since playStartMs, with
 * the end of the song as scheduled work. The controls work on a shared ScriptedMedia record, which
 * outlives them for the test to read. A command is recorded first, then checked, then changes the
 * record, and raises its event last. Changes to the timeline bump generation, which turns an end
 * scheduled earlier into a no-op. Nothing here locks the record.
 */
#include "platform/media/media_scripted.h"

#include <algorithm>

#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace plat {

std::vector<std::string> ScriptedMedia::CallNames() const {
  std::vector<std::string> names;
  for (const auto& c : calls) names.push_back(c.name);
  return names;
}

const ScriptedSong& ScriptedMedia::Song() const {
  auto it = songs.find(url);
  return it != songs.end() ? it->second : defaultSong;
}

// With position 3, playStartMs 1000 and a clock at 3500 this gives 5.5. The cap at the duration
// matters because the scheduled end can run later than it was due.
double ScriptedMedia::Position() const {
  double p = position;
  if (transport == kPlayStatePlaying) p += double(NowMs() - playStartMs) / 1000.0;
  return std::min(p, Song().duration);
}

namespace {

void Record(ScriptedMedia& m, std::string name, double number = 0, U16View text = {}) {
  m.calls.push_back({std::move(name), U16(text), number, NowMs()});
}

// Holds the position still (paused, stopped) and drops any scheduled end.
void Freeze(ScriptedMedia& m) {
  // Must run while transport still holds its old value: Position() adds the elapsed time only
  // while playing, so changing transport first would lose it.
  m.position = m.Position();
  ++m.generation;
}

// Needs playStartMs and position set beforehand. A 10-second song at position 4, started at 2000,
// has 6 seconds left and ends at 8000; adding 0.5 rounds to the nearest millisecond. The weak
// pointer keeps pending work from holding the record alive.
void ScheduleEnd(const std::shared_ptr<ScriptedMedia>& media) {
  ScriptedMedia& m = *media;
  uint64_t generation = ++m.generation;
  double left = std::max(0.0, m.Song().duration - m.position);
  std::weak_ptr<ScriptedMedia> weak = media;
  ScheduleOnThisThread(m.playStartMs + uint64_t(left * 1000.0 + 0.5), [weak, generation] {
    std::shared_ptr<ScriptedMedia> m = weak.lock();
    if (!m || m->generation != generation || m->closed) return;
    // The record is settled before the event goes out, so a sink that answers with Play finds a
    // stopped song at 0 and starts it afresh.
    m->position = 0;
    m->transport = kPlayStateStopped;
    ++m->generation;
    m->events.SongEnded();
  });
}

class ScriptedControl : public MediaControl {
 public:
  explicit ScriptedControl(std::shared_ptr<ScriptedMedia> media) : media_(std::move(media)) {}
  ~ScriptedControl() override { Close(); }

  HResult GetVersionInfo(U16* version) override {
    if (!version) return E_POINTER;
    *version = media_->version;
    return S_OK;
  }
  bool HasEventInterface(EventInterface which) override {
    return which == EventInterface::Direct ? media_->offerDirect : media_->offerDispatch;
  }
  HResult Advise(EventInterface which, std::shared_ptr<MediaEventSink> sink, uint32_t* cookie) override {
    if (!HasEventInterface(which) || media_->failAdvise) return CONNECT_E_CANNOTCONNECT;
    return media_->events.Advise(which, std::move(sink), cookie);
  }
  HResult Unadvise(uint32_t cookie) override { return media_->events.Unadvise(cookie); }

  // A refused or empty URL returns before Freeze, so the song already loaded plays on undisturbed.
  // An accepted one is announced by UrlOpened before any playing event from autoStart.
  HResult PutUrl(U16View url) override {
    ScriptedMedia& m = *media_;
    Record(m, "url", 0, url);
    if (m.closed) return E_FAIL;
    if (url.empty() || m.refusedUrls.count(U16(url))) return E_FAIL;
    Freeze(m);
    m.url = U16(url);
    m.hasItem = true;
    m.position = 0;
    m.transport = kPlayStateStopped;
    m.events.UrlOpened();
    if (m.autoStart) StartPlaying();
    return S_OK;
  }
  HResult GetPlayState(int32_t* state) override {
    if (!state) return E_POINTER;
    *state = media_->events.State();
    return S_OK;
  }
  HResult Close() override {
    ScriptedMedia& m = *media_;
    // The destructor calls Close again, and this check keeps a second "close" out of the record.
    // Closing raises no stopped event; the sinks are simply dropped.
    if (m.closed) return S_OK;
    Record(m, "close");
    Freeze(m);
    m.closed = true;
    m.hasItem = false;
    m.events.Clear();
    return S_OK;
  }

  HResult Play() override {
    ScriptedMedia& m = *media_;
    Record(m, "play");
    if (m.closed || !m.hasItem) return E_FAIL;
    // Restarting a playing song would move playStartMs to now without adding the elapsed time to
    // position, and the song would jump back.
    if (m.transport != kPlayStatePlaying) StartPlaying();
    return S_OK;
  }
  HResult Pause() override {
    ScriptedMedia& m = *media_;
    Record(m, "pause");
    if (m.closed || !m.hasItem) return E_FAIL;
    if (m.transport == kPlayStatePlaying) {
      Freeze(m);
      m.transport = kPlayStatePaused;
      m.events.PausedNow();
    }
    return S_OK;
  }
  HResult Stop() override {
    ScriptedMedia& m = *media_;
    Record(m, "stop");
    if (m.closed) return E_FAIL;
    // Unlike Pause, Stop needs no item and raises its event even when already stopped.
    Freeze(m);
    m.position = 0;
    m.transport = kPlayStateStopped;
    m.events.StoppedNow();
    return S_OK;
  }
  HResult GetCurrentPosition(double* seconds) override {
    if (!seconds) return E_POINTER;
    *seconds = media_->hasItem ? media_->Position() : 0;
    return S_OK;
  }
  HResult PutCurrentPosition(double seconds) override {
    ScriptedMedia& m = *media_;
    Record(m, "position", seconds);
    if (m.closed || !m.hasItem) return E_FAIL;
    // Seeking to 25 in a 10-second song lands on 10; while playing, its end is then due at once.
    // Playback needs a new start time and a new end, since both were reckoned from the old
    // position.
    m.position = std::clamp(seconds, 0.0, m.Song().duration);
    if (m.transport == kPlayStatePlaying) {
      m.playStartMs = NowMs();
      ScheduleEnd(media_);
    }
    return S_OK;
  }

  HResult PutVolume(int32_t volume) override {
    Record(*media_, "volume", volume);
    if (volume < 0 || volume > 100) return E_INVALIDARG;
    media_->volume = volume;
    return S_OK;
  }
  HResult GetVolume(int32_t* volume) override {
    if (!volume) return E_POINTER;
    *volume = media_->volume;
    return S_OK;
  }
  HResult PutAutoStart(bool autoStart) override {
    Record(*media_, "autoStart", autoStart);
    media_->autoStart = autoStart;
    return S_OK;
  }
  HResult PutEnableErrorDialogs(bool enable) override {
    Record(*media_, "errorDialogs", enable);
    media_->errorDialogs = enable;
    return S_OK;
  }

  HResult GetPlaylistCount(int32_t* count) override {
    if (!count) return E_POINTER;
    *count = media_->hasItem ? 1 : 0;
    return S_OK;
  }
  HResult GetItemDuration(int32_t item, double* seconds) override {
    if (!seconds) return E_POINTER;
    if (item != 0 || !media_->hasItem) return E_INVALIDARG;
    *seconds = media_->Song().duration;
    return S_OK;
  }
  HResult GetItemInfo(int32_t item, U16View attribute, U16* value) override {
    if (!value) return E_POINTER;
    if (item != 0 || !media_->hasItem) return E_INVALIDARG;
    const ScriptedSong& song = media_->Song();
    // An unknown attribute succeeds with an empty value; only a bad item index is an error.
    if (EqualNoCase(attribute, u"Title")) *value = song.title;
    else if (EqualNoCase(attribute, u"Album")) *value = song.album;
    else if (EqualNoCase(attribute, u"Artist")) *value = song.artist;
    else value->clear();
    return S_OK;
  }

 private:
  // Leaves position alone, so that Play after Pause resumes where it stopped. playStartMs comes
  // before ScheduleEnd, which computes the due time from it.
  void StartPlaying() {
    ScriptedMedia& m = *media_;
    m.transport = kPlayStatePlaying;
    m.playStartMs = NowMs();
    ScheduleEnd(media_);
    m.events.PlayingStarted();
  }

  std::shared_ptr<ScriptedMedia> media_;
};

}  // namespace

std::shared_ptr<ScriptedMedia> UseScriptedMediaControl(U16View classId) {
  auto media = std::make_shared<ScriptedMedia>();
  // The registered factory holds the record weakly: once the test and the controls have let go of
  // it, creation answers null.
  std::weak_ptr<ScriptedMedia> weak = media;
  RegisterMediaControl(classId, [weak]() -> std::unique_ptr<MediaControl> {
    std::shared_ptr<ScriptedMedia> m = weak.lock();
    if (!m) return nullptr;
    // With failCreations at 2, two creations answer null and the third succeeds; the failed ones
    // are not counted in created.
    if (m->failCreations > 0) {
      --m->failCreations;
      return nullptr;
    }
    ++m->created;
    // Reopens a record that an earlier control closed; volume, autoStart and the recorded calls
    // carry over.
    m->closed = false;
    return std::make_unique<ScriptedControl>(m);
  });
  return media;
}

void RaiseScriptedMediaError(ScriptedMedia& m) {
  // Keeps the position reached at the error, where Stop would go back to 0.
  Freeze(m);
  m.transport = kPlayStateStopped;
  m.events.Error();
}

}  // namespace plat
