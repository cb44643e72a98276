// The play queue's shuffle of the whole library, which picks a row of the
// Songs list.
#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/ui/lists/list_screens.h"
#include "platform/registry/registry.h"

namespace {

class PlayQueue : public test::QueueTest {
 protected:
  void TearDown() override {
    test::QueueTest::TearDown();
    ClearSongsList();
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
