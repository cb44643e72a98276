#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/transforms.h"
#include "tests/graphics/screen_fixture.h"

using namespace orvan;
using orvan::testing::OpenTestScreen;
using orvan::testing::ScreenGuard;
using orvan::testing::ScreenSpec;

namespace {

// A w x h picture whose pixel (x, y) is 100 * y + x + 1 (never 0), with an
// optional plane of the given value.
void MakeNumbered(Bitmap& b, const Screen& s, int w, int h, int planeValue = -1) {
  ASSERT_TRUE(BitmapCreate(b, s, w, h, 0, planeValue >= 0, uint8_t(planeValue < 0 ? 0 : planeValue)));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) b.Pixels[y * w + x] = uint16_t(100 * y + x + 1);
}

class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenTestScreen(s, ScreenSpec{})); }
  void TearDown() override {
    ScreenClose(s);
    ScreenDestroy(s);
  }
  Screen s;
};

}  // namespace

TEST_F(BitmapTest, CreateReleaseAndBufferReuse) {
  Bitmap b;
  ASSERT_TRUE(BitmapCreate(b, s, 0, 0, 0xAB, true, 32));
  EXPECT_EQ(b.Width, s.PhysicalWidth);
  EXPECT_EQ(b.Height, s.PhysicalHeight);
  EXPECT_EQ(b.PixelBytes, s.ByteCount);
  EXPECT_EQ(b.PlaneBytes, s.PixelCount);
  EXPECT_EQ(b.Pixels[7], 0xABAB);
  EXPECT_EQ(b.Plane[7], 32);
  uint16_t* pixels = b.Pixels;
  uint8_t* plane = b.Plane;
  // A smaller picture reuses the buffers, also after a release that keeps them.
  ASSERT_TRUE(BitmapCreate(b, s, 10, 10, 0, true, 0));
  EXPECT_EQ(b.Pixels, pixels);
  EXPECT_EQ(b.Plane, plane);
  EXPECT_EQ(BitmapRelease(b, false), 1);
  EXPECT_EQ(b.Width, 0);
  EXPECT_EQ(b.PixelBytes, 0u);
  ASSERT_TRUE(BitmapCreate(b, s, 20, 20, 0, false, 0));
  EXPECT_EQ(b.Pixels, pixels);
  EXPECT_EQ(b.PlaneBytes, 0u);
  // A larger one grows them.
  ASSERT_TRUE(BitmapCreate(b, s, 400, 400, 0, false, 0));
  EXPECT_GE(b.PixelCapacity, 400u * 400u * 2u);
  BitmapRelease(b, true);
  EXPECT_EQ(b.Pixels, nullptr);
  // Sizes out of range are refused.
  EXPECT_FALSE(BitmapCreate(b, s, -3, 5, 0, false, 0));
  EXPECT_FALSE(BitmapCreate(b, s, 5, kMaxBitmapSide + 1, 0, false, 0));
  Screen closed;
  EXPECT_FALSE(BitmapCreate(b, closed, 0, 0, 0, false, 0));  // no screen size to default to
}

TEST_F(BitmapTest, BlitRectToViewOperations) {
  Bitmap plain, planed;
  MakeNumbered(plain, s, 20, 10);
  MakeNumbered(planed, s, 20, 10, 32);
  planed.Plane[3] = 0;   // pixel (3, 0): transparent
  planed.Plane[4] = 16;  // pixel (4, 0): half
  const uint16_t under = 0x5555;
  struct Case {
    const Bitmap* b;
    uint32_t op;
    uint16_t expectFirst;  // pixel (0, 0), which is also the key
    uint16_t expectSecond;
    uint16_t expectThird;  // pixel (3, 0)
  } cases[] = {
      {&plain, SRCCOPY, 1, 2, 4},
      {&plain, BLIT_ALPHA, 1, 2, 4},
      {&plain, BLIT_KEYED, under, 2, 4},
      {&plain, BLIT_PIXEL_ALPHA, under, under, under},  // no plane: nothing drawn
      {&plain, 12345, under, under, under},
      {&planed, SRCCOPY, 1, 2, under},                  // plane used, no key
      {&planed, BLIT_PIXEL_ALPHA, under, 2, under},     // plane and key
  };
  for (const Case& c : cases) {
    std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, under);
    EXPECT_EQ(BlitRectToView(*c.b, s, 0, 0, 0, 0, 0, 0, c.op, 32), 1);
    EXPECT_EQ(*ViewPixel(s, 0, 0), c.expectFirst) << c.op;
    EXPECT_EQ(*ViewPixel(s, 1, 0), c.expectSecond) << c.op;
    EXPECT_EQ(*ViewPixel(s, 3, 0), c.expectThird) << c.op;
  }
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, under);
  BlitRectToView(planed, s, 0, 0, 0, 0, 0, 0, BLIT_PIXEL_ALPHA, 32);
  EXPECT_EQ(*ViewPixel(s, 4, 0), BlendPixel(5, under, 16, 16, 0x07E0F81F));
  // The blit's alpha times the plane.
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, under);
  BlitRectToView(planed, s, 0, 0, 0, 0, 0, 0, SRCCOPY, 16);
  EXPECT_EQ(*ViewPixel(s, 4, 0), BlendPixel(5, under, 8, 16, 0x07E0F81F));
  EXPECT_EQ(*ViewPixel(s, 5, 0), BlendPixel(6, under, 16, 16, 0x07E0F81F));

  Bitmap empty;
  EXPECT_EQ(BlitRectToView(empty, s, 0, 0, 0, 0, 0, 0, SRCCOPY, 32), 0);
  EXPECT_EQ(BlitRectToView(plain, s, 1000, 0, 0, 0, 0, 0, SRCCOPY, 32), 1);
}

