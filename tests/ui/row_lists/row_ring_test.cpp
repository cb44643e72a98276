// The shared row ring: which rows a scroll renders, where the last rows
// stand, the scroll limits and the folder scrollbar.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"

namespace {

class RowRingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(uitest::OpenInterface(240, 320, 0));
    uitest::MakeStandInSkin(0);
    BrowsePath = u"\\";
    DragActive = 0;
    KineticVelocity = 0;
  }
  void TearDown() override {
    uitest::ReleaseInterface();
    FolderList.clear();
    BrowseRowCount = 0;
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
  }
  void Folders(int n) {
    FolderList.clear();
    for (int i = 0; i < n; ++i) FolderList.push_back({u"\\Folder " + plat::FromAscii(std::to_string(i)), uint8_t(i % 2), 0});
    BrowseRowCount = n;
    SetFolderListRows(n);
  }
  // Rows rendered by drawing the folder list at offset.
  uint32_t RendersAt(int offset) {
    const uint32_t before = RowRenderCount;
    FolderListOffset = offset;
    DrawFolderList();
    return RowRenderCount - before;
  }
};

TEST_F(RowRingTest, AScrollRendersOnlyTheRowsThatComeIn) {
  Folders(40);
  const int r = TrackRowHeight;
  EXPECT_EQ(RowRingCapacity, 10);
  EXPECT_EQ(RendersAt(0), 10u);
  EXPECT_EQ(RendersAt(-5), 0u);  // within the first row
  // One row down: one row, into the slot the top row left.
  EXPECT_EQ(RendersAt(-r), 1u);
  EXPECT_EQ(RowRingFirst, 1);
  EXPECT_EQ(RowRingCursor, 1);
  EXPECT_EQ(RendersAt(-5 * r), 4u);
  // Three up: three rows, the ring's first index on the first visible row.
  EXPECT_EQ(RendersAt(-2 * r), 3u);
  EXPECT_EQ(RowRingFirst, 2);
  // Pulled down past the top the ring keeps its rows.
  EXPECT_EQ(RendersAt(0), 2u);
  EXPECT_EQ(RendersAt(12), 0u);
  EXPECT_EQ(RowRingFirst, 0);
}

TEST_F(RowRingTest, AFlingPastTheEndHoldsTheLastRows) {
  Folders(40);
  const int r = TrackRowHeight;
  RendersAt(0);
  // Far past the last ring's worth: the ring holds the last ten rows once.
  EXPECT_EQ(RendersAt(FolderListMin), 10u);
  EXPECT_EQ(RowRingFirst, 30);
  EXPECT_EQ(RendersAt(FolderListMin + r / 2), 0u);
  EXPECT_EQ(RendersAt(-31 * r), 0u);
  EXPECT_EQ(RowRingFirst, 30);
  // The last row's text is drawn where the limit puts it.
  const int top = StatusBarHeight + BrowserHeaderStrip.Height;
  const int lastTop = top + FolderListMin + 39 * r;
  EXPECT_EQ(lastTop, top + ScreenHeight / 2 - r);
}

TEST_F(RowRingTest, ShortListsHoldAllTheirRowsAndDoNotScroll) {
  Folders(3);
  EXPECT_EQ(RowRingCapacity, 3);
  EXPECT_EQ(FolderListMin, 0);
  EXPECT_EQ(RendersAt(0), 3u);
  int offset = ScrollFolderList(50);
  EXPECT_EQ(offset, 0);
  // A screen under four rows high: nothing is divided by zero.
  ScreenHeight = 80;
  for (int n : {0, 1, 5}) {
    Folders(n);
    FolderScrollbarAlpha = 12;
    DrawFolderList();
  }
  ScreenHeight = 320;
  Folders(0);
  EXPECT_EQ(FolderListMin, 0);
}

TEST_F(RowRingTest, ARingAsLongAsATallScreenShows) {
  // 720 x 1280 at scale 1: 21 rows, more than sixteen.
  orvan::ScreenClose(orvan::MainScreen);
  ASSERT_TRUE(uitest::OpenInterface(720, 1280, 1));
  EXPECT_EQ(RowRingMax, 21);
  Folders(60);
  EXPECT_EQ(RowRingCapacity, 21);
  EXPECT_EQ(RendersAt(0), 21u);
  for (int slot = 0; slot < 21; ++slot) EXPECT_GT(RowTextImages[slot].Width, 0) << slot;
  EXPECT_EQ(RendersAt(-30 * TrackRowHeight), 21u);
  EXPECT_EQ(RowRingFirst, 30);
}

TEST_F(RowRingTest, AFlingBouncesBackAndStopsAtTheLimit) {
  Folders(40);
  const int limit = FolderListMin;
  FolderListOffset = limit + 10;
  KineticVelocity = 30;  // flung upwards, past the end
  ScrollFolderList(30);
  EXPECT_EQ(FolderOverscroll, 1);
  EXPECT_EQ(KineticVelocity, -30);
  ScrollFolderList(-10);  // coming back, not there yet
  EXPECT_EQ(FolderListOffset, limit - 10);
  ScrollFolderList(-30);
  EXPECT_EQ(FolderListOffset, limit);
  EXPECT_EQ(KineticVelocity, 0);
  EXPECT_EQ(FolderOverscroll, 0);
  // Past the top it comes back to exactly 0.
  FolderListOffset = -5;
  KineticVelocity = -20;
  ScrollFolderList(-20);
  EXPECT_EQ(KineticVelocity, 20);
  ScrollFolderList(20);
  EXPECT_EQ(FolderListOffset, 0);
  EXPECT_EQ(KineticVelocity, 0);
}

TEST_F(RowRingTest, ScrollbarComesUpInThreeFramesAndFadesByOne) {
  Folders(40);
  FolderScrollbarAlpha = 0;
  KineticVelocity = 5;
  for (int expected : {4, 8, 12, 12}) {
    DrawFolderScrollbar();
    EXPECT_EQ(FolderScrollbarAlpha, expected);
  }
  KineticVelocity = 0;
  for (int expected : {11, 10, 9}) {
    DrawFolderScrollbar();
    EXPECT_EQ(FolderScrollbarAlpha, expected);
  }
}

TEST_F(RowRingTest, TrackRowsShowNoTimeForZeroSeconds) {
  const plat::Font font = plat::MakeFont(RowTextHeight, 500);
  ResetRowCache(2);
  RenderTrackRow(0, 172, font, 3, u"A title far too long to fit the row on a single line here", 0);
  RenderTrackRow(1, 172, font, 4, u"Short", 207);
  EXPECT_EQ(RowTimeImages[0].Width, 0);
  EXPECT_GT(RowTimeImages[1].Width, 0);
  // A long title stays one line within its box, so it never reaches the
  // next row.
  EXPECT_EQ(RowTextImages[0].Height, RowTextImages[1].Height);
  EXPECT_EQ(RowTextImages[0].Width, 172);
  EXPECT_LT(RowTextImages[0].Height, TrackRowHeight);
}

}  // namespace
