// The interface on a memory screen: MainScreen opened on the stand-in
// display at a chosen size, the layout globals set to match, the clock
// virtual, and pictures made in place for what the tests draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/screen_fixture.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/interface_objects.h"
#include "platform/system/clock.h"

namespace ui_test {

// A picture of one colour whose first pixel is the key colour, so a keyed
// blit draws every other pixel; with a plane, every pixel is opaque.
inline void MakeInkPicture(orvan::Bitmap& b, int w, int h, uint16_t ink, uint16_t key, bool plane = false) {
  orvan::BitmapCreate(b, orvan::MainScreen, w, h, 0, plane, 32);
  for (int i = 0; i < w * h; i++) b.Pixels[i] = ink;
  b.Pixels[0] = key;
}

// The view pixel at (x, y).
inline uint16_t PixelAt(int x, int y) { return *orvan::ViewPixel(orvan::MainScreen, x, y); }

class UiScreen : public ::testing::Test {
 protected:
  void OpenScreen(int width, int height, int scaleShift) {
    orvan::testing::ScreenSpec spec;
    spec.width = width;
    spec.height = height;
    ASSERT_TRUE(orvan::testing::OpenTestScreen(orvan::MainScreen, spec));
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenScaleShift = scaleShift;
    StatusBarHeight = 16 << scaleShift;
    TopBarHeight = 50 << scaleShift;
    TextHeight = uint8_t(13 << scaleShift);
    TitleTextHeight = uint8_t(15 << scaleShift);
    ScaledPixel = uint8_t(1 << scaleShift);
    ViewRotation = 0;
  }
  void SetUp() override {
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    OpenScreen(240, 320, 0);
  }
  void TearDown() override {
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
    plat::GetDisplaySetup() = plat::DisplaySetup{};
    plat::ResetDisplay();
    plat::UseVirtualClock(false);
  }
  // The back buffer all white.
  void ClearWhite() { orvan::ScreenClear(orvan::MainScreen, 0xFF); }
  uint16_t Colour(uint32_t r, uint32_t g, uint32_t b) { return orvan::MakeColor(orvan::MainScreen, r, g, b); }
};

}  // namespace ui_test
