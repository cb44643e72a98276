// Brushes, physical lines and fills, clear and darken.
#include "orvan/graphics/primitives.h"

#include <algorithm>
#include <cstring>

#include "orvan/graphics/pixel_rows.h"

namespace orvan {
namespace {

// The shift used for blending differs between the two 16-bit formats, so it serves here as the
// format test for PaintRun and ScalePixels.
bool Is555(const Screen& s) { return s.BlendShift == kRgb555.blendShift; }

// One run of pixels from `start`, `step` bytes apart, set to the colour or
// blended with it.
void PaintRun(const Screen& s, uint8_t* start, int32_t step, int32_t count, uint16_t colour, uint32_t alpha) {
  // Callers may pass an empty span, such as a line clipped down to nothing, so a count of zero or
  // less draws nothing.
  if (count <= 0) return;
  // An opaque run needs no arithmetic on the colour's fields, so it is a plain fill that works
  // alike for both formats.
  if (alpha == kOpaque) {
    rows::Fill(start, step, count, colour);
  } else if (Is555(s)) {
    rows::FillBlend<rows::Fmt555>(start, step, count, colour, int(alpha));
  } else {
    rows::FillBlend<rows::Fmt565>(start, step, count, colour, int(alpha));
  }
}

// Strides are counted in bytes, so the runs are walked with a byte pointer rather than a pixel
// pointer.
uint8_t* PhysicalAddress(const Screen& s, int32_t x, int32_t y) { return reinterpret_cast<uint8_t*>(PhysicalPixel(s, x, y)); }

}  // namespace

void BrushInit(Brush& brush) {
  brush.Kind = kBrushKind;
  brush.Colour = 0;
}

void BrushDestroy(Brush&) {}

int BrushSetColor(Brush& brush, uint16_t colour) {
  brush.Kind = kBrushKind;
  brush.Colour = colour;
  return 1;
}

uint16_t MakeColor(const Screen& s, uint32_t red, uint32_t green, uint32_t blue) {
  // Components must be 0..255: the 0xFF masks are wider than the colour fields, so a larger value
  // would spill into the neighbouring field. With RedShift 11 and GreenShift 2, (255, 128, 0)
  // gives 31 << 11 | 32 << 5 = 0xFC00.
  return uint16_t((((red >> 3) & 0xFF) << s.RedShift) | (((green >> s.GreenShift) & 0xFF) << 5) | ((blue >> 3) & 0xFF));
}

// The Screen keeps the pointer, so the brush must live for as long as it is selected. Its colour
// is read at each fill, so a later BrushSetColor also changes the fills that follow. A null result
// can also mean that no brush was selected before.
Brush* ScreenSelectObject(Screen& s, Brush* brush) {
  if (!brush) {
    s.LastError = kErrorNoObject;
    return nullptr;
  }
  if (brush->Kind != kBrushKind) return nullptr;
  Brush* previous = s.SelectedBrush;
  s.SelectedBrush = brush;
  return previous;
}

// The byte goes into both halves of a pixel, so this reaches just the colours whose two bytes are
// equal: 0 gives black, 0xFF gives white.
int ScreenClear(Screen& s, uint8_t byte) {
  if (s.BackBuffer) std::memset(s.BackBuffer, byte, s.ByteCount);
  return 1;
}

namespace {

// A run along one physical axis: `fixed` is the line's coordinate across it
// (within 0..acrossLimit-1), a and b its ends along it; b is not drawn.
void AxisLine(Screen& s, bool alongX, int32_t fixed, int32_t a, int32_t b, uint16_t colour, uint32_t alpha) {
  const int32_t alongLimit = alongX ? s.PhysicalWidth : s.PhysicalHeight;
  const int32_t acrossLimit = alongX ? s.PhysicalHeight : s.PhysicalWidth;
  // A line beside the buffer, or wholly before or after it, is dropped here. What remains touches
  // the buffer, so clamping the ends below is enough.
  if (!s.BackBuffer || fixed < 0 || fixed >= acrossLimit || (a < 0 && b < 0) || (a >= alongLimit && b >= alongLimit))
    return;
  // The excluded end is the larger one, whichever order the ends come in: 10 to 4 draws pixels
  // 4..9. The turned views rely on this, as their mappings reverse the direction.
  if (a > b) std::swap(a, b);
  a = std::max(a, 0);
  b = std::min(b, alongLimit);
  uint8_t* start = alongX ? PhysicalAddress(s, a, fixed) : PhysicalAddress(s, fixed, a);
  PaintRun(s, start, alongX ? s.StrideX : s.StrideY, b - a, colour, alpha);
}

}  // namespace

// A line whose y values differ draws nothing, yet the result is still 1.
int ScreenHLine(Screen& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, uint32_t alpha) {
  if (y1 == y2) AxisLine(s, true, y1, x1, x2, colour, alpha);
  return 1;
}

int ScreenVLine(Screen& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, uint32_t alpha) {
  if (x1 == x2) AxisLine(s, false, x1, y1, y2, colour, alpha);
  return 1;
}

void ScreenLine(Screen& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotation, uint16_t colour,
                uint32_t alpha) {
  // Slanted and vertical view lines are not drawn.
  if (y1 != y2) return;
  const int32_t w = s.PhysicalWidth, h = s.PhysicalHeight;
  switch (rotation) {
    // View x runs up the physical column. With h = 320, x from 10 to 20 becomes rows 310 to 300,
    // drawn as 300..309, and view x 10 lands on row 309.
    case kRotation90: ScreenVLine(s, y1, h - x1, y2, h - x2, colour, alpha); break;
    // The ends along the line are bounds with one side excluded and need no -1, while the row is a
    // single pixel index and does.
    case kRotation180: ScreenHLine(s, w - x1, h - y1 - 1, w - x2, h - y2 - 1, colour, alpha); break;
    // View row y of the 270-degree view is physical column W-1-y.
    case kRotation270: ScreenVLine(s, w - 1 - y1, x1, w - 1 - y2, x2, colour, alpha); break;
    default: ScreenHLine(s, x1, y1, x2, y2, colour, alpha); break;
  }
}

int ScreenFillRect(Screen& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t alpha) {
  if (!s.BackBuffer || !s.SelectedBrush) return 1;
  // Sorting the corners first and clamping afterwards accepts any corner order and keeps the runs
  // inside the buffer.
  const int32_t left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), s.PhysicalWidth);
  const int32_t top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), s.PhysicalHeight);
  if (left >= right || top >= bottom) return 1;
  const uint16_t colour = s.SelectedBrush->Colour;
  // Full packed rows are one run; otherwise walk along the smaller stride so
  // the inner run moves through memory.
  if (left == 0 && right == s.PhysicalWidth && s.StrideX == 2 && s.StrideY == 2 * s.PhysicalWidth) {
    // With no gap between rows, the last pixel of one row is followed directly by the first of the
    // next, so the rectangle is painted with one call.
    PaintRun(s, PhysicalAddress(s, 0, top), 2, (bottom - top) * s.PhysicalWidth, colour, alpha);
  } else if (std::abs(s.StrideX) <= std::abs(s.StrideY)) {
    for (int32_t y = top; y < bottom; y++) PaintRun(s, PhysicalAddress(s, left, y), s.StrideX, right - left, colour, alpha);
  } else {
    for (int32_t x = left; x < right; x++) PaintRun(s, PhysicalAddress(s, x, top), s.StrideY, bottom - top, colour, alpha);
  }
  return 1;
}

