// A tap on a track row of the album flow's info panel: which song of the
// queue plays, on the playing album and on another one.
#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "graphics/screen_fixture.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/interface_objects.h"

namespace {

class FlowTrackRow : public test::QueueTest {
 public:
  void SetUp() override {
    test::QueueTest::SetUp();
    ASSERT_TRUE(orvan::testing::OpenTestScreen(orvan::MainScreen, {}));
  }
  void TearDown() override {
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
    test::QueueTest::TearDown();
  }
};

}  // namespace

TEST_F(FlowTrackRow, PlaysTheRowsSongFromTheQueue) {
  struct Case {
    const char* queue;
    int current, albumPosition;
    const char* albumSongs;
    int flowCurrent, row;
    const char* handed;
    int index;
  } cases[] = {
      {"A1 A2 A3 B1 B2", 0, 0, "A1 A2 A3", 0, 2, "A3", 2},   // the walk within the playing album
      {"!A3 A1 B1 A2", 1, 0, "A1 A2 A3", 0, 1, "A2", 3},     // the walk lands elsewhere: found by path
      {"!A3 A1 B1 A2", 1, 0, "A1 A2 A3", 0, 3, "", 1},       // past the album's songs
      {"!A3 A1 B1 A2", 1, 0, "A1 A2 A3", 0, -1, "", 1},      // above the first row
      {"!A1 B1", 0, 0, "A1 A2", 0, 1, "", 0},                // not in the queue
      {"A1 A2 B1 B2", 0, 0, "B1 B2", 1, 1, "B2", 3},         // another album
  };
  for (const Case& c : cases) {
    ClearLibraryLists();
    LayOut(c.queue);
    CurrentIndex = c.current;
    Settings.AlbumPosition = c.albumPosition;
    for (const std::string& song : test::Words(c.albumSongs)) AlbumFlowSongs.push_back(test::SongPath(song));
    FlowEntryAlbum = 0;
    FlowCurrent = c.flowCurrent;
    const size_t before = control.Urls().size();
    PlayFlowTrackRow(c.row);
    EXPECT_EQ(Handed(before), c.handed) << c.queue << " row " << c.row;
    EXPECT_EQ(CurrentIndex, c.index) << c.queue << " row " << c.row;
    if (*c.handed) EXPECT_EQ(FlowEntryAlbum, c.flowCurrent);
    ExpectConsistent();
  }
}