TEST_F(BitmapTest, NegativeXSkipsColumnsInEveryViewAndOperation) {
  Bitmap plain, planed;
  MakeNumbered(plain, s, 20, 6);
  MakeNumbered(planed, s, 20, 6, 32);
  for (uint8_t r : {0, 1, 2, 4}) {
    ScreenApplyRotation(s, r);
    for (const Bitmap* b : {&plain, &planed}) {
      for (uint32_t op : {SRCCOPY, BLIT_ALPHA, BLIT_KEYED, BLIT_PIXEL_ALPHA}) {
        if (b == &plain && op == BLIT_PIXEL_ALPHA) continue;
        for (uint32_t alpha : {32u, 20u}) {
          std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0);
          BlitRectToView(*b, s, -5, 2, 0, 0, 0, 0, op, alpha);
          for (int y = 0; y < s.ViewHeight; y++) {
            for (int x = 0; x < s.ViewWidth; x++) {
              const bool inside = x < 15 && y >= 2 && y < 8;
              uint16_t expected = 0;
              if (inside) {
                const uint16_t p = uint16_t(100 * (y - 2) + x + 5 + 1);
                const bool copies = alpha == 32 || (b == &plain && op == SRCCOPY);  // plain SRCCOPY ignores alpha
                expected = copies ? p : BlendPixel(p, 0, alpha, 16, 0x07E0F81F);
              }
              ASSERT_EQ(*ViewPixel(s, x, y), expected)
                  << "r" << int(r) << " op " << op << " alpha " << alpha << " plane " << (b == &planed) << " at "
                  << x << "," << y;
            }
          }
        }
      }
    }
  }
}

// A picture kept in the view's memory order draws exactly what the picture
// it was made from draws, in every turn of the view, operation and clipping
// (random pictures and places, seeded).
TEST_F(BitmapTest, TurnedPicturesDrawAsTheirSources) {
  std::mt19937 random(11);
  std::vector<uint16_t> expected(s.PixelCount);
  for (uint8_t r : {0, 1, 2, 4}) {
    ScreenApplyRotation(s, r);
    for (int round = 0; round < 12; round++) {
      const bool plane = round % 3 == 2;
      const int w = 1 + int(random() % 40), h = 1 + int(random() % 50);
      Bitmap source, turned;
      ASSERT_TRUE(BitmapCreate(source, s, w, h, 0, plane, 0));
      for (int i = 0; i < w * h; i++) {
        source.Pixels[i] = uint16_t(random() % 4 == 0 ? 0x1010 : random());
        if (plane) source.Plane[i] = uint8_t(random() % 33);
      }
      source.Pixels[0] = 0x1010;  // the key
      ASSERT_TRUE(TurnBitmapForView(turned, s, source));
      EXPECT_EQ(ViewRunsByColumns(s), r == 1 || r == 4);
      const int x = int(random() % 80) - 30, y = int(random() % 90) - 30;
      for (uint32_t op : {SRCCOPY, BLIT_KEYED, BLIT_ALPHA, BLIT_PIXEL_ALPHA}) {
        const uint32_t alpha = round % 2 ? 32 : 13;
        for (int i = 0; i < int(s.PixelCount); i++) s.BackBuffer[i] = uint16_t(i * 7);
        BlitRectToView(source, s, x, y, 0, 0, 0, 0, op, alpha);
        std::copy(s.BackBuffer, s.BackBuffer + s.PixelCount, expected.begin());
        for (int i = 0; i < int(s.PixelCount); i++) s.BackBuffer[i] = uint16_t(i * 7);
        BlitTurnedToView(turned, s, x, y, op, alpha);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), s.BackBuffer))
            << "r" << int(r) << " round " << round << " op " << op << " at " << x << "," << y;
      }
    }
  }
  ScreenApplyRotation(s, 0);
}

