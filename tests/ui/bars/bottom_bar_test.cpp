// The bottom bar's geometry, presses and releases, and its drawing.
#include "orvan/ui/bars/bottom_bar.h"

#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/screen_drawers.h"
#include "ui/ui_fixture.h"

namespace {

// Drives the bar's geometry, press and draw routines on a test screen by writing the program's
// global state (settings, the BotButtons records, the bar's alpha) and reading back marks,
// coordinates and pixels. SetUp makes the captions and then computes the geometry that the presses
// and the drawing rely on. A press marks a button, a release is judged against that mark, and a
// separate reset clears it. Because the state is global, TearDown restores the settings for the
// next test.
class BottomBar : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    for (BotButton& b : BotButtons) {
      ui_test::MakeInkPicture(b.caption, 48, 40, Colour(255, 255, 255), Colour(10, 10, 10));
      b.alpha = 32;
      b.pressed = 0;
    }
    // The captions must exist by now: a button's x includes half the room its caption leaves in
    // the cell, which is none for 48 pixels in a 48-pixel cell.
    ComputeBarGeometry();
    Settings.ScreenState = 0;
    Settings.BotBarShown = 1;
    PopupMenuOpen = 0;
  }
  void TearDown() override {
    for (BotButton& b : BotButtons) orvan::BitmapRelease(b.caption, true);
    Settings = SettingsRecord{};
    UiScreen::TearDown();
  }
  // Which button a press at (x, y) marks, -1 for none.
  int Pressed(int x, int y) {
    if (!PressBotButton(x, y)) return -1;
    for (int i = 0; i < kBotButtonCount; i++)
      if (BotButtons[i].pressed) return i;
    // A press was reported but no button is marked; no case expects this value.
    return -2;
  }
};

TEST_F(BottomBar, ButtonsSitInFiveCellsAtTheBottom) {
  EXPECT_EQ(BotBarTop, 280);
  EXPECT_EQ(BotBarCellWidth, 48);
  for (int i = 0; i < kBotButtonCount; i++) {
    EXPECT_EQ(BotButtons[i].x, -2 + i * 48) << i;
    EXPECT_EQ(BotButtons[i].y, 280) << i;
  }
  OpenScreen(480, 640, 1);
  ComputeBarGeometry();
  EXPECT_EQ(BotBarTop, 560);
  EXPECT_EQ(BotBarCellWidth, 97);
  // The caption is still 48 wide in a 97-pixel cell, so it moves in by 49 / 2 = 24 and x is 117.
  EXPECT_EQ(BotButtons[1].x, -4 + 97 + (97 - 48) / 2);
}

TEST_F(BottomBar, PressesByPageEnabledButtonAndBarEdge) {
  struct Case {
    uint8_t state;
    int x, y, button;
  } cases[] = {
      {0, 60, 300, 1},   // Songs from the Playlists page
      {1, 60, 300, -1},  // but not on the Songs page
      {1, 10, 300, 0},   // every other button on it
      {1, 200, 300, 4},
      {3, 150, 300, 3},  // a page's own button otherwise presses
      {0, 60, 280, -1},  // exactly on BotBarTop
      {0, 60, 281, 1},
      {0, 60, 319, 1},
      {0, 238, 300, -1},  // right of the last caption
  };
  // Button i covers x from 48i - 2 to 48i + 45, so 200 is in button 4 (190 to 237) and 238 is past
  // it. Pressed returns the lowest marked index, so expecting 4 right after 0 also shows that a
  // new press drops the older mark.
  for (const Case& c : cases) {
    Settings.ScreenState = c.state;
    EXPECT_EQ(Pressed(c.x, c.y), c.button) << int(c.state) << " " << c.x << "," << c.y;
  }
  Settings.ScreenState = 0;
  BotButtons[2].alpha = 22;
  EXPECT_EQ(Pressed(100, 300), -1) << "a disabled button";
}

TEST_F(BottomBar, AReleaseCountsOnlyOnThePressedButton) {
  EXPECT_EQ(ReleaseBotButton(2, 100, 300), 0) << "not pressed";
  ASSERT_EQ(Pressed(100, 300), 2);
  EXPECT_EQ(ReleaseBotButton(2, 100, 300), 1);
  EXPECT_EQ(ReleaseBotButton(2, 150, 300), 0) << "outside it";
  EXPECT_EQ(ReleaseBotButton(3, 150, 300), 0);
  EXPECT_EQ(BotButtons[2].pressed, 1) << "the release keeps the mark";
  ResetBotButton();
  EXPECT_EQ(BotButtons[2].pressed, 0);
}

TEST_F(BottomBar, FadesByEightAndTintsTheCurrentPage) {
  ui_test::MakeInkPicture(BotBarStrip, 1, 40, Colour(0, 0, 0), Colour(0, 0, 0));
  BrushSetColor(BlueBrush, Colour(45, 100, 255));
  for (BotButton& b : BotButtons) orvan::BitmapRelease(b.caption, false);  // the strip alone
  BotBarAlpha = 0;
  Settings.ScreenState = 2;
  // The repeated 32 shows that the alpha stops there.
  for (int expected : {8, 16, 24, 32, 32}) {
    DrawBotBar(0);
    EXPECT_EQ(BotBarAlpha, expected);
  }
  ClearWhite();
  DrawBotBar(0);
  // Black strip, the Artists cell (94 to 141) tinted blue at 20/32.
  const uint16_t plain = ui_test::PixelAt(2, 318), tinted = ui_test::PixelAt(100, 318);
  EXPECT_EQ(plain, Colour(0, 0, 0));
  EXPECT_NE(tinted, plain);
  EXPECT_EQ(ui_test::PixelAt(94, 318), tinted);
  EXPECT_EQ(ui_test::PixelAt(93, 318), plain);
  EXPECT_EQ(ui_test::PixelAt(142, 318), plain);
  Settings.BotBarShown = 0;
  for (int expected : {24, 16, 8, 0}) {
    DrawBotBar(0);
    EXPECT_EQ(BotBarAlpha, expected);
  }
  ClearWhite();
  DrawBotBar(0);
  EXPECT_EQ(ui_test::PixelAt(2, 318), Colour(255, 255, 255)) << "hidden and faded out";
  orvan::BitmapRelease(BotBarStrip, true);
}

}  // namespace
