// The three blits: a colour strip into the view, a Bitmap rectangle into the
// view, and a Bitmap rectangle onto another Bitmap. Each clips first, reads
// its key colour and strip alpha only when something is left to draw, and
// then runs one row kernel per row (or per column, when the view is turned
// so that its columns run through memory).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/pixel_rows.h"

namespace orvan {
namespace {

// What a blit does with each source pixel.
enum class Kind { None, Copy, Blend, Keyed, Plane };

struct Mode {
  Kind kind = Kind::None;
  int alpha = 32;
  uint16_t key = 0;
  bool useKey = false;
};

template <class F>
void RunRow(const Mode& m, uint8_t* dst, int32_t step, const uint16_t* src, const uint8_t* plane, int32_t count) {
  switch (m.kind) {
    case Kind::None: break;
    case Kind::Copy: rows::Copy(dst, step, src, count); break;
    case Kind::Blend: rows::Blend<F>(dst, step, src, count, m.alpha); break;
    case Kind::Keyed: rows::Keyed<F>(dst, step, src, count, m.key, m.alpha); break;
    case Kind::Plane: rows::Plane<F>(dst, step, src, plane, count, m.alpha, m.useKey, m.key); break;
  }
}

void Run(bool is555, const Mode& m, uint8_t* dst, int32_t step, const uint16_t* src, const uint8_t* plane,
         int32_t count) {
  if (is555) {
    RunRow<rows::Fmt555>(m, dst, step, src, plane, count);
  } else {
    RunRow<rows::Fmt565>(m, dst, step, src, plane, count);
  }
}

// The plane-less operations (the same in all three blits).
Mode PlainMode(uint32_t op, uint32_t alpha, uint16_t key) {
  Mode m;
  m.alpha = int(alpha);
  m.key = key;
  if (op == BLIT_ALPHA) {
    m.kind = alpha == kOpaque ? Kind::Copy : Kind::Blend;
  } else if (op == BLIT_KEYED) {
    m.kind = Kind::Keyed;
  } else if (op == SRCCOPY) {
    m.kind = Kind::Copy;
  }
  return m;
}

// The rectangle left after clipping, in source and target coordinates.
struct Clip {
  int32_t x, y;    // target
  int32_t sx, sy;  // source
  int32_t w, h;
  int32_t keyX, keyY;  // the first drawn source row's left end, before any column skip
};

// Computed in 64 bits so that no rectangle, however large or negative, can
// overflow; a source origin outside the source draws nothing.
bool ClipBlit(int32_t srcW, int32_t srcH, int32_t targetW, int32_t targetH, int32_t x, int32_t y, int32_t w, int32_t h,
              int32_t srcX, int32_t srcY, Clip* out) {
  if (srcX < 0 || srcY < 0) return false;
  int64_t cx = x, cy = y, sx = srcX, sy = srcY;
  int64_t cw = w ? w : srcW, ch = h ? h : srcH;
  if (sx + cw > srcW) cw = srcW - sx;
  if (sy + ch > srcH) ch = srcH - sy;
  if (cx + cw > targetW) cw = targetW - cx;
  if (cy + ch > targetH) ch = targetH - cy;
  if (cy < 0) {
    sy -= cy;
    ch += cy;
    cy = 0;
  }
  const int64_t keyX = sx, keyY = sy;
  if (cx < 0) {
    sx -= cx;
    cw += cx;
    cx = 0;
  }
  if (cw <= 0 || ch <= 0) return false;
  *out = Clip{int32_t(cx), int32_t(cy), int32_t(sx), int32_t(sy), int32_t(cw), int32_t(ch), int32_t(keyX), int32_t(keyY)};
  return true;
}

bool Is555(const Screen& s) { return s.BlendShift == kRgb555.blendShift; }

// A turned view whose columns run through memory is drawn column by column.
bool ColumnsFirst(const Screen& s) { return std::abs(s.ViewStepY) < std::abs(s.ViewStepX); }

// Scratch for gathering one source column (pixels and plane) per thread.
struct ColumnScratch {
  std::vector<uint16_t> pixels;
  std::vector<uint8_t> plane;
};
ColumnScratch& Scratch() {
  thread_local ColumnScratch scratch;
  return scratch;
}

// How a Bitmap goes into the view: by its plane when it has one, else by
// the operation; the key is its first pixel.
Mode ViewMode(const Bitmap& b, uint32_t op, uint32_t alpha) {
  const uint16_t key = b.Pixels[0];
  if (!BitmapHasPlane(b)) return PlainMode(op, alpha, key);
  Mode m;
  m.kind = Kind::Plane;
  m.alpha = int(alpha);
  m.key = key;
  m.useKey = op == BLIT_PIXEL_ALPHA;
  return m;
}

}  // namespace

bool ViewRunsByColumns(const Screen& screen) { return ColumnsFirst(screen); }

int BlitTurnedToView(const Bitmap& t, Screen& screen, int32_t x, int32_t y, uint32_t op, uint32_t alpha) {
  if (!ColumnsFirst(screen)) return BlitRectToView(t, screen, x, y, 0, 0, 0, 0, op, alpha);
  if (!BitmapHasPixels(t)) return 0;
  // t holds the picture column by column: it is t.Height wide and t.Width high.
  Clip c;
  if (!screen.BackBuffer || !ClipBlit(t.Height, t.Width, screen.ViewWidth, screen.ViewHeight, x, y, 0, 0, 0, 0, &c))
    return 1;
  const Mode m = ViewMode(t, op, alpha);
  if (m.kind == Kind::None) return 1;
  const bool plane = BitmapHasPlane(t), is555 = Is555(screen);
  for (int32_t i = 0; i < c.w; i++) {
    const size_t from = size_t(c.sx + i) * size_t(t.Width) + size_t(c.sy);
    Run(is555, m, reinterpret_cast<uint8_t*>(ViewPixel(screen, c.x + i, c.y)), screen.ViewStepY, t.Pixels + from,
        plane ? t.Plane + from : nullptr, c.h);
  }
  return 1;
}

int BlitRectToView(const Bitmap& b, Screen& screen, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                   int32_t srcY, uint32_t op, uint32_t alpha) {
  if (!BitmapHasPixels(b)) return 0;
  Clip c;
  if (!screen.BackBuffer || !ClipBlit(b.Width, b.Height, screen.ViewWidth, screen.ViewHeight, x, y, w, h, srcX, srcY, &c))
    return 1;
  const Mode m = ViewMode(b, op, alpha);
  if (m.kind == Kind::None) return 1;
  const bool plane = BitmapHasPlane(b);
  const bool is555 = Is555(screen);
  const size_t stride = size_t(b.Width);
  if (!ColumnsFirst(screen)) {
    // Whole rows of a picture as wide as packed view rows are one run.
    if (c.w == b.Width && screen.ViewStepX == 2 && screen.ViewStepY == 2 * c.w) {
      const size_t from = size_t(c.sy) * stride;
      Run(is555, m, reinterpret_cast<uint8_t*>(ViewPixel(screen, c.x, c.y)), 2, b.Pixels + from,
          plane ? b.Plane + from : nullptr, c.w * c.h);
      return 1;
    }
    for (int32_t j = 0; j < c.h; j++) {
      const size_t from = size_t(c.sy + j) * stride + size_t(c.sx);
      Run(is555, m, reinterpret_cast<uint8_t*>(ViewPixel(screen, c.x, c.y + j)), screen.ViewStepX, b.Pixels + from,
          plane ? b.Plane + from : nullptr, c.w);
    }
    return 1;
  }
  ColumnScratch& scratch = Scratch();
  scratch.pixels.resize(size_t(c.h));
  if (plane) scratch.plane.resize(size_t(c.h));
  for (int32_t i = 0; i < c.w; i++) {
    for (int32_t j = 0; j < c.h; j++) {
      const size_t from = size_t(c.sy + j) * stride + size_t(c.sx + i);
      scratch.pixels[size_t(j)] = b.Pixels[from];
      if (plane) scratch.plane[size_t(j)] = b.Plane[from];
    }
    Run(is555, m, reinterpret_cast<uint8_t*>(ViewPixel(screen, c.x + i, c.y)), screen.ViewStepY, scratch.pixels.data(),
        plane ? scratch.plane.data() : nullptr, c.h);
  }
  return 1;
}

int BlitToScreen(const Bitmap& b, Screen& screen, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t op,
                 uint32_t alpha) {
  if (!BitmapHasPixels(b)) return 0;
  if (!screen.BackBuffer) return 1;
  int64_t rowsLeft = h ? h : b.Height;
  rowsLeft = std::min<int64_t>(rowsLeft, b.Height);
  int64_t width = w;
  if (int64_t(x) + width > screen.ViewWidth) width = int64_t(screen.ViewWidth) - x;
  if (int64_t(y) + rowsLeft > screen.ViewHeight) rowsLeft = int64_t(screen.ViewHeight) - y;
  int64_t skipped = 0, top = y;
  if (top < 0) {
    skipped = -top;
    rowsLeft += top;
    top = 0;
  }
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t count = int64_t(x) + width - left;
  if (count <= 0 || rowsLeft <= 0) return 1;

  const uint16_t key = b.Pixels[0];
  const uint16_t* colours = b.Pixels + skipped;
  Mode m;
  if (BitmapHasPlane(b)) {
    // One alpha, from the plane value of the first drawn colour's row, serves
    // the whole strip.
    const int a = int((uint32_t(b.Plane[size_t(skipped) * size_t(b.Width)]) * alpha) >> 5);
    if (op == BLIT_PIXEL_ALPHA) {
      if (a == 0) return 1;
      m.kind = Kind::Keyed;
      m.key = key;
      m.alpha = a;
    } else {
      m.kind = a == int(kOpaque) ? Kind::Copy : Kind::Blend;
      m.alpha = a;
    }
  } else {
    m = PlainMode(op, alpha, key);
  }
  if (m.kind == Kind::None) return 1;
  const bool is555 = Is555(screen);
  const int32_t x0 = int32_t(left), y0 = int32_t(top), n = int32_t(count), rowCount = int32_t(rowsLeft);
  if (!ColumnsFirst(screen)) {
    // Each view row is one colour: a fill of the run with that colour.
    std::vector<uint16_t>& run = Scratch().pixels;
    run.resize(size_t(n));
    for (int32_t j = 0; j < rowCount; j++) {
      std::fill(run.begin(), run.end(), colours[j]);
      Run(is555, m, reinterpret_cast<uint8_t*>(ViewPixel(screen, x0, y0 + j)), screen.ViewStepX, run.data(), nullptr, n);
    }
    return 1;
  }
  // Down each view column the colours follow the strip.
  for (int32_t i = 0; i < n; i++) {
    Run(is555, m, reinterpret_cast<uint8_t*>(ViewPixel(screen, x0 + i, y0)), screen.ViewStepY, colours, nullptr,
        rowCount);
  }
  return 1;
}

int BlitToBitmap(Bitmap& d, const Screen& screen, const Bitmap& s, int32_t x, int32_t y, int32_t w, int32_t h,
                 int32_t srcX, int32_t srcY, uint32_t op, uint32_t alpha) {
  if (!BitmapHasPixels(d) || !BitmapHasPixels(s)) return 0;
  Clip c;
  if (!ClipBlit(s.Width, s.Height, d.Width, d.Height, x, y, w, h, srcX, srcY, &c)) return 1;
  const uint16_t key = s.Pixels[size_t(c.keyY) * size_t(s.Width) + size_t(c.keyX)];
  const bool srcPlane = BitmapHasPlane(s), dstPlane = BitmapHasPlane(d);
  const bool is555 = Is555(screen);
  const size_t sStride = size_t(s.Width), dStride = size_t(d.Width);
  if (!dstPlane) {
    Mode m;
    if (srcPlane) {
      m.kind = Kind::Plane;
      m.alpha = int(alpha);
    } else {
      m = PlainMode(op, alpha, key);
    }
    if (m.kind == Kind::None) return 1;
    for (int32_t j = 0; j < c.h; j++) {
      const size_t from = size_t(c.sy + j) * sStride + size_t(c.sx);
      const size_t to = size_t(c.y + j) * dStride + size_t(c.x);
      Run(is555, m, reinterpret_cast<uint8_t*>(d.Pixels + to), 2, s.Pixels + from, srcPlane ? s.Plane + from : nullptr,
          c.w);
    }
    return 1;
  }
  // A destination with a plane takes the drawn alpha into its plane.
  for (int32_t j = 0; j < c.h; j++) {
    const size_t from = size_t(c.sy + j) * sStride + size_t(c.sx);
    const size_t to = size_t(c.y + j) * dStride + size_t(c.x);
    for (int32_t i = 0; i < c.w; i++) {
      const uint16_t p = s.Pixels[from + size_t(i)];
      const int a = srcPlane ? int((uint32_t(s.Plane[from + size_t(i)]) * alpha) >> 5) : int(alpha);
      if (a == 0 || (!srcPlane && p == key)) continue;
      uint16_t& out = d.Pixels[to + size_t(i)];
      out = a == int(kOpaque) ? p : (is555 ? rows::Mix<rows::Fmt555>(p, out, a) : rows::Mix<rows::Fmt565>(p, out, a));
      d.Plane[to + size_t(i)] = uint8_t(a);
    }
  }
  return 1;
}

}  // namespace orvan
