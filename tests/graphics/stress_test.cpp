// Random blits against plain per-pixel versions written from the operation
// tables, and random transforms with hostile rectangles, in both formats and
// every view. Run under the sanitizers, any read or write outside a picture
// fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/transforms.h"
#include "tests/graphics/screen_fixture.h"

using namespace orvan;
using orvan::testing::OpenTestScreen;
using orvan::testing::ScreenGuard;
using orvan::testing::ScreenSpec;

namespace {

uint16_t Mix(const Screen& s, uint16_t p, uint16_t d, int a) { return BlendPixel(p, d, uint32_t(a), s.BlendShift, s.BlendMask); }

// One pixel under the plane-less operations; false when it is left out.
bool PlainEffect(const Screen& s, uint32_t op, int alpha, uint16_t p, uint16_t key, uint16_t& d) {
  if (op == BLIT_ALPHA) {
    d = alpha == 32 ? p : Mix(s, p, d, alpha);
  } else if (op == BLIT_KEYED) {
    if (p == key) return false;
    d = alpha == 32 ? p : Mix(s, p, d, alpha);
  } else if (op == SRCCOPY) {
    d = p;
  } else {
    // BLIT_PIXEL_ALPHA and the unknown code 77 end here, so without a plane they leave the target
    // untouched.
    return false;
  }
  return true;
}

// The clipping steps, pixel by pixel: calls f(target x, target y, source x,
// source y) for each pixel drawn, and returns the key position.
template <class F>
void ForClipped(int bw, int bh, int tw, int th, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy,
                F f) {
  if (sx < 0 || sy < 0) return;
  if (w == 0) w = bw;
  if (h == 0) h = bh;
  // Cut the size to what the source still holds: 40 wide, sx 10 and w 0 give w 40, then 30. A
  // source start past the edge, or a negative size, ends at or below zero and no pixel is visited.
  if (sx + w > bw) w = bw - sx;
  if (sy + h > bh) h = bh - sy;
  if (x + w > tw) w = tw - x;
  if (y + h > th) h = th - y;
  // Rows above the target are skipped by moving the source down as well: y -3, h 10, sy 2 become y
  // 0, h 7, sy 5.
  if (y < 0) {
    sy -= y;
    h += y;
    y = 0;
  }
  // The left edge is tested per pixel, not clipped by moving sx, so sx keeps naming the key column
  // for ReferenceToBitmap. The last argument is sy after the top clip, which is the first visible
  // source row.
  for (int64_t j = 0; j < h; j++)
    for (int64_t i = 0; i < w; i++)
      if (x + i >= 0) f(x + i, y + j, sx + i, sy + j, sy);
}

void ReferenceRectToView(const Bitmap& b, Screen& s, int x, int y, int w, int h, int sx, int sy, uint32_t op,
                         int alpha) {
  // The key here is the picture's very first pixel, even when sx and sy start elsewhere;
  // ReferenceToBitmap takes its key from the drawn part.
  const uint16_t key = b.Pixels[0];
  const bool plane = BitmapHasPlane(b);
  ForClipped(b.Width, b.Height, s.ViewWidth, s.ViewHeight, x, y, w, h, sx, sy,
             [&](int64_t tx, int64_t ty, int64_t px, int64_t py, int64_t) {
               uint16_t& d = *ViewPixel(s, int(tx), int(ty));
               const uint16_t p = b.Pixels[py * b.Width + px];
               if (plane) {
                 // Plane weight and alpha multiply with 32 as one: 16 and 16 give 256 >> 5 = 8,
                 // and 32 with 32 stays 32. The op then matters only for BLIT_PIXEL_ALPHA, which
                 // also leaves out key pixels.
                 const int a = (b.Plane[py * b.Width + px] * alpha) >> 5;
                 if (a == 0 || (op == BLIT_PIXEL_ALPHA && p == key)) return;
                 d = a == 32 ? p : Mix(s, p, d, a);
               } else {
                 PlainEffect(s, op, alpha, p, key, d);
               }
             });
}

void ReferenceToBitmap(Bitmap& d, const Screen& s, const Bitmap& b, int x, int y, int w, int h, int sx, int sy,
                       uint32_t op, int alpha) {
  const bool srcPlane = BitmapHasPlane(b), dstPlane = BitmapHasPlane(d);
  ForClipped(b.Width, b.Height, d.Width, d.Height, x, y, w, h, sx, sy,
             [&](int64_t tx, int64_t ty, int64_t px, int64_t py, int64_t keyRow) {
               // The key is the pixel at column sx of the first visible row, so clipping the top
               // changes it: sy 2 and y -3 read it from row 5.
               const uint16_t key = b.Pixels[keyRow * b.Width + sx];
               uint16_t& out = d.Pixels[ty * d.Width + tx];
               const uint16_t p = b.Pixels[py * b.Width + px];
               // The op decides only when neither picture has a plane. With one on either side,
               // the weight and key rules below apply whatever op was passed.
               if (!srcPlane && !dstPlane) {
                 PlainEffect(s, op, alpha, p, key, out);
                 return;
               }
               const int a = srcPlane ? (b.Plane[py * b.Width + px] * alpha) >> 5 : alpha;
               if (a == 0 || (!srcPlane && p == key)) return;
               out = a == 32 ? p : Mix(s, p, out, a);
               // The target's plane takes the new weight in place of the old one, without
               // combining them; skipped pixels keep theirs.
               if (dstPlane) d.Plane[ty * d.Width + tx] = uint8_t(a);
             });
}

// Draws a strip: each drawn row takes one source colour and spreads it over the width w. Unlike in
// the other two references, a zero w is not replaced by the picture's width and draws nothing.
void ReferenceToScreen(const Bitmap& b, Screen& s, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t op, int alpha) {
  if (h == 0) h = b.Height;
  if (h > b.Height) h = b.Height;
  if (x + w > s.ViewWidth) w = s.ViewWidth - x;
  if (y + h > s.ViewHeight) h = s.ViewHeight - y;
  int64_t skip = 0;
  if (y < 0) {
    skip = -y;
    h += y;
    y = 0;
  }
  // This must come before the plane is read: y -70 on a 60-row strip would put skip at row 70. The
  // test on x + w also drops zero and negative widths and spans wholly left of the view, such as x
  // -5 with w 3.
  if (h <= 0 || x + w <= std::max<int64_t>(x, 0)) return;
  const uint16_t key = b.Pixels[0];
  const bool plane = BitmapHasPlane(b);
  const int a = plane ? (b.Plane[skip * b.Width] * alpha) >> 5 : alpha;
  for (int64_t j = 0; j < h; j++) {
    const uint16_t c = b.Pixels[skip + j];
    for (int64_t i = std::max<int64_t>(x, 0); i < x + w; i++) {
      uint16_t& d = *ViewPixel(s, int(i), int(y + j));
      if (plane && op == BLIT_PIXEL_ALPHA) {
        if (a == 0 || c == key) continue;
        d = Mix(s, c, d, a);
      } else if (plane) {
        d = a == 32 ? c : Mix(s, c, d, a);
      } else {
        PlainEffect(s, op, alpha, c, key, d);
      }
    }
  }
}

// The fixed seed makes a failing case number repeatable with the same standard library. Sizes
// favour zero, three in ten, because it selects a default extent in the blits; one in ten is
// negative.
struct Random {
  std::mt19937 engine{424242};
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
  int Coordinate() { return Between(0, 4) == 0 ? 0 : Between(-60, 90); }
  int Size() {
    const int pick = Between(0, 9);
    return pick < 3 ? 0 : (pick == 3 ? Between(-20, -1) : Between(1, 120));
  }
};

void RandomPicture(Random& r, Bitmap& b, const Screen& s, int maxSide) {
  const int w = r.Between(1, maxSide), h = r.Between(1, maxSide);
  const bool plane = r.Between(0, 2) == 0;
  ASSERT_TRUE(BitmapCreate(b, s, w, h, 0, plane, 0));
  const uint16_t palette[4] = {uint16_t(r.engine()), uint16_t(r.engine()), uint16_t(r.engine()), uint16_t(r.engine())};
  const uint16_t valid = s.BlendShift == 15 ? 0x7FFF : 0xFFFF;
  for (int i = 0; i < w * h; i++) {
    // One pixel in four comes from four shared colours, so that key matches occur often enough;
    // purely random 16-bit values would rarely equal the key.
    b.Pixels[i] = uint16_t((r.Between(0, 3) ? uint16_t(r.engine()) : palette[r.Between(0, 3)]) & valid);
    if (plane) b.Plane[i] = uint8_t(r.Between(0, 3) == 0 ? 32 : r.Between(0, 32));
  }
}

}  // namespace