TEST_F(BitmapTest, BlitToScreenStrip) {
  Bitmap strip;
  MakeNumbered(strip, s, 1, 40);  // colours 1, 101, 201, ...
  for (uint8_t r : {0, 1}) {
    ScreenApplyRotation(s, r);
    std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0);
    EXPECT_EQ(BlitToScreen(strip, s, -3, -10, 8, 0, SRCCOPY, 32), 1);
    for (int y = 0; y < s.ViewHeight; y++) {
      for (int x = 0; x < s.ViewWidth; x++) {
        const uint16_t expected = (y < 30 && x < 5) ? uint16_t(100 * (y + 10) + 1) : 0;
        ASSERT_EQ(*ViewPixel(s, x, y), expected) << "r" << int(r) << " at " << x << "," << y;
      }
    }
  }
  ScreenApplyRotation(s, 0);
  // w 0 draws nothing; the key (first colour) is skipped by keyed blits.
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0);
  BlitToScreen(strip, s, 0, 0, 0, 0, SRCCOPY, 32);
  EXPECT_EQ(*ViewPixel(s, 0, 0), 0);
  BlitToScreen(strip, s, 0, 0, 4, 0, BLIT_KEYED, 32);
  EXPECT_EQ(*ViewPixel(s, 0, 0), 0);
  EXPECT_EQ(*ViewPixel(s, 0, 1), 101);
  // With a plane one alpha, from the first drawn row, serves the strip.
  Bitmap planed;
  MakeNumbered(planed, s, 1, 40, 32);
  planed.Plane[10] = 16;
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0);
  BlitToScreen(planed, s, 0, -10, 2, 0, BLIT_ALPHA, 32);
  EXPECT_EQ(*ViewPixel(s, 0, 0), BlendPixel(1001, 0, 16, 16, 0x07E0F81F));
  EXPECT_EQ(*ViewPixel(s, 1, 5), BlendPixel(1501, 0, 16, 16, 0x07E0F81F));
  planed.Plane[10] = 0;
  std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 7);
  BlitToScreen(planed, s, 0, -10, 2, 0, BLIT_PIXEL_ALPHA, 32);
  EXPECT_EQ(*ViewPixel(s, 0, 0), 7);
}

TEST_F(BitmapTest, BlitToBitmapPlanes) {
  Bitmap src, dst;
  MakeNumbered(src, s, 8, 8);
  ASSERT_TRUE(BitmapCreate(dst, s, 8, 8, 0, true, 5));
  // Onto a plane: the drawn alpha replaces the plane value; skipped pixels
  // (the key is the first drawn source pixel) keep theirs.
  EXPECT_EQ(BlitToBitmap(dst, s, src, 0, 0, 4, 4, 2, 2, BLIT_KEYED, 20), 1);
  EXPECT_EQ(dst.Pixels[0], 0);
  EXPECT_EQ(dst.Plane[0], 5);  // (2, 2) is the key
  EXPECT_EQ(dst.Pixels[1], BlendPixel(204, 0, 20, 16, 0x07E0F81F));
  EXPECT_EQ(dst.Plane[1], 20);
  EXPECT_EQ(dst.Plane[4], 5);  // outside the rectangle
  // A source with a plane ignores the key and the operation.
  Bitmap planed;
  MakeNumbered(planed, s, 8, 8, 32);
  planed.Plane[1] = 0;
  ASSERT_TRUE(BitmapCreate(dst, s, 8, 8, 0, false, 0));
  EXPECT_EQ(BlitToBitmap(dst, s, planed, 0, 0, 0, 0, 0, 0, 4242, 32), 1);
  EXPECT_EQ(dst.Pixels[0], 1);
  EXPECT_EQ(dst.Pixels[1], 0);
  EXPECT_EQ(dst.Pixels[2], 3);
  Bitmap empty;
  EXPECT_EQ(BlitToBitmap(dst, s, empty, 0, 0, 0, 0, 0, 0, SRCCOPY, 32), 0);
  EXPECT_EQ(BlitToBitmap(empty, s, src, 0, 0, 0, 0, 0, 0, SRCCOPY, 32), 0);
  // Nothing left after clipping: nothing read, nothing drawn, still 1.
  EXPECT_EQ(BlitToBitmap(dst, s, src, 0, 0, 0, 0, 8, 0, BLIT_KEYED, 32), 1);
  EXPECT_EQ(BlitToBitmap(dst, s, src, 0, 0, 0, 0, 0, -1, BLIT_KEYED, 32), 1);
}

