// Random commands over random modes and queues: whatever happens, the
// queue's index stays inside the queue and its current entry is the entry
// at the index.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/queue/queue_fixture.h"
#include "orvan/core/queue/queue_moves.h"

namespace {

class QueueProperty : public test::QueueTest {};

TEST_F(QueueProperty, TenThousandRandomCommandsKeepTheQueueConsistent) {
  std::mt19937 random(20261226);
  SetQueueRandomSource([&random] { return uint32_t(random()); });
  auto pick = [&random](int n) { return int(random() % uint32_t(n)); };

  // Four albums of different sizes; the library is every song in order.
  const std::vector<std::string> all = {"A1", "A2", "A3", "B1", "C1", "C2", "C3", "C4", "D1", "D2"};
  LayOut("!A1 A2 A3 B1 C1 C2 C3 C4 D1 D2");
  PathList library = LibrarySongs;

  for (int step = 0; step < 10000; ++step) {
    switch (pick(17)) {
      case 0: case 1: case 2: LoadNorRMusic(); break;
      case 3: control.SetPosition(pick(6)); Prev(); break;
      case 4: NextAlbum(); break;
      case 5: PrevAlbum(); break;
      case 6: PlayRandomSong(pick(3), pick(2) ? 1 : -1, pick(2)); break;
      case 7: {
        // A tap, sometimes on a song the queue does not hold.
        Settings.ScreenState = uint8_t(pick(8));
        std::string name = all[size_t(pick(int(all.size())))];
        SetPlayMusic(pick(10) ? test::SongPath(name) : plat::U16(u"\\Storage Card\\Z\\9.mp3"));
        break;
      }
      case 8: {
        // A list screen's rows: any songs in any order, written in either
        // case, so albums lie apart and a place in the album is unknown.
        std::vector<plat::U16> rows;
        if (pick(2)) rows.push_back(u"shuffle row");
        for (int i = pick(8); i > 0; --i) rows.push_back(test::SongPath(all[size_t(pick(10))] + (pick(3) ? "" : "x")));
        AssignPlayListFromView(rows, !rows.empty() && rows[0] == u"shuffle row");
        if (!PlayList.empty() && pick(2)) SetPlayMusic(PlayList[size_t(pick(NoMusic()))].Text);
        break;
      }
      case 9: pick(4) ? PauseMusic() : FullStop(); break;
      case 10: if (!pick(8)) PlayShuffleAll(); break;
      case 11: PlayShuffle = uint8_t(pick(3)); RepeatAlbum = uint8_t(pick(4)); break;
      case 12: Settings.AlbumPosition = pick(12) - 1; break;
      case 13: pick(2) ? MarkAlbumSongsPlayed() : ResetPlayIdentity(); break;
      case 14: LoadCurrentAlbum(pick(2)); break;
      case 15: Settings.PlayIdentity = pick(14) - 1; break;
      case 16:
        if (!pick(20)) {
          // The library queue again, or an empty one.
          PlayList.clear();
          CurrentIndex = -1;
          PlaySubList = 0;
          if (pick(2)) SetPlayMusic(library[size_t(pick(int(library.size())))]);
        }
        break;
    }
    ASSERT_GE(CurrentIndex, -1) << "step " << step;
    ASSERT_LT(CurrentIndex, NoMusic()) << "step " << step;
    if (!PlayList.empty() && CurrentIndex >= 0) {
      ASSERT_EQ(CurrentEntry(), &PlayList[size_t(CurrentIndex)]) << "step " << step;
    }
    ASSERT_NE(Settings.PrevScreenState, kNowPlayingScreen);
    ASSERT_NE(Settings.PrevScreenState, kAlbumFlowScreen);
  }
  // Every hand-over named a song of the library.
  for (const plat::U16& url : control.Urls())
    ASSERT_TRUE(std::any_of(all.begin(), all.end(), [&](const std::string& n) {
      return plat::EqualNoCase(url, test::SongPath(n));
    })) << plat::ToUtf8(url);
  EXPECT_GT(control.Urls().size(), 1000u);
}

}  // namespace