TEST(Stress, RandomBlitsMatchThePlainVersions) {
  Random r;
  for (uint16_t format : {1, 2}) {
    Screen s;
    ScreenGuard guard{s};
    ScreenSpec spec;
    spec.width = 24;
    spec.height = 32;
    spec.rawFormat = format;
    ASSERT_TRUE(OpenTestScreen(s, spec));
    Bitmap src, dst, expectedDst;
    const uint32_t ops[] = {SRCCOPY, BLIT_ALPHA, BLIT_KEYED, BLIT_PIXEL_ALPHA, 77};
    for (int n = 0; n < 50000; n++) {
      ScreenApplyRotation(s, uint8_t(std::vector<int>{0, 1, 2, 4}[size_t(r.Between(0, 3))]));
      RandomPicture(r, src, s, 40);
      const int x = r.Coordinate(), y = r.Coordinate(), w = r.Size(), h = r.Size();
      const int sx = r.Between(0, 6) == 0 ? r.Between(-3, -1) : r.Between(0, 45), sy = r.Between(0, 45);
      const uint32_t op = ops[r.Between(0, 4)];
      const int alpha = r.Between(0, 2) == 0 ? 32 : r.Between(0, 32);
      for (uint32_t i = 0; i < s.PixelCount; i++) s.BackBuffer[i] = uint16_t(r.engine()) & (format == 2 ? 0x7FFF : 0xFFFF);
      const std::vector<uint16_t> before(s.BackBuffer, s.BackBuffer + s.PixelCount);
      switch (n % 3) {
        case 0: {
          // The blit reports 1 even when clipping leaves nothing to draw or the op is unknown.
          ASSERT_EQ(BlitRectToView(src, s, x, y, w, h, sx, sy, op, uint32_t(alpha)), 1);
          std::vector<uint16_t> got(s.BackBuffer, s.BackBuffer + s.PixelCount);
          // Put the old pixels back, so that the reference starts from the same target. The
          // comparison covers the whole back buffer and so catches writes outside the rectangle
          // too.
          std::copy(before.begin(), before.end(), s.BackBuffer);
          ReferenceRectToView(src, s, x, y, w, h, sx, sy, op, alpha);
          ASSERT_TRUE(std::equal(got.begin(), got.end(), s.BackBuffer))
              << "rect-to-view case " << n << " format " << format << " rot " << int(s.Rotation) << " " << x << ","
              << y << " " << w << "x" << h << " src " << sx << "," << sy << " op " << op << " alpha " << alpha;
          break;
        }
        case 1: {
          const int stripW = r.Between(0, 3) == 0 ? r.Between(2, 5) : 1;
          ASSERT_TRUE(BitmapCreate(src, s, stripW, r.Between(1, 60), 0, r.Between(0, 2) == 0, uint8_t(r.Between(0, 32))));
          for (uint32_t i = 0; i < src.PixelBytes / 2; i++) src.Pixels[i] = uint16_t(r.Between(0, 3) ? r.engine() : 0);
          ASSERT_EQ(BlitToScreen(src, s, x, y, w, h, op, uint32_t(alpha)), 1);
          std::vector<uint16_t> got(s.BackBuffer, s.BackBuffer + s.PixelCount);
          std::copy(before.begin(), before.end(), s.BackBuffer);
          ReferenceToScreen(src, s, x, y, w, h, op, alpha);
          ASSERT_TRUE(std::equal(got.begin(), got.end(), s.BackBuffer))
              << "strip case " << n << " rot " << int(s.Rotation) << " " << x << "," << y << " " << w << "x" << h
              << " op " << op << " alpha " << alpha;
          break;
        }
        default: {
          RandomPicture(r, dst, s, 40);
          // All zeros copy the whole picture, and this second target must be made before the blit
          // changes dst.
          ASSERT_TRUE(CopyBitmapRect(expectedDst, dst, 0, 0, 0, 0, 0));
          if (BitmapHasPlane(dst) != BitmapHasPlane(expectedDst)) FAIL() << "copy lost the plane";
          ASSERT_EQ(BlitToBitmap(dst, s, src, x, y, w, h, sx, sy, op, uint32_t(alpha)), 1);
          ReferenceToBitmap(expectedDst, s, src, x, y, w, h, sx, sy, op, alpha);
          ASSERT_TRUE(std::equal(dst.Pixels, dst.Pixels + dst.Width * dst.Height, expectedDst.Pixels))
              << "to-bitmap case " << n << " " << x << "," << y << " " << w << "x" << h << " src " << sx << "," << sy
              << " op " << op << " alpha " << alpha;
          if (BitmapHasPlane(dst)) {
            ASSERT_TRUE(std::equal(dst.Plane, dst.Plane + dst.Width * dst.Height, expectedDst.Plane)) << "plane " << n;
          }
          break;
        }
      }
    }
  }
}

