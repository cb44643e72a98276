// The pop-up menu: its layout, the slide open and closed, and its presses.
#include "orvan/ui/menu/popup_menu.h"

#include "support/picture_encoder.h"
#include "support/temp_device.h"
#include "ui/ui_fixture.h"

namespace {

// Drives a menu record directly through its setup, slide steps and touches, without the More menu
// around it. The pictures are flat greys that differ by file and by half, so one pixel read from
// the screen tells what was drawn there. A button is half as wide as its 400 pixel picture and
// centred, so on the 240 wide screen it covers x 20 to 219. The presses are tested only after the
// menu has slid fully open, since the button tops move with it.
constexpr char16_t kFolder[] = u"\\Program Files\\Orvan";

// A picture of two halves: the left in one colour, the right in another,
// opaque (no alpha channel, so no plane), its first pixel the key colour.
std::string TwoHalves(int w, int h, uint8_t left, uint8_t right) {
  fixture::Bytes rgba(size_t(w * h * 4));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint8_t* p = &rgba[size_t((y * w + x) * 4)];
      p[0] = p[1] = p[2] = x < w / 2 ? left : right;
      p[3] = 255;
    }
  // The tests read pixels one row below a button's top, clear of this corner.
  rgba[0] = 255, rgba[1] = 0, rgba[2] = 255;
  fixture::PngOptions rgb;
  rgb.kind = fixture::PngOptions::Kind::Rgb;
  return fixture::AsString(fixture::EncodePng(rgba, uint32_t(w), uint32_t(h), rgb));
}

class PopupMenuTest : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    device.Write("device/Program Files/Orvan/gfx/buttonG.png", TwoHalves(400, 40, 200, 100));
    device.Write("device/Program Files/Orvan/gfx/buttonL.png", TwoHalves(400, 40, 60, 30));
    device.Write("device/Program Files/Orvan/gfx/sttopbar.png", TwoHalves(2, 10, 20, 20));
  }
  // Frames until the menu stands open.
  int FramesToOpen() {
    int frames = 0;
    // The limit of 100 turns a menu that never arrives into a failed count instead of an endless
    // loop.
    while (menu.menuY != menu.openY && frames < 100) {
      EXPECT_EQ(PopupMenuSlideStep(menu), 1);
      frames++;
    }
    return frames;
  }
  test::TempDevice device;
  PopupMenuRecord menu;
};

TEST_F(PopupMenuTest, OpensInSlidesOfTwoButtonHeightsAndSetsTheLastButtonApart) {
  for (int count : {5, 3}) {
    PopupMenuInit(menu, orvan::MainScreen, 240, 320, 8, count, kFolder);
    // Five buttons give m = 5 * 48 + 16 = 256 and an open menu at y 64; three give 160 and y 160.
    const int h = 40, m = count * (h + 8) + 16;
    EXPECT_EQ(menu.buttonWidth, 200);
    EXPECT_EQ(menu.closedY, 320 - h);
    EXPECT_EQ(menu.openY, 320 - m);
    EXPECT_EQ(menu.background.Height, m);
    // The way from closed to open is m - h, covered in steps of 2 * h and rounded up: 216 / 80
    // takes 3 frames, 120 / 80 takes 2.
    EXPECT_EQ(FramesToOpen(), (m - h + 2 * h - 1) / (2 * h)) << count;
    EXPECT_EQ(PopupMenuSlideStep(menu), 1) << "open, it stays";
    EXPECT_EQ(menu.menuY, menu.openY);

    // Wiping the screen first proves that a step at rest still draws the whole menu.
    ClearWhite();
    PopupMenuSlideStep(menu);
    const int last = PopupMenuButtonTop(menu, count - 1), before = PopupMenuButtonTop(menu, count - 2);
    EXPECT_EQ(last - before, h + 8 + 4) << "half a gap more";
    EXPECT_EQ(ui_test::PixelAt(25, before + 1), Colour(200, 200, 200));
    EXPECT_EQ(ui_test::PixelAt(25, last + 1), Colour(60, 60, 60)) << "Cancel in buttonL";
    EXPECT_EQ(ui_test::PixelAt(19, last + 1), Colour(20, 20, 20)) << "the background beside it";
  }
}

TEST_F(PopupMenuTest, ClosingSlidesDownAndEnds) {
  PopupMenuInit(menu, orvan::MainScreen, 240, 320, 8, 5, kFolder);
  FramesToOpen();
  menu.opening = 0;
  int frames = 0;
  while (PopupMenuSlideStep(menu) && frames < 100) frames++;
  // The third step reports the end by returning 0, so the loop does not count it.
  EXPECT_EQ(frames, 2);  // 64 to 144, 224, then 304 past 280: closed
  EXPECT_EQ(menu.menuY, menu.closedY);
  EXPECT_EQ(PopupMenuSlideStep(menu), 0);
}

TEST_F(PopupMenuTest, PressesSlidesAndReleases) {
  PopupMenuInit(menu, orvan::MainScreen, 240, 320, 8, 5, kFolder);
  FramesToOpen();
  const int top2 = PopupMenuButtonTop(menu, 2), top3 = PopupMenuButtonTop(menu, 3);
  EXPECT_EQ(PopupMenuTouchDown(menu, 10, top2 + 5), 0) << "beside the buttons";
  EXPECT_EQ(PopupMenuTouchDown(menu, 100, top2 - 1), 0) << "in the gap";

  ASSERT_EQ(PopupMenuTouchDown(menu, 100, top2 + 5), 1);
  EXPECT_EQ(menu.pressed[2], 1);
  // The last pixel that still belongs to the button: 20 + 200 - 1 across and 40 - 1 down.
  EXPECT_EQ(PopupMenuTouchUp(menu, 219, top2 + 39), 2);

  // Sliding further than a button's height clears the press.
  ASSERT_EQ(PopupMenuTouchDown(menu, 100, top2 + 5), 1);
  // The distance is measured from the press, not from the button's edge: 45 - 5 = 40 is one height
  // and still allowed, while 46 makes 41 and clears the mark.
  PopupMenuTouchMove(menu, 100, top2 + 45);
  EXPECT_EQ(menu.pressed[2], 1);
  PopupMenuTouchMove(menu, 100, top2 + 46);
  EXPECT_EQ(menu.pressed[2], 0);
  // Coming back to the starting point does not revive a cleared press.
  EXPECT_EQ(PopupMenuTouchUp(menu, 100, top2 + 5), -1);

  // Released over another button: -1, and the mark is gone.
  ASSERT_EQ(PopupMenuTouchDown(menu, 100, top2 + 5), 1);
  EXPECT_EQ(PopupMenuTouchUp(menu, 100, top3 + 5), -1);
  EXPECT_EQ(menu.pressed[2], 0);
}

TEST_F(PopupMenuTest, WithoutButtonPicturesTheMenuClosesAtOnce) {
  // Replaces the good picture from SetUp, so the width stays 0 and the first slide step already
  // reports the end.
  device.Write("device/Program Files/Orvan/gfx/buttonG.png", "not a picture");
  PopupMenuInit(menu, orvan::MainScreen, 240, 320, 8, 5, kFolder);
  EXPECT_EQ(menu.buttonWidth, 0);
  EXPECT_EQ(PopupMenuSlideStep(menu), 0);
  EXPECT_EQ(PopupMenuTouchDown(menu, 120, 300), 0);
}

}  // namespace
