/*
 * Plays songs through a GStreamer playbin behind the MediaControl interface. Play, pause, stop and
 * seek only queue jobs; one worker thread runs them in order, so slow state changes do not block
 * the caller. Song ends, errors and tags come back through the bus handler, and the event hub
 * passes states on to the sinks. A generation number bumped by each URL ties jobs and messages to
 * their song, so late ones from an earlier song are dropped. Close stops the worker before it
 * releases the pipeline.
 */
#include "platform/media/media_gstreamer.h"

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/fs/fs_host.h"
#include "platform/media/media_events.h"
#include "platform/run/config.h"

namespace plat {
namespace {

// Longest single wait for a state change, so a song that never settles cannot hold up the worker's
// queue for good.
constexpr GstClockTime kStateWait = 10 * GST_SECOND;

void InitGStreamerOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// mutex_ guards the flags, generations, tags and job queue. It is never held across a pipeline
// state change or a call to the sinks: a state change may wait for streaming threads, which take
// mutex_ in the bus handler, and a sink may call back into the control.
class GStreamerControl : public MediaControl {
 public:
  GStreamerControl() {
    pipeline_ = gst_element_factory_make("playbin", nullptr);
    if (!pipeline_) return;
    // The factory returns a floating reference; sinking it makes this object the owner, and Close
    // gives it up.
    gst_object_ref_sink(pipeline_);
    if (GStreamerSilent()) {
      GstElement* audio = gst_element_factory_make("fakesink", nullptr);
      if (audio) {
        // With sync on, the silent sink consumes audio at playing speed, so positions advance and
        // the end comes when it would with a real device.
        g_object_set(audio, "sync", TRUE, nullptr);
        g_object_set(pipeline_, "audio-sink", audio, nullptr);
      }
    }
    // Without a sink of its own, playbin could open a window for a file that carries video.
    if (GstElement* video = gst_element_factory_make("fakesink", nullptr))
      g_object_set(pipeline_, "video-sink", video, nullptr);
    GstBus* bus = gst_element_get_bus(pipeline_);
    // A sync handler sees messages as they are posted, so no GLib main loop has to run.
    gst_bus_set_sync_handler(bus, &GStreamerControl::OnBusMessage, this, nullptr);
    gst_object_unref(bus);
    SetVolumeNow(volume_);
    // Started last, since its jobs use the pipeline set up above. Without a pipeline there is no
    // worker, hence the joinable test in Close.
    worker_ = std::thread([this] { RunWorker(); });
  }
  ~GStreamerControl() override { Close(); }
  bool Ready() const { return pipeline_ != nullptr; }

  HResult GetVersionInfo(U16* version) override {
    if (!version) return E_POINTER;
    gchar* text = gst_version_string();
    *version = FromUtf8(text);
    g_free(text);
    return S_OK;
  }
  bool HasEventInterface(EventInterface) override { return true; }
  HResult Advise(EventInterface which, std::shared_ptr<MediaEventSink> sink, uint32_t* cookie) override {
    return events_.Advise(which, std::move(sink), cookie);
  }
  HResult Unadvise(uint32_t cookie) override { return events_.Unadvise(cookie); }