TEST(Stress, RandomTransformsStayInsideTheirPictures) {
  Random r;
  // The screen is never opened: the transforms and BlitToBitmap get only its sizes and default
  // blend settings.
  Screen s;
  s.PhysicalWidth = 24;
  s.PhysicalHeight = 32;
  Bitmap src, dst;
  for (int n = 0; n < 50000; n++) {
    RandomPicture(r, src, s, 30);
    auto corner = [&] { return r.Between(0, 9) == 0 ? r.Between(-100000, 100000) : r.Between(-20, 90); };
    switch (n % 5) {
      case 0: {
        const int x1 = corner(), x2 = corner(), y1 = corner(), y3 = corner();
        const bool horizontal = r.Between(0, 1);
        // Horizontal shapes share y1 along the top and y3 along the bottom; the others share x1
        // and x2 down the two sides.
        if (horizontal) {
          WarpBitmapTrapezoid(dst, s, src, x1, y1, x2, y1, corner(), y3, corner(), y3, 0x10101010, r.Between(0, 1));
        } else {
          WarpBitmapTrapezoid(dst, s, src, x1, y1, x2, corner(), x1, y3, x2, corner(), 0, r.Between(0, 1));
        }
        break;
      }
      case 1: RotateBitmap(dst, src, r.Between(-720, 720), uint8_t(r.engine())); break;
      case 2: ResizeBitmap(dst, s, src, r.Size(), r.Size(), r.Between(0, 1)); break;
      case 3: MakeReflection(dst, src, r.Between(-5, 40)); break;
      default: CopyBitmapRect(dst, src, r.Size(), r.Size(), r.Coordinate(), r.Coordinate(), uint8_t(r.Between(0, 1) * 0x55)); break;
    }
    // Whatever came out is a consistent picture that the blits can use.
    if (BitmapHasPixels(dst)) {
      // A transform may refuse its input, so its result is not asserted. Capacity may exceed the
      // bytes in use, since dst is reused from case to case.
      ASSERT_LE(uint64_t(dst.PixelBytes), uint64_t(dst.PixelCapacity));
      ASSERT_EQ(dst.PixelBytes, uint32_t(2 * dst.Width * dst.Height));
      Bitmap target;
      ASSERT_TRUE(BitmapCreate(target, s, 16, 16, 0, true, 0));
      ASSERT_EQ(BlitToBitmap(target, s, dst, r.Coordinate(), r.Coordinate(), 0, 0, 0, 0, BLIT_KEYED, 20), 1);
    }
  }
}