int ScreenFillRectRotated(Screen& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t alpha, uint8_t rotation) {
  const int32_t w = s.PhysicalWidth, h = s.PhysicalHeight;
  // All four values are bounds between pixels, so no mapping needs a -1. In the 270-degree view
  // with w = 240, view rows 0 to 10 become 240 to 230, which fills columns 230..239.
  switch (rotation) {
    case kRotation90: return ScreenFillRect(s, y1, h - x1, y2, h - x2, alpha);
    case kRotation180: return ScreenFillRect(s, w - x1, h - y1, w - x2, h - y2, alpha);
    case kRotation270: return ScreenFillRect(s, w - y1, x1, w - y2, x2, alpha);
    default: return ScreenFillRect(s, x1, y1, x2, y2, alpha);
  }
}

void ScalePixels(const Screen& s, uint16_t* dst, const uint16_t* src, uint32_t count, uint32_t n) {
  if (n == kOpaque) {
    // At full brightness the pixels are unchanged, so scaling in place has nothing to do; memmove
    // also allows ranges that overlap.
    if (dst != src) std::memmove(dst, src, size_t(count) * 2);
  } else if (Is555(s)) {
    rows::Scale<rows::Fmt555>(dst, src, count, int(n));
  } else {
    rows::Scale<rows::Fmt565>(dst, src, count, int(n));
  }
}

void ScreenDarken(Screen& s, uint32_t n) {
  // The pixels are scaled in place, so repeated calls add up: n = 16 twice leaves about a quarter
  // of the brightness.
  if (s.BackBuffer) ScalePixels(s, s.BackBuffer, s.BackBuffer, s.PixelCount, n);
}

}  // namespace orvan
