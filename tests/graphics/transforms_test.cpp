/*
 * Checks the picture transforms against exact pixels, mostly by filling sources with numbered
 * values so that a target pixel tells which source pixel it came from. Tests pass a source and a
 * reused target Bitmap, then look at size, plane and chosen samples. The screen is never opened;
 * it supplies only settings. Refused sizes and shapes return false, and resizing and rotating may
 * write to their own source.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "orvan/graphics/blend.h"
#include "orvan/graphics/fit_aspect.h"
#include "orvan/graphics/transforms.h"

using namespace orvan;

namespace {

Screen Rgb565Screen() {
  Screen s;
  s.PhysicalWidth = 48;
  s.PhysicalHeight = 64;
  return s;
}

void MakeNumbered(Bitmap& b, const Screen& s, int w, int h, bool plane = false) {
  ASSERT_TRUE(BitmapCreate(b, s, w, h, 0, plane, 32));
  // The first pixel is 1, so it differs from a zero fill. Steps of 7 across and 131 down keep
  // pixels distinct in pictures up to 131 wide, until the values pass 65535.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) b.Pixels[y * w + x] = uint16_t((y * 131 + x * 7 + 1) & 0xFFFF);
}

uint16_t At(const Bitmap& b, int x, int y) { return b.Pixels[y * b.Width + x]; }

}  // namespace

TEST(Transforms, Resize) {
  const Screen s = Rgb565Screen();
  Bitmap src, dst;
  MakeNumbered(src, s, 300, 40, true);
  ASSERT_TRUE(ResizeBitmap(dst, s, src, 1, 80, false));
  EXPECT_EQ(dst.Width, 1);
  EXPECT_EQ(dst.Height, 80);
  for (int j = 0; j < 80; j++) ASSERT_EQ(At(dst, 0, j), At(src, 0, j / 2));
  EXPECT_EQ(dst.PlaneBytes, 80u);
  ASSERT_TRUE(ResizeBitmap(dst, s, src, 0, 0, false));  // keeps both sides
  EXPECT_EQ(dst.Width, 300);
  EXPECT_EQ(dst.Height, 40);

  Bitmap wide;
  ASSERT_TRUE(BitmapCreate(wide, s, 400, 200, 0, false, 0));
  ASSERT_TRUE(ResizeBitmap(dst, s, wide, 100, 100, true));
  EXPECT_EQ(dst.Width, 100);
  EXPECT_EQ(dst.Height, 50);
  EXPECT_EQ(dst.PlaneBytes, 0u);
  // In place.
  ASSERT_TRUE(ResizeBitmap(src, s, src, 30, 4, false));
  EXPECT_EQ(src.Width, 30);
  // A size that stays negative, or a box of nothing, has nothing to divide by.
  EXPECT_FALSE(ResizeBitmap(dst, s, wide, -5, 10, false));
  EXPECT_FALSE(ResizeBitmap(dst, s, wide, 0, 0, true));
  Bitmap empty;
  EXPECT_FALSE(ResizeBitmap(dst, s, empty, 10, 10, false));
}

TEST(Transforms, FitAspect) {
  struct Case {
    int boxW, boxH, w, h, outW, outH;
  } cases[] = {
      {100, 100, 201, 100, 100, 50}, {100, 100, 400, 200, 100, 50}, {100, 100, 100, 80, 100, 80},
      {120, 120, 100, 80, 120, 96},  {100, 100, 99, 100, 100, 100},  {100, 100, 100, 101, 100, 100},
      {100, 100, 50, 200, 25, 100},
  };
  // Sides are rounded, as 100 * 100 / 201 = 49.75 gives 50. Shapes within a pixel of square fill
  // the box: 99x100 and 100x101 both end as 100x100, where plain scaling would give a width of 99.
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    FitAspect(c.boxW, c.boxH, w, h);
    EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
  }
  // Halves round away from zero: 21 / 2 gives 11 and -21 / 2 gives -11. A zero divisor and a
  // result beyond 32 bits, here 2^33, both return -1.
  EXPECT_EQ(MulDiv(7, 3, 2), 11);
  EXPECT_EQ(MulDiv(-7, 3, 2), -11);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1);
}

TEST(Transforms, WarpRectangleAndReflection) {
  const Screen s = Rgb565Screen();
  Bitmap src, dst;
  MakeNumbered(src, s, 50, 99);
  ASSERT_TRUE(WarpBitmapTrapezoid(dst, s, src, 0, 0, 100, 0, 0, 99, 100, 99, 0, false));
  EXPECT_EQ(dst.Width, 100);
  EXPECT_EQ(dst.Height, 99);
  EXPECT_EQ(dst.Pixels[0], 0);
  EXPECT_EQ(dst.PlaneBytes, 0u);
  // Each row is the source row sampled across the width: rows i from
  // (i * 99 * 256 / 100) >> 8, column k of 101 from (k * 50 * 256 / 101) >> 8.
  for (int i = 1; i < 99; i++) {
    // The step is divided out first and truncated: 25344 / 100 = 253, so row 50 reads 12650 >> 8 =
    // 49. The loop starts at row 1 because the first target pixel holds the fill.
    const int row = (i * ((99 * 256) / 100)) >> 8;
    for (int k = 0; k < 100; k++) ASSERT_EQ(At(dst, k, i), At(src, (k * ((50 * 256) / 101)) >> 8, row)) << k << "," << i;
  }

  ASSERT_TRUE(WarpBitmapTrapezoid(dst, s, src, 0, 0, 100, 0, 0, 99, 100, 99, 0, true));
  EXPECT_EQ(dst.Height, 149);
  for (int j = 100; j < 149; j++)
    for (int x = 0; x < 100; x++)
      ASSERT_EQ(At(dst, x, j), ScalePixel(At(dst, x, 99 - (j - 100)), 20, 16, 0x07E0F81F)) << x << "," << j;

  // Keyed fill: every background pixel is 0x1010, the first one too.
  ASSERT_TRUE(WarpBitmapTrapezoid(dst, s, src, 20, 0, 80, 0, 0, 60, 100, 60, 0x10101010, true));
  // The top edge spans only columns 20 to 80, so columns 10 and 99 show the fill and 50 the
  // picture.
  EXPECT_EQ(dst.Pixels[0], 0x1010);
  EXPECT_EQ(At(dst, 10, 0), 0x1010);
  EXPECT_EQ(At(dst, 99, 0), 0x1010);
  EXPECT_NE(At(dst, 50, 0), 0x1010);

  // Neither kind of trapezoid, and a warp with no width.
  EXPECT_FALSE(WarpBitmapTrapezoid(dst, s, src, 0, 0, 100, 5, 10, 99, 100, 99, 0, false));
  EXPECT_EQ(dst.Width, 0);
  EXPECT_EQ(dst.Height, 0);
  EXPECT_FALSE(WarpBitmapTrapezoid(dst, s, src, 0, 0, 0, 0, 0, 99, 0, 99, 0, false));
  EXPECT_FALSE(WarpBitmapTrapezoid(dst, s, src, -5, 0, -1, 0, -5, 10, -1, 10, 0, false));
}

TEST(Transforms, WarpVerticalEdgesAndFarCorners) {
  const Screen s = Rgb565Screen();
  Bitmap src, dst;
  MakeNumbered(src, s, 40, 40);
  // A side cover: left edge tall, right edge short, mirror under each column.
  ASSERT_TRUE(WarpBitmapTrapezoid(dst, s, src, 0, 0, 30, 10, 0, 59, 30, 49, 0, true));
  EXPECT_EQ(dst.Width, 30);
  // Fifty-nine picture rows carry 30 mirror rows, and under column 0 row 60 is a darkened row 59.
  EXPECT_EQ(dst.Height, 59 + 30);
  EXPECT_EQ(At(dst, 0, 60), ScalePixel(At(dst, 0, 59), 20, 16, 0x07E0F81F));
  EXPECT_EQ(At(dst, 0, 59), At(src, 0, 39));
  // Corners far outside the picture write nothing outside it and finish.
  ASSERT_TRUE(WarpBitmapTrapezoid(dst, s, src, -2000000000, 0, 50, 0, 10, 30, 100, 30, 0, true));
  ASSERT_TRUE(WarpBitmapTrapezoid(dst, s, src, 0, -2000000000, 40, 5, 0, 30, 40, 20, 0, true));
}

TEST(Transforms, ReflectionStrip) {
  const Screen s = Rgb565Screen();
  Bitmap cover, strip;
  MakeNumbered(cover, s, 100, 100);
  // A height of 0 asks for half the cover. Rows run upward from its bottom edge: strip row 0 is
  // cover row 99 and row 49 is cover row 50.
  ASSERT_TRUE(MakeReflection(strip, cover, 0));
  EXPECT_EQ(strip.Width, 100);
  EXPECT_EQ(strip.Height, 50);
  EXPECT_EQ(strip.PlaneBytes, 5000u);
  for (int x = 0; x < 100; x++) {
    EXPECT_EQ(At(strip, x, 0), At(cover, x, 99));
    EXPECT_EQ(At(strip, x, 49), At(cover, x, 50));
  }
  for (uint32_t i = 0; i < strip.PlaneBytes; i++) ASSERT_EQ(strip.Plane[i], 20);
  ASSERT_TRUE(MakeReflection(strip, cover, 500));  // at most the height
  EXPECT_EQ(strip.Height, 100);
  Bitmap thin;
  MakeNumbered(thin, s, 10, 1);
  EXPECT_FALSE(MakeReflection(strip, thin, 0));  // half of one row is none
  EXPECT_FALSE(MakeReflection(strip, cover, -3));
}

TEST(Transforms, Rotation) {
  const Screen s = Rgb565Screen();
  Bitmap src, dst;
  MakeNumbered(src, s, 30, 20, true);
  ASSERT_TRUE(RotateBitmap(dst, src, 0, 0));
  EXPECT_EQ(dst.Width, 30);
  EXPECT_EQ(dst.Height, 20);
  EXPECT_TRUE(std::equal(src.Pixels, src.Pixels + 600, dst.Pixels));
  EXPECT_EQ(dst.PlaneBytes, 600u);
  ASSERT_TRUE(RotateBitmap(dst, src, 90, 0));
  EXPECT_EQ(dst.Width, 20);
  EXPECT_EQ(dst.Height, 30);
  ASSERT_TRUE(RotateBitmap(dst, src, 180, 0));
  EXPECT_EQ(dst.Width, 30);
  EXPECT_EQ(dst.Height, 20);
  ASSERT_TRUE(RotateBitmap(dst, src, 37, 0xAA));
  // The fill byte is repeated into both halves of the pixel, and its plane weight of 0 marks it as
  // not part of the picture.
  EXPECT_EQ(dst.Pixels[0], 0xAAAA);  // a corner of the box lies outside the turned picture
  EXPECT_EQ(dst.Plane[0], 0);
  ASSERT_TRUE(RotateBitmap(src, src, 45, 0));  // in place
}
