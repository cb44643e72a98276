// The folder browser's press highlight, arrow zone and a path that would
// pass the limit, on the stand-in skin.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/browser/folder_browser.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_gestures.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/system/clock.h"

namespace {

// Sends touches straight to the folder browser's handlers over a list of three folders and checks
// the press mark, its rectangle and the browsed path. SetUp builds the state in order: clock,
// screen and skin, layout, rows, then one drawn frame. RowTop turns a row number into a screen
// position from the layout globals, so the touch points follow the skin's sizes. TearDown empties
// the shared lists and paths and gives the real clock back.
class FolderBrowserInput : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    ASSERT_TRUE(uitest::OpenInterface(240, 320, 0));
    uitest::MakeStandInSkin(0);
    Settings = SettingsRecord{};
    Settings.ScreenState = 6;
    ComputeLayout();
    BrowsePath = u"\\Storage Card";
    FolderList.clear();
    for (const char16_t* name : {u"\\Alder", u"\\Birch", u"\\Cedar"}) FolderList.push_back({name, 1, 0});
    BrowseRowCount = 3;
    PrepareFolderBrowser();
    SetFolderListRows(3);
    DrawFolderBrowserScreen();
    // RowTop adds this height. A fatal failure in SetUp skips the test body, so no touch is tried
    // with wrong positions.
    ASSERT_GT(BrowserHeaderStrip.Height, 0);
    FolderRowPressed = 0;
    DragActive = 0;
  }
  void TearDown() override {
    uitest::ReleaseInterface();
    FolderList.clear();
    BrowseRowCount = 0;
    BrowsePath.clear();
    BrowseStart.clear();
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
    plat::UseVirtualClock(false);
  }
  int RowTop(int row) { return StatusBarHeight + BrowserHeaderStrip.Height + FolderListOffset + row * TrackRowHeight; }
};

// The highlight marks the row the finger is on, also in a row's last
// pixels; the right 40 px are the arrow zone and show none.
TEST_F(FolderBrowserInput, ThePressHighlightsTheRowUnderTheFinger) {
  // A row owns its top pixel and not the next row's: RowTop(1) - 1 is still row 0. At a width of
  // 240, x = 199 highlights and 200 does not.
  struct Case {
    int x, y, row;
  } cases[] = {{100, RowTop(0) + 1, 0}, {100, RowTop(1) - 1, 0}, {100, RowTop(1), 1},
               {100, RowTop(2) + TrackRowHeight - 1, 2}, {ScreenWidth - 41, RowTop(1) + 5, 1},
               {ScreenWidth - 40, RowTop(1) + 5, -1}, {100, RowTop(3) + 2, -1}};
  for (const Case& c : cases) {
    FolderRowPressed = 0;
    // The touch is accepted even where no row is highlighted, in the arrow zone or below the last
    // row.
    EXPECT_EQ(FolderBrowserTouchDown(c.x, c.y), 1) << c.y;
    EXPECT_EQ(FolderRowPressed, c.row >= 0 ? 1 : 0) << c.x << "," << c.y;
    if (c.row >= 0) {
      EXPECT_EQ(FolderPressRect[1], RowTop(c.row)) << c.y;
      EXPECT_EQ(FolderPressRect[3], RowTop(c.row) + TrackRowHeight);
    }
    DragActive = 0;
  }
}

TEST_F(FolderBrowserInput, AFolderPathPastTheLimitIsRefusedNotCut) {
  // This path has 14 + 240 = 254 characters; the row's 31 would make it 285.
  plat::U16 deep = u"\\Storage Card\\" + plat::U16(240, u'x');
  BrowsePath = deep;
  FolderList[1].Text = u"\\" + plat::U16(30, u'y');
  int y = RowTop(1) + 5;
  ASSERT_EQ(FolderBrowserTouchDown(100, y), 1);
  // Puts 100 ms between touch and lift on the virtual clock.
  plat::Sleep(100);
  FolderRowPenUp(100, y);
  EXPECT_EQ(BrowsePath, deep);
  EXPECT_EQ(BrowseStart, deep) << "the browser reopens where it was";
  // A refused folder still ends the touch, so no highlight or start point is left over.
  EXPECT_EQ(FolderRowPressed, 0);
  EXPECT_EQ(TouchDownX, 0);
}

}  // namespace