TEST_F(BitmapTest, CopyMirrorAndFullScreenShow) {
  Bitmap src, dst;
  MakeNumbered(src, s, 10, 6, 32);
  src.Plane[5] = 9;
  ASSERT_TRUE(CopyBitmapRect(dst, src, 0, 0, 0, 0, 0));
  EXPECT_EQ(dst.Width, 10);
  EXPECT_EQ(dst.Height, 6);
  EXPECT_TRUE(std::equal(src.Pixels, src.Pixels + 60, dst.Pixels));
  EXPECT_TRUE(std::equal(src.Plane, src.Plane + 60, dst.Plane));
  // A rectangle past the right edge: no wider than asked, missing pixels
  // keep the fill byte; with fill 0 they are zero, never left over.
  std::fill(dst.Pixels, dst.Pixels + dst.PixelCapacity / 2, 0x7777);
  ASSERT_TRUE(CopyBitmapRect(dst, src, 6, 3, 7, 2, 0x11));
  EXPECT_EQ(dst.Width, 6);
  EXPECT_EQ(dst.Height, 3);
  EXPECT_EQ(dst.Pixels[0], 208);
  EXPECT_EQ(dst.Pixels[2], 210);
  EXPECT_EQ(dst.Pixels[3], 0x1111);
  EXPECT_EQ(dst.Plane[3], 0);
  ASSERT_TRUE(CopyBitmapRect(dst, src, 6, 3, 7, 5, 0));
  EXPECT_EQ(dst.Pixels[0], 508);
  EXPECT_EQ(dst.Pixels[3], 0);
  EXPECT_EQ(dst.Pixels[6], 0);  // row 1 lies below the source
  // Without a source plane the destination's plane goes.
  Bitmap flat;
  MakeNumbered(flat, s, 4, 4);
  ASSERT_TRUE(CopyBitmapRect(dst, flat, 0, 0, 0, 0, 0));
  EXPECT_EQ(dst.Plane, nullptr);
  EXPECT_EQ(dst.PlaneBytes, 0u);

  ASSERT_TRUE(MirrorBitmap(dst, src));
  EXPECT_EQ(dst.Pixels[0], 10);
  EXPECT_EQ(dst.Pixels[10], 110);
  EXPECT_EQ(dst.Plane[4], 9);
  ASSERT_TRUE(MirrorBitmap(dst, dst));  // in place, back again
  EXPECT_TRUE(std::equal(src.Pixels, src.Pixels + 60, dst.Pixels));
  Bitmap empty;
  EXPECT_FALSE(MirrorBitmap(dst, empty));
  EXPECT_FALSE(CopyBitmapRect(dst, empty, 0, 0, 0, 0, 0));

  // The full-screen show: exact at 32, scaled otherwise, black without pixels.
  Bitmap snap;
  ASSERT_TRUE(BitmapCreate(snap, s, 0, 0, 0, false, 0));
  for (uint32_t i = 0; i < s.PixelCount; i++) snap.Pixels[i] = uint16_t(i * 977u);
  ASSERT_TRUE(BitmapShowFullScreen(snap, s, 32));
  EXPECT_TRUE(std::equal(snap.Pixels, snap.Pixels + s.PixelCount, s.BackBuffer));
  ASSERT_TRUE(BitmapShowFullScreen(snap, s, 10));
  EXPECT_EQ(s.BackBuffer[99], ScalePixel(snap.Pixels[99], 10, 16, 0x07E0F81F));
  // A snapshot bigger than the back buffer copies only what fits.
  Bitmap big;
  ASSERT_TRUE(BitmapCreate(big, s, s.PhysicalWidth + 7, s.PhysicalHeight + 7, 0x22, false, 0));
  EXPECT_TRUE(BitmapShowFullScreen(big, s, 32));
  EXPECT_TRUE(BitmapShowFullScreen(big, s, 16));
  EXPECT_FALSE(BitmapShowFullScreen(empty, s, 32));
  EXPECT_TRUE(std::all_of(s.BackBuffer, s.BackBuffer + s.PixelCount, [](uint16_t p) { return p == 0; }));
}
