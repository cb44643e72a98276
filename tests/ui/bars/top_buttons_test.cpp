// The Up and Now Playing buttons of Now Playing and the folder browser.
#include "orvan/ui/bars/top_buttons.h"

#include "ui/ui_fixture.h"

namespace {

// Presses and releases two header buttons at their edge pixels. A press sets the button's flag,
// and a release counts only with the flag set and the pen still inside. The two differ in a
// release below the top bar: Up keeps its flag, Now Playing drops it.
class TopButtons : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    ui_test::MakeInkPicture(BackButtonImage, 60, 30, 1, 0);
    // At 70 pixels wide on a 240-pixel screen, this button starts at column 170, so 169 misses it.
    ui_test::MakeInkPicture(NowPlayingButtonImage, 70, 30, 1, 0);
    UpPressed = NowPlayingPressed = 0;
  }
  void TearDown() override {
    orvan::BitmapRelease(BackButtonImage, true);
    orvan::BitmapRelease(NowPlayingButtonImage, true);
    NowPlayingAlpha = 10;
    UiScreen::TearDown();
  }
};

TEST_F(TopButtons, UpActsOnlyWhenReleasedInsideAndAboveTheTopBar) {
  EXPECT_EQ(PressUpButton(60, 10), 0);
  EXPECT_EQ(PressUpButton(59, 49), 1);
  EXPECT_EQ(ReleaseUpButton(30, 20), 1);
  EXPECT_EQ(UpPressed, 0);
  EXPECT_EQ(ReleaseUpButton(30, 20), 0) << "no press";

  ASSERT_EQ(PressUpButton(10, 10), 1);
  EXPECT_EQ(ReleaseUpButton(10, 50), 0) << "below the top bar";
  EXPECT_EQ(UpPressed, 1) << "left for the pen-up handling to clear";
  EXPECT_EQ(ReleaseUpButton(100, 10), 0) << "beside the button";
  EXPECT_EQ(UpPressed, 0);
}

TEST_F(TopButtons, NowPlayingOnlyOnceASongWasHandedOver) {
  NowPlayingAlpha = 10;
  EXPECT_EQ(PressNowPlayingButton(200, 30), 0);
  // The same point fails at 10, so the alpha also decides whether the button takes presses.
  NowPlayingAlpha = 32;
  EXPECT_EQ(PressNowPlayingButton(200, 15), 0) << "in the status bar";
  EXPECT_EQ(PressNowPlayingButton(169, 30), 0);
  EXPECT_EQ(PressNowPlayingButton(170, 30), 1);
  EXPECT_EQ(ReleaseNowPlayingButton(239, 49), 1);
  EXPECT_EQ(ReleaseNowPlayingButton(239, 49), 0);
  ASSERT_EQ(PressNowPlayingButton(200, 30), 1);
  EXPECT_EQ(ReleaseNowPlayingButton(200, 50), 0);
  EXPECT_EQ(NowPlayingPressed, 0);
}

}  // namespace
