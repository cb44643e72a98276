// A play queue over a generated card: songs named "A1" (folder A, file
// 1.mp3) and a recording control that tells what was handed over.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orvan/core/library_lists.h"
#include "orvan/core/media_bridge.h"
#include "orvan/core/play_queue.h"
#include "orvan/core/player_state.h"
#include "orvan/core/settings.h"
#include "support/temp_device.h"

namespace test {

// Records the transport calls the queue makes.
class RecordingControl : public plat::MediaControl {
 public:
  // Holds each URL passed to PutUrl in call order, repeats included; no method of this class
  // clears it, so Handed can slice it by index.
  std::vector<plat::U16> urls;
  int plays = 0, pauses = 0, stops = 0;
  // Tests write this directly to choose the playback time GetCurrentPosition reports; a seek
  // through PutCurrentPosition overwrites it, and no clock advances it.
  double position = 0;
  // Stays -1 until the first PutVolume, which tells "no volume set" apart from a volume of 0.
  int32_t volume = -1;

  plat::HResult GetVersionInfo(plat::U16* v) override {
    *v = u"test";
    return 0;
  }
  bool HasEventInterface(plat::EventInterface) override { return true; }
  // The sink is not kept, so this control never raises an event; a test sees only the calls made
  // on it.
  plat::HResult Advise(plat::EventInterface, std::shared_ptr<plat::MediaEventSink>, uint32_t* cookie) override {
    *cookie = 1;
    return 0;
  }
  plat::HResult Unadvise(uint32_t) override { return 0; }
  plat::HResult PutUrl(plat::U16View url) override {
    urls.emplace_back(url);
    return 0;
  }
  // Reports 0 whatever Play, Pause or Stop did before; only the counters show those calls.
  plat::HResult GetPlayState(int32_t* s) override {
    *s = 0;
    return 0;
  }
  plat::HResult Close() override { return 0; }
  plat::HResult Play() override {
    ++plays;
    return 0;
  }
  plat::HResult Pause() override {
    ++pauses;
    return 0;
  }
  plat::HResult Stop() override {
    ++stops;
    return 0;
  }
  plat::HResult GetCurrentPosition(double* s) override {
    *s = position;
    return 0;
  }
  plat::HResult PutCurrentPosition(double s) override {
    position = s;
    return 0;
  }
  plat::HResult PutVolume(int32_t v) override {
    volume = v;
    return 0;
  }
  // Independent of the recorded volume: it reports 0 even after PutVolume.
  plat::HResult GetVolume(int32_t* v) override {
    *v = 0;
    return 0;
  }
  plat::HResult PutAutoStart(bool) override { return 0; }
  plat::HResult PutEnableErrorDialogs(bool) override { return 0; }
  plat::HResult GetPlaylistCount(int32_t* c) override {
    *c = 1;
    return 0;
  }
  plat::HResult GetItemDuration(int32_t, double* s) override {
    *s = 0;
    return 0;
  }
  plat::HResult GetItemInfo(int32_t, plat::U16View, plat::U16* v) override {
    v->clear();
    return 0;
  }
};

// "A1" is "\Storage Card\A\1.mp3"; "A1x" the same file written "1.MP3".
inline plat::U16 SongPath(const std::string& name) {
  // The prefix is 14 characters long, which puts the folder letter at index 14, the file digit at
  // 16 and the extension at 17 to 20, 21 characters in all. SongName relies on these positions.
  plat::U16 path = u"\\Storage Card\\";
  path += char16_t(name[0]);
  path += u'\\';
  path += char16_t(name[1]);
  path += name.size() > 2 ? u".MP3" : u".mp3";
  return path;
}

inline std::string SongName(plat::U16View path) {
  // Guards the fixed indexes below; anything shorter than a SongPath result becomes "?".
  if (path.size() < 21) return "?";
  std::string name{char(path[14]), char(path[16])};
  // The comparison is case-sensitive, so "A1x" survives the round trip through SongPath.
  if (path.substr(17) == u".MP3") name += 'x';
  return name;
}

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class QueueTest : public ::testing::Test {
 public:
  TempDevice device;
  RecordingControl control;

  void SetUp() override {
    ClearLibraryLists();
    Settings = SettingsRecord{};
    PlayShuffle = 0;
    RepeatAlbum = 0;
    DebugOn = 0;
    AlwaysLoadEmbedAlbumPic = 0;
    LastMusic.clear();
    NowPlayingAlpha = kNothingLoaded;
    PlayPosition = 0;
    SeekPending = 0;
    // A raw pointer to a fixture member, which TearDown resets before the fixture is destroyed.
    WmpControls = &control;
    // A constant draw makes the random picks repeatable.
    SetQueueRandomSource([] { return 0u; });
  }
  void TearDown() override {
    WmpControls = nullptr;
    SetQueueRandomSource({});
    ClearLibraryLists();
  }

  // Makes the card hold every song of the queue; the library is those songs
  // in order. The queue is the library unless it starts with "!".
  void LayOut(const std::string& queue) {
    std::vector<std::string> names = Words(queue[0] == '!' ? queue.substr(1) : queue);
    std::set<std::string> files;
    // Cutting to two characters drops the "x", and the set removes duplicates and sorts: "!B3 B1
    // B3x" gives the library B1, B3 while the queue stays B3, B1, B3x.
    for (const std::string& n : names) files.insert(n.substr(0, 2));
    for (const std::string& f : files) {
      device.Write(std::string("card/") + f[0] + "/" + f[1] + ".mp3");
      LibrarySongs.push_back(SongPath(f));
    }
    for (const std::string& n : names) PlayList.push_back({SongPath(n), 0, 0});
    PlaySubList = queue[0] == '!' ? 1 : 0;
  }

  std::string Handed(size_t from = 0) const {
    std::string out;
    // Starting at an earlier urls.size() yields only what was handed over since; with A1 A2 B1
    // recorded, from = 2 gives "B1".
    for (size_t i = from; i < control.urls.size(); ++i) out += (out.empty() ? "" : " ") + SongName(control.urls[i]);
    return out;
  }

  // The queue's invariant: the index is inside the queue, or -1.
  void ExpectConsistent() const {
    EXPECT_GE(CurrentIndex, -1);
    EXPECT_LT(CurrentIndex, NoMusic());
    if (!PlayList.empty() && CurrentIndex >= 0) {
      // Compares addresses, not paths, so a second entry for the same song does not pass for the
      // current one.
      EXPECT_EQ(CurrentEntry(), &PlayList[size_t(CurrentIndex)]);
    }
  }
};

}  // namespace test
