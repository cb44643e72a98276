// The play queue's own operations: choosing a song, play and pause, the
// full stop, the resume at start and the queue made from a list screen.
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/startup_steps.h"

#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "orvan/core/queue/queue_moves.h"
#include "platform/registry/registry.h"

namespace {

using PlayQueue = test::QueueTest;

TEST_F(PlayQueue, ATapAfterAScanFillsTheQueueFromTheLibrary) {
  LayOut("A1 A2 B1 B2");
  // Only the queue is emptied. The library from LayOut stays, and the tap has to refill the queue
  // from it.
  PlayList.clear();
  CurrentIndex = -1;
  Settings.ScreenState = kSongsScreen;
  SetPlayMusic(test::SongPath("B1"));
  EXPECT_EQ(Handed(), "B1");
  ASSERT_EQ(NoMusic(), 4);
  // B1 is third among the four library songs. In its own album it is the first of two, hence the
  // AlbumPosition of 0 below.
  EXPECT_EQ(CurrentIndex, 2);
  EXPECT_EQ(PlayList[2].Number, 1);
  EXPECT_EQ(Settings.AlbumPosition, 0);
  EXPECT_EQ(AlbumSize(), 2);
  EXPECT_EQ(Settings.Paused, 0);
  EXPECT_EQ(RegDword(u"Status"), 0u);
  EXPECT_EQ(Settings.ScreenState, kNowPlayingScreen);
  EXPECT_EQ(Settings.PrevScreenState, kSongsScreen);
  EXPECT_EQ(NowPlayingAlpha, kSongLoaded);
}

TEST_F(PlayQueue, ATapClearsTheHistoryAndAPendingSeek) {
  LayOut("A1 A2 B1");
  // Gives every entry a Number of 3 and a Value of 7, so that leftovers of the old history would
  // show.
  for (ListEntry& e : PlayList) e = {e.Text, 3, 7};
  Settings.PlayIdentity = 9;
  SeekPending = 1;
  CurrentIndex = 2;
  SetPlayMusic(test::SongPath("A1"));  // searched backwards from B1
  EXPECT_EQ(CurrentIndex, 0);
  EXPECT_EQ(SeekPending, 0);
  // PlayIdentity is the next number to hand out, so a cleared history starts again at 1. Only the
  // tapped song gets a Number.
  EXPECT_EQ(Settings.PlayIdentity, 1);
  EXPECT_EQ(PlayList[0].Number, 1);
  for (const ListEntry& e : PlayList) EXPECT_EQ(e.Value, 0);
  EXPECT_EQ(PlayList[1].Number, 0);
}

TEST_F(PlayQueue, NowPlayingIsNeverTheScreenToReturnTo) {
  LayOut("A1 A2");
  // Neither screen may replace the remembered 3, or going back from Now Playing would not lead to
  // the list the user came from.
  for (uint8_t state : {kNowPlayingScreen, kAlbumFlowScreen}) {
    Settings.PrevScreenState = 3;
    Settings.ScreenState = state;
    SetPlayMusic(test::SongPath("A2"));
    EXPECT_EQ(Settings.PrevScreenState, 3);
    EXPECT_EQ(Settings.ScreenState, kNowPlayingScreen);
  }
}

TEST_F(PlayQueue, ASongOutsideQueueAndLibraryIsIgnored) {
  LayOut("!B1 A1");
  CurrentIndex = 1;
  SetPlayMusic(u"\\Storage Card\\Z\\1.mp3");
  EXPECT_EQ(Handed(), "");
  EXPECT_EQ(CurrentIndex, 1);

  // A library queue that no longer matches the library is made again.
  PlaySubList = 0;
  // C1 is in the library but not in the queue. With PlaySubList at 0 the queue stands for the
  // whole library, so it is rebuilt with three entries and C1 comes last, at index 2.
  LibrarySongs.push_back(test::SongPath("C1"));
  device.Write("card/C/1.mp3");
  SetPlayMusic(test::SongPath("C1"));
  EXPECT_EQ(Handed(), "C1");
  EXPECT_EQ(NoMusic(), 3);
  EXPECT_EQ(CurrentIndex, 2);
}

TEST_F(PlayQueue, AlbumShuffleMarksTheAlbumsEarlierSongsHeard) {
  LayOut("A1 A2 A3 B1");
  Settings.ScreenState = kSongsScreen;
  SetPlayMusic(test::SongPath("A3"));
  PlayShuffle = kShuffleAlbums;  // the Now Playing shuffle button
  // The songs before A3 in its album get 1 and 2 in order, as if they had been played. A3 is the
  // current song and keeps 0, and the next number to hand out is 3.
  MarkAlbumSongsPlayed();
  EXPECT_EQ(PlayList[0].Value, 1);
  EXPECT_EQ(PlayList[1].Value, 2);
  EXPECT_EQ(PlayList[2].Value, 0);
  EXPECT_EQ(Settings.PlayIdentity, 3);
  EXPECT_EQ(CurrentIndex, 2);
  EXPECT_EQ(Settings.AlbumPosition, 2);
  // The album's history runs back from here.
  control.SetPosition(0);
  // A2 has the highest identity, 2, so it is the song to go back to.
  Prev();
  EXPECT_EQ(Handed(), "A3 A2");
}

TEST_F(PlayQueue, AnEmptyLibraryHasNothingToShuffle) {
  PauseMusic();
  PlayShuffleAll();
  EXPECT_EQ(PlayShuffle, kShuffleOff);
  // A byte cannot be -1, so this means that no value was stored: the refused shuffle leaves no
  // trace in the registry either.
  EXPECT_EQ(RegByte(u"PlayShuffle"), -1);
  EXPECT_TRUE(control.Urls().empty());
  EXPECT_EQ(CurrentIndex, -1);
}

TEST_F(PlayQueue, FullStopPutsTheQueueOnItsFirstEntry) {
  LayOut("A1 A2 B1");
  Settings.ScreenState = 2;
  SetPlayMusic(test::SongPath("B1"));
  // A leftover identity on a song that is not playing. The full stop has to clear the whole
  // history, not just the current entry, and also the Number that the tap gave B1.
  PlayList[1].Value = 4;
  FullStop();
  EXPECT_EQ(Settings.Paused, 1);
  EXPECT_GE(control.Count("stop"), 1);
  EXPECT_EQ(CurrentIndex, 0);
  EXPECT_EQ(PlayList[1].Value, 0);
  EXPECT_EQ(PlayList[2].Number, 0);
  EXPECT_EQ(NowPlayingAlpha, kNothingLoaded);
  EXPECT_EQ(PlayPosition, 0);
}

TEST_F(PlayQueue, EveryMoveOnAnEmptyQueueDoesNothing) {
  // Lambdas without captures convert to plain function pointers, so moves that take arguments fit
  // in the same table.
  void (*moves[])() = {LoadNorRMusic, Prev, NextAlbum, PrevAlbum, PrevInShuffle, NextInAlbumShuffle,
                       [] { LoadNextMusic(0); }, [] { PlayByPlayIdentity(1, 1); },
                       [] { PlayRandomSong(1, 1, 1); }, [] { PlayCurrentEntry(1); }, [] { RewindToAlbumStart(); }};
  // Three shuffle modes times four repeat modes, because the moves may branch on either and each
  // branch has to cope with an empty queue.
  for (int shuffle = 0; shuffle < 3; ++shuffle) {
    for (int repeat = 0; repeat < 4; ++repeat) {
      PlayShuffle = uint8_t(shuffle);
      RepeatAlbum = uint8_t(repeat);
      for (auto move : moves) move();
    }
  }
  EXPECT_TRUE(control.Urls().empty());
  EXPECT_EQ(CurrentIndex, -1);

  // A queue read from the list files has no current entry yet: the same.
  LayOut("A1 A2");
  // Here the queue has entries, so a check for an empty queue is not enough. An index of -1 must
  // be caught before it is used on PlayList. Shuffle and repeat still have their last values, 2
  // and 3.
  CurrentIndex = -1;
  for (auto move : moves) move();
  EXPECT_TRUE(control.Urls().empty());
  EXPECT_EQ(CurrentIndex, -1);
}

TEST_F(PlayQueue, ReloadResumesTheLastSong) {
  LayOut("A1 A2 B1");
  // With the queue empty, Reload has to fill it from the library before it can find A2 at index 1.
  PlayList.clear();
  LastMusic = test::SongPath("A2");
  // The saved 42 becomes PlayPosition, with SeekPending set so that the seek is still to be done.
  LastDuration = 42;
  LastPaused = 1;
  Settings.PlayIdentity = 5;
  Reload();
  EXPECT_EQ(Handed(), "A2");
  EXPECT_EQ(control.Count("play"), 0);  // handed over paused
  EXPECT_EQ(PlayPosition, 42);
  EXPECT_EQ(SeekPending, 1);
  EXPECT_EQ(CurrentIndex, 1);
  EXPECT_EQ(PlayList[1].Number, 1);
  // A tap would have set this to 1. A resume keeps the history's numbering.
  EXPECT_EQ(Settings.PlayIdentity, 5);  // the shuffle goes on where it was left
  EXPECT_EQ(Settings.ScreenState, kNowPlayingScreen);
  EXPECT_EQ(NowPlayingAlpha, kSongLoaded);
}

TEST_F(PlayQueue, ReloadOfAMissingSongLoadsNothing) {
  LayOut("!B1 A1");
  CurrentIndex = 0;
  // The first path does not exist on the device. The second is written below but is not in the
  // queue. Either way nothing is handed over and the index stays where it was.
  for (const char* last : {"\\Storage Card\\Gone\\1.mp3", "\\Storage Card\\A\\2.mp3"}) {
    LastMusic = plat::U16(last, last + std::char_traits<char>::length(last));
    if (LastMusic.ends_with(u"2.mp3")) device.Write("card/A/2.mp3");  // exists, but not in this queue
    Reload();
    EXPECT_EQ(Handed(), "");
    EXPECT_EQ(NowPlayingAlpha, kNothingLoaded);
    EXPECT_EQ(CurrentIndex, 0);
  }
}

TEST_F(PlayQueue, AListScreensRowsBecomeTheQueue) {
  plat::U16 tooLong = u"\\Storage Card\\" + plat::U16(300, u'a') + u".mp3";
  // The queue takes the order of the rows, not of the library, so B2 comes before A1. Index 0 is
  // the first row kept, not the token row above it. The second argument ends up in PlaySubList.
  AssignPlayListFromView({u"shuffle", test::SongPath("B2"), tooLong, test::SongPath("A1")}, true);
  ASSERT_EQ(NoMusic(), 2);  // the token row and a key that is no path are left out
  EXPECT_EQ(PlayList[0].Text, test::SongPath("B2"));
  EXPECT_EQ(PlayList[1].Text, test::SongPath("A1"));
  EXPECT_EQ(CurrentIndex, 0);
  EXPECT_EQ(PlaySubList, 1);
  AssignPlayListFromView({}, false);
  // An empty view leaves -1, meaning no current entry, since index 0 would point at nothing.
  EXPECT_EQ(CurrentIndex, -1);
}

}  // namespace
