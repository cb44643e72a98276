// What the play queue tells the screens, through the view table alone: the
// core's tests link no screens, so the recorder is all there is to hear it.
#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "core/recording_view.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/queue/queue_moves.h"

namespace {

using QueueView = test::QueueTest;

TEST_F(QueueView, ATapShowsNowPlayingAndMarksTheRow) {
  test::RecordingView view;
  LayOut("A1 A2 B1");
  Settings.ScreenState = kSongsScreen;
  SetPlayMusic(test::SongPath("B1"));
  EXPECT_TRUE(view.Called("SyncLists " + test::Narrow(test::SongPath("B1"))));
  EXPECT_TRUE(view.Called("ShowNowPlayingFromRight"));
  EXPECT_TRUE(view.Called("UpdateTrackIndexText"));
}

TEST_F(QueueView, TheLibraryShuffleStartsOnTheRowTheScreensPick) {
  test::RecordingView view;
  LayOut("A1 A2 B1");
  PlayList.clear();
  CurrentIndex = -1;
  view.record().randomEntry = test::SongPath("A2");
  PauseMusic();
  EXPECT_TRUE(view.Called("PickRandomEntry"));
  EXPECT_EQ(PlayShuffle, kShuffleSongs);
  ASSERT_EQ(control.Urls().size(), 1u);
  EXPECT_EQ(test::SongName(control.Urls()[0]), "A2");
}

TEST_F(QueueView, WithNoRowToPickNothingPlays) {
  test::RecordingView view;
  LayOut("A1 A2");
  PlayList.clear();
  CurrentIndex = -1;
  PauseMusic();
  EXPECT_TRUE(view.Called("PickRandomEntry"));
  EXPECT_TRUE(control.Urls().empty());
}

}  // namespace
