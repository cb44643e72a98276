// A play queue over a generated card: songs named "A1" (folder A, file
// 1.mp3) and the scripted control, which tells what was handed over.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/media/media_scripted.h"
#include "platform/registry/registry.h"
#include "support/temp_device.h"

namespace test {

// The scripted engine as the queue's control, and what it was asked.
class ScriptedControl {
 public:
  ScriptedControl()
      : media_(plat::UseScriptedMediaControl()), control_(plat::CreateMediaControl(plat::kMediaPlayerClassId)) {}
  plat::MediaControl* get() const { return control_.get(); }

  // The URLs handed over, in order.
  std::vector<plat::U16> Urls() const {
    std::vector<plat::U16> urls;
    for (const plat::ScriptedMediaCall& c : media_->calls)
      if (c.name == "url") urls.push_back(c.text);
    return urls;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const plat::ScriptedMediaCall& c : media_->calls) n += c.name == name;
    return n;
  }
  void SetPosition(double seconds) { control_->PutCurrentPosition(seconds); }
  int32_t Volume() const { return media_->volume; }

 private:
  std::shared_ptr<plat::ScriptedMedia> media_;
  std::unique_ptr<plat::MediaControl> control_;
};

// "A1" is "\Storage Card\A\1.mp3"; "A1x" the same file written "1.MP3".
inline plat::U16 SongPath(const std::string& name) {
  plat::U16 path = u"\\Storage Card\\";
  path += char16_t(name[0]);
  path += u'\\';
  path += char16_t(name[1]);
  path += name.size() > 2 ? u".MP3" : u".mp3";
  return path;
}

inline std::string SongName(plat::U16View path) {
  if (path.size() < 21) return "?";
  std::string name{char(path[14]), char(path[16])};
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
  ScriptedControl control;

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
    WmpControls = control.get();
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
    std::vector<plat::U16> urls = control.Urls();
    for (size_t i = from; i < urls.size(); ++i) out += (out.empty() ? "" : " ") + SongName(urls[i]);
    return out;
  }

  // The player's DWORD and byte values as stored (0xFFFFFFFF and -1 when
  // missing).
  uint32_t RegDword(plat::U16View name) {
    plat::RegKey key;
    uint32_t value = 0xFFFFFFFF;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return value;
    plat::RegGetDword(key, name, &value);
    plat::RegCloseKey(key);
    return value;
  }
  int RegByte(plat::U16View name) {
    plat::RegKey key;
    uint8_t value = 0;
    uint32_t type = 0, size = 1;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return -1;
    int error = plat::RegQueryValue(key, name, &type, &value, &size);
    plat::RegCloseKey(key);
    return error == plat::kRegOk ? value : -1;
  }

  // The queue's invariant: the index is inside the queue, or -1.
  void ExpectConsistent() const {
    EXPECT_GE(CurrentIndex, -1);
    EXPECT_LT(CurrentIndex, NoMusic());
    if (!PlayList.empty() && CurrentIndex >= 0) {
      EXPECT_EQ(CurrentEntry(), &PlayList[size_t(CurrentIndex)]);
    }
  }
};

}  // namespace test