  HResult PutUrl(U16View url) override {
    std::string host;
    if (url.empty() || !ToHostPath(url, &host)) return E_FAIL;
    gchar* uri = gst_filename_to_uri(host.c_str(), nullptr);
    if (!uri) return E_FAIL;
    std::string uriText = uri;
    g_free(uri);
    uint64_t generation;
    bool autoStart;
    {
      std::lock_guard lock(mutex_);
      if (closed_) return E_FAIL;
      // From here on, jobs and messages of the previous song no longer match. If a second URL
      // arrives while the first is playing, generation_ is 2 and loaded_ still 1, so an end of the
      // first song is ignored.
      generation = ++generation_;
      hasItem_ = true;
      ended_ = false;
      if (tags_) gst_tag_list_unref(tags_);
      tags_ = nullptr;
      autoStart = autoStart_;
    }
    // Reported before anything is queued, so the sinks hear of the new URL ahead of the worker's
    // events for it.
    events_.UrlOpened();
    // The pipeline's file source would wait for ever on a FIFO or a device:
    // anything but a regular file fails as a song that cannot be opened.
    struct stat st;
    // A missing file makes stat fail and is not special; the pipeline reports that error itself.
    const bool special = stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    // Going down to READY first stops the old song's streaming threads. Only then is loaded_ moved
    // on, so a late end or error of the old song cannot be taken for one of the new song.
    Queue([this, uriText, generation, special] {
      gst_element_set_state(pipeline_, GST_STATE_READY);
      {
        std::lock_guard lock(mutex_);
        loaded_ = generation;
        // StillCurrent turns false for this URL, so the Play that auto-start queues behind this
        // job does nothing.
        if (special) refused_ = generation;
      }
      if (special) {
        if (MarkEnded()) events_.Error();
        return;
      }
      g_object_set(pipeline_, "uri", uriText.c_str(), nullptr);
      // PAUSED makes playbin open the file and decode up to the first buffer, after which duration
      // and seeking work. A failure here reaches the sinks through the bus handler.
      if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE)
        gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait);
    });
    // Queued behind the opening job, so the song is loaded before it is started.
    if (autoStart) Play();
    return S_OK;
  }
  HResult GetPlayState(int32_t* state) override {
    if (!state) return E_POINTER;
    *state = events_.State();
    return S_OK;
  }
  HResult Close() override {
    {
      std::lock_guard lock(mutex_);
      if (closed_) return S_OK;
      closed_ = true;
      quit_ = true;
    }
    // Sinks go first, so nothing the shutdown below stirs up is reported.
    events_.Clear();
    wake_.notify_all();
    // A worker waiting for a song to open is released by the end of the
    // pipeline's state; nothing it does afterwards reaches a sink.
    if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_NULL);
    if (worker_.joinable()) worker_.join();
    if (pipeline_) {
      // Repeated after the join, because the worker's last job may have raised the state again
      // after the first NULL. An element must be in NULL when its last reference goes.
      gst_element_set_state(pipeline_, GST_STATE_NULL);
      GstBus* bus = gst_element_get_bus(pipeline_);
      gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
      gst_object_unref(bus);
      gst_object_unref(pipeline_);
      pipeline_ = nullptr;
    }
    std::lock_guard lock(mutex_);
    if (tags_) gst_tag_list_unref(tags_);
    tags_ = nullptr;
    hasItem_ = false;
    return S_OK;
  }

  HResult Play() override {
    uint64_t generation;
    if (!Current(&generation)) return E_FAIL;
    Queue([this, generation] {
      if (!StillCurrent(generation)) return;
      // Play after the end, or after an error, starts over from 0. Clearing ended_ lets the next
      // end be reported too. The pipeline is paused and settled first, because a seek needs a
      // pipeline that has its data ready.
      bool ended;
      {
        std::lock_guard lock(mutex_);
        ended = ended_;
        ended_ = false;
      }
      if (ended) {
        gst_element_set_state(pipeline_, GST_STATE_PAUSED);
        gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait);
        gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH), 0);
      }
      if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return;
      if (gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait) == GST_STATE_CHANGE_FAILURE) return;
      // Checked again because the wait may have been long: a URL set meanwhile must not be
      // reported as playing.
      if (StillCurrent(generation)) events_.PlayingStarted();
    });
    return S_OK;
  }
  HResult Pause() override {
    uint64_t generation;
    if (!Current(&generation)) return E_FAIL;
    Queue([this, generation] {
      if (!StillCurrent(generation)) return;
      if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return;
      gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait);
      if (StillCurrent(generation)) events_.PausedNow();
    });
    return S_OK;
  }
  HResult Stop() override {
    uint64_t generation;
    if (!Current(&generation)) return E_FAIL;
    Queue([this, generation] {
      if (!StillCurrent(generation)) return;
      // Stopping is a pause plus a seek to 0. The pipeline stays loaded, so duration still answers
      // and the next Play begins at the start.
      gst_element_set_state(pipeline_, GST_STATE_PAUSED);
      gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait);
      gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH), 0);
      if (StillCurrent(generation)) events_.StoppedNow();
    });
    return S_OK;
  }
  HResult GetCurrentPosition(double* seconds) override {
    if (!seconds) return E_POINTER;
    *seconds = 0;
    gint64 ns = 0;
    // With no pipeline or no known position the answer stays 0 and still counts as success.
    if (pipeline_ && gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) && ns > 0)
      *seconds = double(ns) / double(GST_SECOND);
    return S_OK;
  }
  HResult PutCurrentPosition(double seconds) override {
    uint64_t generation;
    if (!Current(&generation)) return E_FAIL;
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 as negative
    // values do. 2.5 seconds turns into 2500000000 ns.
    if (!(seconds > 0)) seconds = 0;
    gint64 ns = gint64(seconds * double(GST_SECOND));
    Queue([this, generation, ns] {
      if (!StillCurrent(generation)) return;
      gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                              GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ns);
    });
    return S_OK;
  }

  HResult PutVolume(int32_t volume) override {
    if (volume < 0 || volume > 100) return E_INVALIDARG;
    {
      std::lock_guard lock(mutex_);
      volume_ = volume;
    }
    SetVolumeNow(volume);
    return S_OK;
  }
  HResult GetVolume(int32_t* volume) override {
    if (!volume) return E_POINTER;
    std::lock_guard lock(mutex_);
    *volume = volume_;
    return S_OK;
  }
  HResult PutAutoStart(bool autoStart) override {
    std::lock_guard lock(mutex_);
    autoStart_ = autoStart;
    return S_OK;
  }
  HResult PutEnableErrorDialogs(bool) override { return S_OK; }  // errors are events only

  HResult GetPlaylistCount(int32_t* count) override {
    if (!count) return E_POINTER;
    std::lock_guard lock(mutex_);
    *count = hasItem_ ? 1 : 0;
    return S_OK;
  }
  HResult GetItemDuration(int32_t item, double* seconds) override {
    if (!seconds) return E_POINTER;
    if (item != 0 || !HasItem()) return E_INVALIDARG;
    gint64 ns = 0;
    // Fails until the pipeline knows the length, for instance while the song is still opening.
    if (!pipeline_ || !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0) return E_FAIL;
    *seconds = double(ns) / double(GST_SECOND);
    return S_OK;
  }
  HResult GetItemInfo(int32_t item, U16View attribute, U16* value) override {
    if (!value) return E_POINTER;
    value->clear();
    if (item != 0 || !HasItem()) return E_INVALIDARG;
    const char* tag = EqualNoCase(attribute, u"Title")    ? GST_TAG_TITLE
                      : EqualNoCase(attribute, u"Album")  ? GST_TAG_ALBUM
                      : EqualNoCase(attribute, u"Artist") ? GST_TAG_ARTIST
                                                          : nullptr;
    // An unknown attribute is no error: the value is left empty, as for a song without that tag.
    if (!tag) return S_OK;
    std::lock_guard lock(mutex_);
    gchar* text = nullptr;
    if (tags_ && gst_tag_list_get_string(tags_, tag, &text) && text) *value = FromUtf8(text);
    g_free(text);
    return S_OK;
  }

 private:
  // Runs on the posting thread (a streaming thread, or the worker): only
  // the record and the sinks are touched.
  static GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* self = static_cast<GStreamerControl*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
      case GST_MESSAGE_EOS:
        // MarkEnded has released mutex_ by the time the sinks are called.
        if (self->MarkEnded()) self->events_.SongEnded();
        break;
      case GST_MESSAGE_ERROR:
        // Several elements may fail for one song: it is reported once.
        if (self->MarkEnded()) self->events_.Error();
        break;
      case GST_MESSAGE_TAG: {
        GstTagList* list = nullptr;
        gst_message_parse_tag(message, &list);
        std::lock_guard lock(self->mutex_);
        // Tags of a song already replaced are dropped. KEEP lets the first value of a tag win, so
        // later messages only add tags not seen yet.
        if (list && self->loaded_ == self->generation_) {
          if (!self->tags_) self->tags_ = gst_tag_list_new_empty();
          gst_tag_list_insert(self->tags_, list, GST_TAG_MERGE_KEEP);
        }
        if (list) gst_tag_list_unref(list);
        break;
      }
      default:
        break;
    }
    // A handler that answers DROP must release the message itself.
    gst_message_unref(message);
    return GST_BUS_DROP;
  }

  // True once per song: the first end or error of the URL the pipeline holds.
  bool MarkEnded() {
    std::lock_guard lock(mutex_);
    if (loaded_ != generation_ || ended_) return false;
    ended_ = true;
    return true;
  }
  // Notes the song a transport call was made for; the queued job hands the number to StillCurrent,
  // which refuses it once another URL has come or the control is closing.
  bool Current(uint64_t* generation) {
    std::lock_guard lock(mutex_);
    if (closed_ || !hasItem_) return false;
    *generation = generation_;
    return true;
  }
  bool StillCurrent(uint64_t generation) {
    std::lock_guard lock(mutex_);
    return !quit_ && generation == generation_ && generation != refused_;
  }
  bool HasItem() {
    std::lock_guard lock(mutex_);
    return hasItem_;
  }

  // On the cubic scale 50 becomes 0.5, which is a linear gain of 0.125 and sounds closer to half
  // as loud.
  void SetVolumeNow(int32_t volume) {
    if (pipeline_ && GST_IS_STREAM_VOLUME(pipeline_))
      gst_stream_volume_set_volume(GST_STREAM_VOLUME(pipeline_), GST_STREAM_VOLUME_FORMAT_CUBIC, volume / 100.0);
  }

  void Queue(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      // After Close no worker is left to run a job, so it is dropped.
      if (quit_) return;
      jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

  void RunWorker() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        // Quitting wins over waiting jobs, which are left unrun.
        if (quit_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs without the lock, since the jobs take mutex_ themselves.
      job();
    }
  }

  GstElement* pipeline_ = nullptr;
  MediaEventHub events_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::thread worker_;
  bool quit_ = false;
  bool closed_ = false;
  bool hasItem_ = false;
  // Set by the first end or error of a song; a new URL or a Play clears it.
  bool ended_ = false;
  bool autoStart_ = true;
  int32_t volume_ = 50;
  uint64_t generation_ = 0;  // bumped by every URL
  uint64_t loaded_ = 0;      // the URL the pipeline holds
  uint64_t refused_ = 0;     // a URL that is no regular file: nothing plays
  GstTagList* tags_ = nullptr;
};

}  // namespace

bool GStreamerSilent() {
  // Looked up for each new control, so a change affects only controls made later.
  const char* audio = std::getenv("ORVAN_AUDIO");
  return GetConfig().headless || (audio && std::strcmp(audio, "none") == 0);
}

void UseGStreamerMediaControl(U16View classId) {
  // GStreamer is initialised when the first control is made, not on registration. The answer is
  // null when playbin is not installed.
  RegisterMediaControl(classId, []() -> std::unique_ptr<MediaControl> {
    InitGStreamerOnce();
    auto control = std::make_unique<GStreamerControl>();
    if (!control->Ready()) return nullptr;
    return control;
  });
}

}  // namespace plat

#if defined(__SANITIZE_ADDRESS__)
// GLib drops its first quark table (made by a load-time constructor) when
// GStreamer's quarks outgrow it, on purpose, for lock-free lookups. Full
// stacks let the leak checker tell that one allocation from the program's:
// only what was allocated while libraries loaded is left out. Every program
// that plays through this engine carries these settings.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
// A leak is left out when a frame of its stack matches this pattern, the loader's function that
// runs constructors.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_init\n"; }
#endif
