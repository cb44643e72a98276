// Resize, trapezoid warp, reflection strip and rotation.
//
// Every span is clipped to the destination before it is walked, so corners
// far outside the picture cost nothing and write nothing outside it; every
// product of a coordinate and a step is taken in 64 bits.
#include "orvan/graphics/transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "orvan/graphics/blend.h"
#include "orvan/graphics/fit_aspect.h"

namespace orvan {
namespace {

// Runs `op` into a fresh Bitmap when the destination is the source itself,
// so the source is never freed while it is read.
template <class Op>
bool IntoDistinct(Bitmap& d, const Bitmap& s, Op op) {
  // A distinct destination is written directly. For an in-place call the result goes into a local
  // Bitmap first, so a failed op leaves the source picture as it was.
  if (&d != &s) return op(d);
  Bitmap fresh;
  if (!op(fresh)) return false;
  BitmapTake(d, fresh);
  return true;
}

// Clears only the sizes and leaves the buffers in place for BitmapReserve to reuse. The transforms
// call it before reserving, so a failed reservation leaves a Bitmap that reads as empty.
void Empty(Bitmap& d) {
  d.Width = d.Height = 0;
  d.PixelBytes = d.PlaneBytes = 0;
}

// One table per thread, so threads can resize at the same time without a lock, and its storage is
// kept from one call to the next.
std::vector<uint32_t>& ColumnTable() {
  thread_local std::vector<uint32_t> table;
  return table;
}

uint16_t Dimmed(const Screen& screen, uint16_t p) {
  return ScalePixel(p, kReflectionLevel, screen.BlendShift, screen.BlendMask);
}

}  // namespace

bool TurnBitmapForView(Bitmap& d, const Screen& screen, const Bitmap& s) {
  if (!BitmapHasPixels(s)) return false;
  if (!ViewRunsByColumns(screen)) return CopyBitmapRect(d, s, 0, 0, 0, 0, 0);
  return IntoDistinct(d, s, [&](Bitmap& out) {
    Empty(out);
    const bool plane = BitmapHasPlane(s);
    const int32_t w = s.Width, h = s.Height;
    // Width and height are swapped here because each source column becomes a destination row.
    if (!BitmapReserve(out, h, w, plane)) return false;
    // In tiles, so that neither side's reads or writes stride through memory
    // a pixel at a time for long.
    constexpr int32_t kTile = 32;
    for (int32_t y0 = 0; y0 < h; y0 += kTile)
      for (int32_t x0 = 0; x0 < w; x0 += kTile)
        for (int32_t x = x0; x < std::min(x0 + kTile, w); x++)
          for (int32_t y = y0; y < std::min(y0 + kTile, h); y++) {
            // In a source 3 wide and 2 high, pixel (1, 0) at index 1 goes to index 1 x 2 + 0 = 2,
            // the start of destination row 1.
            out.Pixels[size_t(x) * size_t(h) + size_t(y)] = s.Pixels[size_t(y) * size_t(w) + size_t(x)];
            if (plane) out.Plane[size_t(x) * size_t(h) + size_t(y)] = s.Plane[size_t(y) * size_t(w) + size_t(x)];
          }
    BitmapSetPicture(out, h, w, plane);
    return true;
  });
}

bool ResizeBitmap(Bitmap& d, const Screen& screen, const Bitmap& s, int32_t w, int32_t h, bool keepAspect) {
  (void)screen;
  if (!BitmapHasPixels(s)) return false;
  if (keepAspect) {
    int32_t fw = s.Width, fh = s.Height;
    // The source's sides go in and come back as the fitted size, so here a w or h of 0 is not
    // replaced by the source's side.
    FitAspect(w, h, fw, fh);
    w = fw;
    h = fh;
  } else {
    if (w == 0) w = s.Width;
    if (h == 0) h = s.Height;
  }
  return IntoDistinct(d, s, [&](Bitmap& out) {
    Empty(out);
    const bool plane = BitmapHasPlane(s);
    if (!BitmapReserve(out, w, h, plane)) return false;
    // The steps round down, which keeps the last index inside the source. Going from 3 columns to
    // 5, the step is 768 / 5 = 153, and the positions 0, 153, 306, 459, 612 pick columns 0, 0, 1,
    // 1, 2.
    const uint32_t stepX = (uint32_t(s.Width) * 256u) / uint32_t(w);
    const uint32_t stepY = (uint32_t(s.Height) * 256u) / uint32_t(h);
    // The source column of each destination column, found once.
    std::vector<uint32_t>& columns = ColumnTable();
    columns.resize(size_t(w));
    uint32_t fx = 0;
    for (int32_t i = 0; i < w; i++, fx += stepX) columns[size_t(i)] = fx >> 8;
    // The start value matches no source row, so the first row is always sampled and the copy from
    // the row above never reaches before the buffer.
    uint32_t fy = 0, previous = UINT32_MAX;
    for (int32_t j = 0; j < h; j++, fy += stepY) {
      const uint32_t sourceRow = fy >> 8;
      uint16_t* row = out.Pixels + size_t(j) * size_t(w);
      uint8_t* prow = plane ? out.Plane + size_t(j) * size_t(w) : nullptr;
      if (sourceRow == previous) {  // enlarging: the row above again
        std::memcpy(row, row - w, size_t(w) * 2);
        if (plane) std::memcpy(prow, prow - w, size_t(w));
        continue;
      }
      previous = sourceRow;
      const uint16_t* from = s.Pixels + size_t(sourceRow) * size_t(s.Width);
      for (int32_t i = 0; i < w; i++) row[i] = from[columns[size_t(i)]];
      if (plane) {
        const uint8_t* pfrom = s.Plane + size_t(sourceRow) * size_t(s.Width);
        for (int32_t i = 0; i < w; i++) prow[i] = pfrom[columns[size_t(i)]];
      }
    }
    BitmapSetPicture(out, w, h, plane);
    return true;
  });
}

bool WarpBitmapTrapezoid(Bitmap& d, const Screen& screen, const Bitmap& s, int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4, uint32_t fill, bool reflect) {
  if (!BitmapHasPixels(s)) return false;
  // A rectangle satisfies both tests and is then warped by rows, since the horizontal branch is
  // tried first.
  const bool horizontal = y1 == y2 && y3 == y4;
  const bool vertical = x1 == x3 && x2 == x4;
  if (!horizontal && !vertical) {
    if (&d != &s) Empty(d);
    return false;
  }
  // W counts columns, while M is the lowest row itself, so N rows are drawn and the mirror takes R
  // more. Corners reaching y = 99 give M = 99, N = 100 and, with reflect, R = 50.
  const int64_t W = std::max({x1, x2, x3, x4});
  const int64_t M = std::max({y1, y2, y3, y4});
  const int64_t N = M + 1;
  const int64_t R = reflect ? (N >> 1) : 0;
  // A warp of no width or no rows has nothing to divide by.
  if (W <= 0 || M + R <= 0 || W > kMaxBitmapSide || N + R > kMaxBitmapSide) {
    if (&d != &s) Empty(d);
    return false;
  }
  return IntoDistinct(d, s, [&](Bitmap& out) {
    Empty(out);
    const int32_t rows = int32_t(N + R), width = int32_t(W);
    if (!BitmapReserve(out, width, rows, false)) return false;
    uint16_t* px = out.Pixels;
    std::memset(px, int(fill & 0xFF), size_t(width) * size_t(rows) * 2);
    const int64_t sw = s.Width, sh = s.Height;
    auto at = [&](int64_t x, int64_t y) -> uint16_t& { return px[size_t(y) * size_t(width) + size_t(x)]; };

    if (horizontal) {
      // Edge slopes in 1/256 pixel per row. A left edge going from x 0 to 50 over N = 100 rows has
      // slope 128, so row 50 starts at x = 25.
      const int64_t dL = ((int64_t(x3) - x1) * 256) / N, dR = ((int64_t(x4) - x2) * 256) / N;
      const int64_t dS = (sh * 256) / N;
      auto spanLeft = [&](int64_t i) { return x1 + ((i * dL) >> 8); };
      auto spanRight = [&](int64_t i) { return x2 + ((i * dR) >> 8); };
      for (int64_t i = 0; i <= M; i++) {
        // Both ends belong to the span, hence the + 1. Where the edges cross, n is zero or
        // negative and the row keeps the fill, which also keeps the division below valid.
        const int64_t L = spanLeft(i), n = spanRight(i) - L + 1;
        if (n <= 0) continue;
        const int64_t srcRow = (i * dS) >> 8;
        const int64_t stepX = (sw * 256) / n;
        const uint16_t* from = s.Pixels + size_t(srcRow) * size_t(sw);
        // k counts from the span's true left end even when that is off the picture, so clipping
        // does not shift the sampling. With L = -10, n = 50 and W = 30, k runs from 10 to 39 and
        // fills x 0 to 29.
        const int64_t kFirst = std::max<int64_t>(0, -L), kLast = std::min<int64_t>(n - 1, W - 1 - L);
        for (int64_t k = kFirst; k <= kLast; k++) at(L + k, i) = from[(k * stepX) >> 8];
      }
      if (reflect && R >= 2) {
        // The mirror dims pixels already warped into the output, so no second scaling is needed.
        // It stops at R - 2 because the last reserved row lies outside the final height M + R.
        for (int64_t j = 0; j <= R - 2; j++) {
          const int64_t src = M - j;
          const int64_t L = std::max<int64_t>(spanLeft(src), 0), Rt = std::min<int64_t>(spanRight(src), W - 1);
          for (int64_t x = L; x <= Rt; x++) at(x, N + j) = Dimmed(screen, at(x, src));
        }
      }
    } else {
      const int64_t dT = ((int64_t(y2) - y1) * 256) / W, dB = ((int64_t(y4) - y3) * 256) / W;
      const int64_t dS = (sw * 256) / W;
      for (int64_t i = 0; i < W; i++) {
        // The same scheme turned on its side: each column has its own top T and bottom B, and the
        // source column is fixed while k walks down it.
        const int64_t T = y1 + ((i * dT) >> 8), B = y3 + ((i * dB) >> 8), n = B - T + 1;
        const int64_t srcCol = (i * dS) >> 8;
        if (n > 0) {
          const int64_t stepY = (sh * 256) / n;
          const int64_t kFirst = std::max<int64_t>(0, -T), kLast = std::min<int64_t>(n - 1, rows - 1 - T);
          for (int64_t k = kFirst; k <= kLast; k++) at(i, T + k) = s.Pixels[size_t((k * stepY) >> 8) * size_t(sw) + size_t(srcCol)];
        }
        if (reflect) {
          for (int64_t j = 0; j < R; j++) {
            // Each column is mirrored about its own bottom edge. With B = 99, row 99 goes to 100
            // and row 98 to 101; reads stay at or above B and writes below it, so no pixel is
            // dimmed twice.
            const int64_t from = B - j, to = B + 1 + j;
            if (from < 0) break;
            if (from >= rows || to >= rows) continue;
            if (to < 0) continue;
            at(i, to) = Dimmed(screen, at(i, from));
          }
        }
      }
    }
    // Set last, because the warped picture may have covered this pixel, which a keyed blit takes
    // as its key.
    px[0] = uint16_t(fill & 0xFFFF);
    out.Width = width;
    // One row less than was reserved, so the sizes are set by hand: with M = 99 and R = 50, 150
    // rows are reserved and 149 belong to the picture.
    out.Height = int32_t(M + R);
    out.PixelBytes = uint32_t(2 * uint64_t(width) * uint64_t(out.Height));
    out.PlaneBytes = 0;
    return true;
  });
}

bool MakeReflection(Bitmap& d, const Bitmap& s, int32_t rows) {
  if (!BitmapHasPixels(s)) return false;
  // A source one row high gives 0 here and is refused below, as is a negative count. The
  // destination is then left unchanged.
  if (rows == 0) rows = s.Height / 2;
  rows = std::min(rows, s.Height);
  if (rows <= 0) return false;
  return IntoDistinct(d, s, [&](Bitmap& out) {
    Empty(out);
    if (!BitmapReserve(out, s.Width, rows, true)) return false;
    const size_t w = size_t(s.Width);
    for (int32_t k = 0; k < rows; k++) {
      std::memcpy(out.Pixels + size_t(k) * w, s.Pixels + size_t(s.Height - 1 - k) * w, w * 2);
    }
    // The strip's fade comes from this constant plane; the pixels are copied undimmed, and any
    // plane of the source is not used.
    std::memset(out.Plane, int(kReflectionLevel), w * size_t(rows));
    BitmapSetPicture(out, s.Width, rows, true);
    return true;
  });
}

bool RotateBitmap(Bitmap& d, const Bitmap& s, int32_t degrees, uint8_t fill) {
  if (!BitmapHasPixels(s)) return false;
  const float theta = float(double(degrees) * 3.14159265358979 / 180.0);
  const float c = std::cos(theta), sn = std::sin(theta);
  const int64_t g = int64_t(c * 256.0f), h = int64_t(sn * 256.0f);
  const float W = float(s.Width), H = float(s.Height);
  // The corners are turned about the source's top-left pixel, so coordinates can be negative. At
  // 90 degrees a 100 x 60 source spans x -60 to 0 and y 0 to 100, giving a 60 x 100 box.
  const int64_t cornersX[4] = {0, int64_t(W * c), int64_t(-H * sn), int64_t(W * c - H * sn)};
  const int64_t cornersY[4] = {0, int64_t(W * sn), int64_t(H * c), int64_t(W * sn + H * c)};
  const int64_t minX = *std::min_element(cornersX, cornersX + 4), maxX = *std::max_element(cornersX, cornersX + 4);
  const int64_t minY = *std::min_element(cornersY, cornersY + 4), maxY = *std::max_element(cornersY, cornersY + 4);
  const int64_t bw = maxX - minX, bh = maxY - minY;
  if (bw <= 0 || bh <= 0 || bw > kMaxBitmapSide || bh > kMaxBitmapSide) return false;
  return IntoDistinct(d, s, [&](Bitmap& out) {
    Empty(out);
    const bool plane = BitmapHasPlane(s);
    if (!BitmapReserve(out, int32_t(bw), int32_t(bh), plane)) return false;
    std::memset(out.Pixels, fill, size_t(bw) * size_t(bh) * 2);
    if (plane) std::memset(out.Plane, 0, size_t(bw) * size_t(bh));
    for (int64_t y = minY; y < maxY; y++) {
      const size_t row = size_t(y - minY) * size_t(bw);
      for (int64_t x = minX; x < maxX; x++) {
        // Walks the destination and turns each point back into the source, so no holes appear
        // between turned pixels. At 90 degrees g = 0 and h = 256, and point (-10, 5) reads source
        // pixel (5, 10). The shift rounds down, so a slightly negative position becomes -1 and is
        // skipped instead of landing on pixel 0.
        const int64_t sx = (x * g + y * h) >> 8, sy = (y * g - x * h) >> 8;
        if (sx < 0 || sx >= s.Width || sy < 0 || sy >= s.Height) continue;
        const size_t from = size_t(sy) * size_t(s.Width) + size_t(sx), to = row + size_t(x - minX);
        out.Pixels[to] = s.Pixels[from];
        if (plane) out.Plane[to] = s.Plane[from];
      }
    }
    BitmapSetPicture(out, int32_t(bw), int32_t(bh), plane);
    return true;
  });
}

}  // namespace orvan
