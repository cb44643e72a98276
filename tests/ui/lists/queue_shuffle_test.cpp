// The play queue's shuffle of the whole library, which picks a row of the
// Songs list.
#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/view_binding.h"
#include "platform/registry/registry.h"

namespace {

class PlayQueue : public test::QueueTest {
 protected:
  void SetUp() override {
    test::QueueTest::SetUp();
    BindPlayerView();
  }
  void TearDown() override {
    test::QueueTest::TearDown();
    ClearSongsList();
  }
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
};

}  // namespace

TEST_F(PlayQueue, PauseBeforeAnySongShufflesTheLibrary) {
  LayOut("A1 A2 B1");
  BuildSongList();  // the shuffle picks a row of the Songs list
  PlayList.clear();
  CurrentIndex = -1;
  PauseMusic();
  EXPECT_EQ(PlayShuffle, kShuffleSongs);
  EXPECT_EQ(RegByte(u"PlayShuffle"), 1);
  EXPECT_EQ(NoMusic(), 3);
  EXPECT_EQ(control.Urls().size(), 1u);
  EXPECT_EQ(Settings.Paused, 0);

  PauseMusic();
  EXPECT_EQ(Settings.Paused, 1);
  EXPECT_EQ(control.Count("pause"), 1);
  EXPECT_EQ(RegDword(u"Status"), 1u);
  PauseMusic();
  EXPECT_EQ(Settings.Paused, 0);
  EXPECT_EQ(control.Urls().size(), 1u);  // resumed, not handed again
}
