// The marquee rule every scrolling text follows, on the virtual clock.
#include "orvan/ui/bars/marquee.h"

#include <cmath>

#include "ui/ui_fixture.h"

namespace {

using orvan::MainScreen;

class Marquee : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    ink = Colour(0, 0, 0);
    ui_test::MakeInkPicture(text, 100, 10, ink, Colour(10, 10, 10));
    m.marqueeDivisor = 60;
    m.marqueeSpeed = 0.4f;
    MarqueeStartScrolling(m);
  }
  // One drawn frame 60 ms after the last.
  void Frame() {
    plat::Sleep(60);
    DrawMarqueeText(m, text, MainScreen, 0, kBoxX, 0, kBoxWidth, 32);
  }
  static constexpr int kBoxX = 20, kBoxWidth = 80;
  orvan::Bitmap text;
  MarqueeState m;
  uint16_t ink = 0;
};

TEST_F(Marquee, RestsThirtyFiveFramesThenMovesAndRestartsAFifthBehind) {
  Frame();
  // The first frame puts the second copy a fifth of the box behind the end.
  EXPECT_FLOAT_EQ(m.textPos, float(kBoxWidth / 5 + 100));
  for (int frame = 2; frame <= 35; frame++) Frame();
  EXPECT_EQ(m.scrollOffset, 0.0f) << "still resting after 35 frames";
  Frame();
  EXPECT_NEAR(m.scrollOffset, 0.4f, 1e-5) << "0.4 pixels per 60 ms";
  Frame();
  EXPECT_NEAR(m.scrollOffset, 0.8f, 1e-5);
  // 116 pixels at 0.4 a frame: the second copy reaches the box's left edge
  // after 290 moving frames, and the text rests at its start again.
  int moving = 2;
  while (m.scrollOffset != 0 && moving < 400) {
    Frame();
    moving++;
  }
  EXPECT_NEAR(moving, 290, 1);
  EXPECT_FLOAT_EQ(m.textPos, float(kBoxWidth / 5 + 100));
  EXPECT_EQ(m.pauseCount, 0);
  Frame();
  EXPECT_EQ(m.scrollOffset, 0.0f);
}

TEST_F(Marquee, ALateFrameNeverDrawsTheSecondCopyLeftOfTheBox) {
  ClearWhite();
  m.scrollOffset = 50;
  m.textPos = 0.5f;
  m.lastTick = plat::GetTickCount();
  plat::Sleep(600);  // ten frames late: the step is 4 pixels
  DrawMarqueeText(m, text, MainScreen, 0, kBoxX, 0, kBoxWidth, 32);
  for (int x = 0; x < 240; x++) {
    const bool inBox = x >= kBoxX && x < kBoxX + kBoxWidth;
    EXPECT_EQ(ui_test::PixelAt(x, 5) == ink, inBox) << "column " << x;
  }
  EXPECT_EQ(m.scrollOffset, 0.0f);  // restarted
}

TEST_F(Marquee, AStillTextStandsAtItsPlaceAndAnEmptyBoxDrawsNothing) {
  ClearWhite();
  MarqueeStandAt(m, 7);
  DrawMarqueeText(m, text, MainScreen, 3, kBoxX, 0, kBoxWidth, 32);
  EXPECT_NE(ui_test::PixelAt(9, 5), ink);
  EXPECT_EQ(ui_test::PixelAt(10, 5), ink);
  EXPECT_EQ(ui_test::PixelAt(109, 5), ink);
  EXPECT_NE(ui_test::PixelAt(110, 5), ink);

  ClearWhite();
  MarqueeStartScrolling(m);
  DrawMarqueeText(m, text, MainScreen, 0, kBoxX, 0, 0, 32);
  for (int x = 0; x < 240; x++) ASSERT_NE(ui_test::PixelAt(x, 5), ink) << x;
}

}  // namespace
