// The album table: its size, the default item and the albums' folders.
#include <gtest/gtest.h>

#include "graphics/screen_fixture.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/interface_objects.h"

namespace {

// Folders() only fills the library list; the table is built when a test calls AssignAF. The
// default item is scaled to FlowCoverSize, so SetUp sets that first.
class AlbumTable : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(orvan::testing::OpenTestScreen(orvan::MainScreen, {}));
    ClearLibraryLists();
    FlowCoverSize = 100;
  }
  void TearDown() override {
    // The table is emptied while the lists and the screen still exist, and the bitmap goes before
    // the screen it was created on.
    AssignAF(0);
    ClearLibraryLists();
    orvan::BitmapRelease(DefaultCoverImage, true);
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
  }
  void Folders(int n) {
    for (int i = 0; i < n; ++i) AlbumFolders.push_back({u"\\Storage Card\\A" + plat::FromUtf8(std::to_string(i)), 0, 0});
  }
};

}  // namespace

TEST_F(AlbumTable, HoldsTheAlbumsAfterTheDefaultItem) {
  ASSERT_TRUE(orvan::BitmapCreate(DefaultCoverImage, orvan::MainScreen, 40, 30, 0x55, false, 0));
  struct Case {
    // The item count is the larger of 6 and albums + 1, the extra one being the default item: 5
    // albums give 6, 6 give 7.
    int albums, items;
  } cases[] = {{3, 6}, {5, 6}, {6, 7}, {20, 21}};
  for (const Case& c : cases) {
    // Folders() appends, so without this the first case's 3 folders would be counted in the
    // second.
    ClearLibraryLists();
    Folders(c.albums);
    AssignAF(FolderCount());
    ASSERT_EQ(AlbumFlowAssigned.load(), 1);
    EXPECT_EQ(AlbumFlowCount, c.albums);
    EXPECT_EQ(AlbumFlowItemCount, c.items);
    // The default cover at the flow's width, its height in proportion.
    EXPECT_EQ(AlbumFlowItems[0].Cover.Width, 100);
    // 30 * 100 / 40 = 75.
    EXPECT_EQ(AlbumFlowItems[0].Cover.Height, 75);
    for (int i = 1; i <= c.albums; ++i) {
      EXPECT_EQ(FlowItem(i)->Folder, AlbumFolders[size_t(i - 1)].Text);
      EXPECT_EQ(FlowItem(i)->LoadState.load(), kFlowNotLoaded);
    }
    for (int i = c.albums + 1; i < c.items; ++i) EXPECT_TRUE(AlbumFlowItems[size_t(i)].Folder.empty());
    // With 3 albums, items 4 and 5 exist as empty fillers, yet FlowItem(4) is null, as is the
    // default item's number 0.
    EXPECT_EQ(FlowItem(c.albums + 1), nullptr);
    EXPECT_EQ(FlowItem(0), nullptr);
  }
  AssignAF(0);
  EXPECT_EQ(AlbumFlowAssigned.load(), 0);
  EXPECT_EQ(FlowItem(1), nullptr);
}

// A default cover that did not load leaves the default item empty.
TEST_F(AlbumTable, NoDefaultCoverIsNoDivision) {
  Folders(2);
  AssignAF(FolderCount());
  ASSERT_EQ(AlbumFlowAssigned.load(), 1);
  EXPECT_FALSE(orvan::BitmapHasPixels(AlbumFlowItems[0].Cover));
  // Now the cover has pixels, but the flow has no width to scale it to.
  FlowCoverSize = 0;
  ASSERT_TRUE(orvan::BitmapCreate(DefaultCoverImage, orvan::MainScreen, 40, 30, 0x55, false, 0));
  AssignAF(FolderCount());
  EXPECT_FALSE(orvan::BitmapHasPixels(AlbumFlowItems[0].Cover));
}
