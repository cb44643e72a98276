/*
 * Drawings go into the back buffer of a small Screen and are checked by reading its pixels back.
 * Line and fill results are compared with expected column ranges, or with a mask that ViewRect
 * builds through ViewPixel, so clipping and rotation are held against the Screen's own mapping.
 * The fade tests replace the clock with a counter that sleeping advances, then count the frames
 * presented. That counter and the fade clock are shared by the fade tests, so elapsed time is
 * taken as a difference and the clock is taken out again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "orvan/graphics/fades.h"
#include "orvan/graphics/primitives.h"
#include "platform/display/display_setup.h"
#include "tests/graphics/screen_fixture.h"

using namespace orvan;
using orvan::testing::OpenTestScreen;
using orvan::testing::ScreenGuard;
using orvan::testing::ScreenSpec;

namespace {

std::vector<uint16_t> Physical(const Screen& s) { return std::vector<uint16_t>(s.BackBuffer, s.BackBuffer + s.PixelCount); }

// The physical pixels set to `colour` by a drawing, as a mask.
std::vector<bool> Painted(const Screen& s, uint16_t colour) {
  // The index here is y * width + x, while ViewRect uses the offset inside the back buffer. The
  // two masks can be compared only while the buffer is stored by rows, as it is with the default
  // panel strides.
  std::vector<bool> mask(s.PixelCount);
  for (int y = 0; y < s.PhysicalHeight; y++)
    for (int x = 0; x < s.PhysicalWidth; x++) mask[size_t(y * s.PhysicalWidth + x)] = *PhysicalPixel(s, x, y) == colour;
  return mask;
}

// The physical pixels that view rectangle [x1, x2) x [y1, y2) of `rotation`
// covers, through the Screen's own view mapping.
std::vector<bool> ViewRect(Screen& s, uint8_t rotation, int x1, int y1, int x2, int y2) {
  // The clipping below must follow the turn, because the sides may swap. In a 20 x 30 Screen, {15,
  // 25, 40, 50} covers 5 x 5 pixels upright but nothing under rotation 1, where the view is 30 x
  // 20 and ends above row 25.
  ScreenApplyRotation(s, rotation);
  std::vector<bool> mask(s.PixelCount);
  for (int y = std::max(y1, 0); y < std::min(y2, s.ViewHeight); y++)
    for (int x = std::max(x1, 0); x < std::min(x2, s.ViewWidth); x++)
      mask[size_t(ViewPixel(s, x, y) - s.BackBuffer)] = true;
  ScreenApplyRotation(s, 0);
  return mask;
}

}  // namespace

TEST(Primitives, HorizontalAndVerticalLines) {
  Screen s;
  ScreenGuard guard{s};
  ScreenSpec square;  // so one table serves both directions
  square.height = square.width;
  ASSERT_TRUE(OpenTestScreen(s, square));
  const int W = s.PhysicalWidth, H = s.PhysicalHeight;
  struct Case {
    int x1, y1, x2, y2;
    // The smaller end is drawn and the larger is not, whichever comes first: 9 to 4 paints columns
    // 4 to 8. Ends outside the Screen are clipped, so -5 to 3 paints 0 to 2, and a line whose y
    // values differ paints nothing.
    int from, to;  // drawn columns [from, to) of row y1
  } cases[] = {
      {0, 3, W, 3, 0, W}, {5, 3, 5, 3, 0, 0},   {9, 3, 4, 3, 4, 9},   {4, 3, 9, 4, 0, 0},
      {-5, 3, 3, 3, 0, 3}, {-5, 3, -1, 3, 0, 0}, {W, 3, W + 5, 3, 0, 0}, {2, 3, W + 9, 3, 2, W},
      {2, -1, 9, -1, 0, 0}, {2, H, 9, H, 0, 0},
  };
  for (const Case& c : cases) {
    ScreenClear(s, 0);
    // The result is 1 even for lines that draw nothing, so it does not tell whether a pixel was
    // set.
    EXPECT_EQ(ScreenHLine(s, c.x1, c.y1, c.x2, c.y2, 0xF800, 32), 1);
    for (int x = 0; x < W; x++) {
      const bool drawn = x >= c.from && x < c.to;
      // Row 3 is read in every case; for the lines at y -1 and H it must stay black.
      ASSERT_EQ(*PhysicalPixel(s, x, 3) == 0xF800, drawn) << c.x1 << ".." << c.x2 << " at " << x;
    }
    // The same line turned on its side.
    ScreenClear(s, 0);
    // x and y trade places, so the expected columns become the rows of column 3. The cases that
    // end at W carry over only because the Screen is square.
    ScreenVLine(s, c.y1, c.x1, c.y2, c.x2, 0x001F, 32);
    for (int y = 0; y < H; y++) {
      const bool drawn = y >= c.from && y < c.to;
      ASSERT_EQ(*PhysicalPixel(s, 3, y) == 0x001F, drawn) << c.x1 << ".." << c.x2 << " at " << y;
    }
  }
  // A red line at alpha 16 keeps the green field of the blend.
  ScreenClear(s, 0xFF);
  ScreenHLine(s, 0, 0, W, 0, 0xF800, 16);
  EXPECT_EQ(*PhysicalPixel(s, 0, 0), BlendPixel(0xF800, 0xFFFF, 16, 16, 0x07E0F81F));
  // White has green 63; half of it, rounded down, is 31, and 31 << 5 is 0x03E0.
  EXPECT_EQ(*PhysicalPixel(s, 0, 0) & 0x07E0, 0x03E0);
}

TEST(Primitives, TurnedLinesAndFillsCoverTheViewsPixels) {
  Screen s;
  ScreenGuard guard{s};
  ScreenSpec spec;
  spec.width = 20;
  spec.height = 30;
  ASSERT_TRUE(OpenTestScreen(s, spec));
  Brush brush;
  BrushSetColor(brush, 0x07E0);
  EXPECT_EQ(ScreenSelectObject(s, &brush), nullptr);
  struct Rect {
    // The first rectangle lies inside every view. The 30 x 30 one overruns one side whether the
    // view is 20 x 30 or 30 x 20, and the last two cross the top left and the bottom right.
    int x1, y1, x2, y2;
  } rects[] = {{3, 4, 11, 9}, {0, 0, 30, 30}, {-4, -2, 5, 7}, {15, 25, 40, 50}};
  for (uint8_t r : {0, 1, 2, 4}) {
    for (const Rect& rect : rects) {
      ScreenClear(s, 0);
      // The rotation comes with the call, and the rectangle is in the coordinates of that turned
      // view; the Screen's own view stays at 0.
      ScreenFillRectRotated(s, rect.x1, rect.y1, rect.x2, rect.y2, 32, r);
      EXPECT_EQ(Painted(s, 0x07E0), ViewRect(s, r, rect.x1, rect.y1, rect.x2, rect.y2))
          << "fill r" << int(r) << " " << rect.x1 << "," << rect.y1;
      ScreenClear(s, 0);
      // A line covers row y1 alone, hence the mask one pixel high. For y1 = -2 the mask is empty.
      ScreenLine(s, rect.x1, rect.y1, rect.x2, rect.y1, r, 0x07E0, 32);
      EXPECT_EQ(Painted(s, 0x07E0), ViewRect(s, r, rect.x1, rect.y1, rect.x2, rect.y1 + 1))
          << "line r" << int(r) << " " << rect.x1 << "," << rect.y1;
    }
  }
  // A line that is not horizontal in the view draws nothing.
  ScreenClear(s, 0);
  ScreenLine(s, 1, 1, 5, 2, 1, 0x07E0, 32);
  const std::vector<uint16_t> after = Physical(s);
  EXPECT_EQ(std::count(after.begin(), after.end(), 0x07E0), 0);
}

TEST(Primitives, FillRectCornersInAnyOrderAndBrushSelection) {
  Screen s;
  ScreenGuard guard{s};
  ASSERT_TRUE(OpenTestScreen(s, ScreenSpec{}));
  // Without a brush nothing is drawn.
  ScreenClear(s, 0);
  ScreenFillRect(s, 0, 0, 10, 10, 32);
  EXPECT_EQ(*PhysicalPixel(s, 0, 0), 0);

  Brush a, b, other;
  BrushInit(a);
  BrushSetColor(a, 0x1234);
  BrushSetColor(b, 0x4321);
  other.Kind = 7;
  // Selecting returns the brush selected before, so nullptr can mean a refusal as well as a first
  // selection. LastError and SelectedBrush tell the two apart.
  EXPECT_EQ(ScreenSelectObject(s, nullptr), nullptr);
  EXPECT_EQ(s.LastError, kErrorNoObject);
  EXPECT_EQ(ScreenSelectObject(s, &a), nullptr);
  // An object of Kind 7 is refused and a stays selected, so the next selection hands back &a.
  EXPECT_EQ(ScreenSelectObject(s, &other), nullptr);
  EXPECT_EQ(s.SelectedBrush, &a);
  EXPECT_EQ(ScreenSelectObject(s, &b), &a);

  ScreenClear(s, 0);
  ScreenFillRect(s, 2, 3, 7, 9, 32);
  const std::vector<uint16_t> first = Physical(s);
  // Once the corners are ordered, the smaller one is included and the larger is not: columns 2 to
  // 6 and rows 3 to 8, 30 pixels whichever way they are given.
  for (auto [x1, y1, x2, y2] : {std::tuple{7, 9, 2, 3}, std::tuple{2, 9, 7, 3}, std::tuple{7, 3, 2, 9}}) {
    ScreenClear(s, 0);
    ScreenFillRect(s, x1, y1, x2, y2, 32);
    EXPECT_EQ(Physical(s), first);
  }
  EXPECT_EQ(std::count(first.begin(), first.end(), 0x4321), 5 * 6);
  ScreenClear(s, 0);
  // Both rectangles miss the 48 x 64 Screen entirely, so clipping has to leave an empty area.
  ScreenFillRect(s, -20, -20, -1, -1, 32);
  ScreenFillRect(s, 500, 0, 600, 5, 32);
  const std::vector<uint16_t> after = Physical(s);
  EXPECT_EQ(std::count(after.begin(), after.end(), 0), int(s.PixelCount));
}

TEST(Primitives, ClearAndDarken) {
  Screen s;
  ScreenGuard guard{s};
  ASSERT_TRUE(OpenTestScreen(s, ScreenSpec{}));
  ScreenClear(s, 0xFF);
  EXPECT_EQ(*PhysicalPixel(s, 5, 5), 0xFFFF);
  // The multiplier is odd, so the low 16 bits differ for each of the 3072 pixels and darkening is
  // tried on many colours.
  for (uint32_t i = 0; i < s.PixelCount; i++) s.BackBuffer[i] = uint16_t(i * 2654435761u);
  const std::vector<uint16_t> before = Physical(s);
  ScreenDarken(s, 20);
  for (uint32_t i = 0; i < s.PixelCount; i++) ASSERT_EQ(s.BackBuffer[i], ScalePixel(before[i], 20, 16, 0x07E0F81F));
}

namespace {

// Runs on from one fade test to the next, which is why a start value is subtracted.
uint32_t g_virtualNow = 0;
uint32_t VirtualTick() { return g_virtualNow; }
// Advances the tick instead of waiting, so a paced fade ends at once and its total wait is exact.
void VirtualSleep(uint32_t ms) { g_virtualNow += ms; }

}  // namespace

TEST(Fades, OutPresentsFiveDarkerFramesThenBlack) {
  Screen s;
  ScreenGuard guard{s};
  ASSERT_TRUE(OpenTestScreen(s, ScreenSpec{}));
  SetFadeClock({VirtualTick, VirtualSleep});
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0xFFFF);
  const uint32_t frames = plat::DisplayFrameCount(), start = g_virtualNow;
  ScreenFadeOut(s, 6);
  EXPECT_EQ(plat::DisplayFrameCount() - frames, 6u);
  EXPECT_EQ(g_virtualNow - start, 200u);  // four paced waits of 50 ms
  EXPECT_TRUE(std::all_of(s.BackBuffer, s.BackBuffer + s.PixelCount, [](uint16_t p) { return p == 0; }));
  EXPECT_EQ(plat::ReadDisplayPicture().pixels[0], 0);

  // Step 0 counts as 1; a huge step runs one frame.
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0xFFFF);
  const uint32_t before = plat::DisplayFrameCount();
  ScreenFadeOut(s, 0xFFFFFFFF);
  // One darker frame and the closing black one.
  EXPECT_EQ(plat::DisplayFrameCount() - before, 2u);
  SetFadeClock({nullptr, nullptr});
}

TEST(Fades, InEndsOnTheFrameItStartedFrom) {
  Screen s;
  ScreenGuard guard{s};
  ASSERT_TRUE(OpenTestScreen(s, ScreenSpec{}));
  SetFadeClock({VirtualTick, VirtualSleep});
  for (uint32_t i = 0; i < s.PixelCount; i++) s.BackBuffer[i] = uint16_t(i * 40503u);
  const std::vector<uint16_t> frame = Physical(s);
  const uint32_t frames = plat::DisplayFrameCount();
  ScreenFadeIn(s, 6);
  EXPECT_EQ(plat::DisplayFrameCount() - frames, 5u);  // 8, 14, 20, 26, 32
  // Level 32 leaves a pixel unchanged, so a fade that ends on it gives back the exact frame.
  EXPECT_EQ(Physical(s), frame);
  // A step that misses 32 leaves the last level shown (8, 13, ..., 28).
  ScreenFadeIn(s, 5);
  // The next level would be 33, past 32, so the fade stops at 28. The first fade left the buffer
  // equal to frame, which is therefore the source here too.
  EXPECT_EQ(s.BackBuffer[7], ScalePixel(frame[7], 28, 16, 0x07E0F81F));
  // While suspended the fade runs but nothing reaches the display.
  ScreenSuspend(s);
  const uint32_t suspendedFrames = plat::DisplayFrameCount();
  ScreenFadeOut(s, 6);
  EXPECT_EQ(plat::DisplayFrameCount(), suspendedFrames);
  SetFadeClock({nullptr, nullptr});
}
