// The press highlight: held at its caller's alpha, fading in steps of 7
// once released, one fade at a time.
#include "orvan/ui/bars/press_fade.h"

#include <vector>

#include "ui/ui_fixture.h"

namespace {

class PressFade : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    ui_test::MakeInkPicture(PressedImage, 20, 10, Colour(255, 255, 255), Colour(255, 255, 255), true);
    pressFadeActive = 0;
    pressFadeAlpha = 0;
  }
  void TearDown() override {
    orvan::BitmapRelease(PressedImage, true);
    UiScreen::TearDown();
  }
  // The alphas of the frames after a release, until the fade ends.
  std::vector<int> ReleasedFrames(int x, int y) {
    std::vector<int> alphas;
    for (int i = 0; i < 10 && pressFadeActive; i++) {
      DrawPressFade(0, x, y, 40, 40, 30);
      if (pressFadeActive) alphas.push_back(pressFadeAlpha);
    }
    return alphas;
  }
};

TEST_F(PressFade, FadesInStepsOfSevenAfterTheRelease) {
  struct Case {
    uint8_t held;
    std::vector<int> frames;
  } cases[] = {{32, {25, 18, 11, 4}}, {30, {23, 16, 9, 2}}, {7, {0}}};
  for (const Case& c : cases) {
    DrawPressFade(1, 10, 100, 40, 40, c.held);
    EXPECT_EQ(pressFadeAlpha, c.held);
    EXPECT_EQ(ReleasedFrames(10, 100), c.frames) << int(c.held);
    EXPECT_EQ(pressFadeActive, 0);
    EXPECT_EQ(pressFadeAlpha, 0);
  }
}

TEST_F(PressFade, IsDrawnCentredOnTheButtonAndBelongsToTheLastPress) {
  ClearWhite();
  const uint16_t white = ui_test::PixelAt(0, 0);
  orvan::ScreenClear(orvan::MainScreen, 0);
  DrawPressFade(1, 10, 100, 40, 40, 32);
  // A 20 x 10 picture on a 40 x 40 button: (20, 115) to (39, 124).
  EXPECT_EQ(ui_test::PixelAt(20, 115), white);
  EXPECT_EQ(ui_test::PixelAt(39, 124), white);
  EXPECT_NE(ui_test::PixelAt(19, 115), white);
  EXPECT_NE(ui_test::PixelAt(40, 124), white);
  EXPECT_NE(ui_test::PixelAt(20, 125), white);

  // Another button takes the fade over; the first one's frames draw nothing.
  DrawPressFade(1, 100, 100, 40, 40, 30);
  DrawPressFade(0, 10, 100, 40, 40, 30);
  EXPECT_EQ(pressFadeAlpha, 30);
  EXPECT_EQ(pressFadeX, 100);
  DrawPressFade(0, 100, 100, 40, 40, 30);
  EXPECT_EQ(pressFadeAlpha, 23);
}

}  // namespace
