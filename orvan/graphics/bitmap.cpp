// The Bitmap record: buffers, life cycle, blank pictures, the full-screen
// show, the mirror and the rectangle copy.
#include "orvan/graphics/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "orvan/graphics/primitives.h"

namespace orvan {
namespace {

// Makes the buffer at least the given size and leaves its contents undefined when it grows. On
// failure the pointer is null and the capacity 0, so a later call allocates afresh.
bool GrowBuffer(void** buffer, uint32_t* capacity, uint64_t bytes) {
  if (bytes <= *capacity && *buffer) return true;
  std::free(*buffer);  // the old contents are not needed
  *buffer = std::malloc(bytes ? size_t(bytes) : 1);
  *capacity = *buffer ? uint32_t(bytes) : 0;
  return *buffer != nullptr;
}

void DropPlane(Bitmap& b) {
  std::free(b.Plane);
  b.Plane = nullptr;
  b.PlaneBytes = 0;
  b.PlaneCapacity = 0;
}

}  // namespace

Bitmap::~Bitmap() { BitmapFree(*this); }

void BitmapInit(Bitmap& b) {
  BitmapFree(b);
}

void BitmapFree(Bitmap& b) {
  std::free(b.Pixels);
  std::free(b.Plane);
  b.Pixels = nullptr;
  b.Plane = nullptr;
  b.Width = b.Height = 0;
  b.PixelBytes = b.PlaneBytes = 0;
  b.PixelCapacity = b.PlaneCapacity = 0;
}

// Without freeBuffers only the sizes are cleared: BitmapHasPixels then answers false, while the
// capacity stays for the next BitmapReserve.
int BitmapRelease(Bitmap& b, bool freeBuffers) {
  if (freeBuffers) {
    BitmapFree(b);
  } else {
    b.Width = b.Height = 0;
    b.PixelBytes = b.PlaneBytes = 0;
  }
  return 1;
}

bool BitmapHasPixels(const Bitmap& b) {
  return b.Pixels && b.Width > 0 && b.Height > 0 && b.PixelBytes >= 2 * uint64_t(b.Width) * uint64_t(b.Height);
}

bool BitmapHasPlane(const Bitmap& b) {
  // The test for more than zero bytes matters after a release that kept its buffers: the size is
  // then 0 x 0, and the product test alone would pass.
  return b.Plane && b.PlaneBytes > 0 && b.PlaneBytes >= uint64_t(b.Width) * uint64_t(b.Height);
}

// The pixel buffer may already have been replaced when the plane allocation fails. Callers
// therefore clear the size first, so that a failed Bitmap reads as empty.
bool BitmapReserve(Bitmap& b, int32_t w, int32_t h, bool withPlane) {
  if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide) return false;
  const uint64_t pixels = uint64_t(w) * uint64_t(h);
  if (!GrowBuffer(reinterpret_cast<void**>(&b.Pixels), &b.PixelCapacity, 2 * pixels)) return false;
  if (withPlane && !GrowBuffer(reinterpret_cast<void**>(&b.Plane), &b.PlaneCapacity, pixels)) return false;
  return true;
}

void BitmapSetPicture(Bitmap& b, int32_t w, int32_t h, bool withPlane) {
  b.Width = w;
  b.Height = h;
  // The largest picture, 8192 x 8192, needs 134217728 bytes, which fits in 32 bits.
  b.PixelBytes = uint32_t(2 * uint64_t(w) * uint64_t(h));
  b.PlaneBytes = withPlane ? uint32_t(uint64_t(w) * uint64_t(h)) : 0;
}

// After the swaps s holds the old buffers of d, and freeing s releases them. The two must be
// different objects, or the picture itself would be freed.
void BitmapTake(Bitmap& d, Bitmap& s) {
  std::swap(d.Width, s.Width);
  std::swap(d.Height, s.Height);
  std::swap(d.Pixels, s.Pixels);
  std::swap(d.PixelBytes, s.PixelBytes);
  std::swap(d.Plane, s.Plane);
  std::swap(d.PlaneBytes, s.PlaneBytes);
  std::swap(d.PixelCapacity, s.PixelCapacity);
  std::swap(d.PlaneCapacity, s.PlaneCapacity);
  BitmapFree(s);
}

bool BitmapCreate(Bitmap& b, const Screen& screen, int32_t width, int32_t height, uint8_t fillByte, bool withPlane,
                  uint8_t planeFillByte) {
  if (width == 0) width = screen.PhysicalWidth;
  if (height == 0) height = screen.PhysicalHeight;
  b.Width = b.Height = 0;
  b.PixelBytes = b.PlaneBytes = 0;
  if (!BitmapReserve(b, width, height, withPlane)) return false;
  BitmapSetPicture(b, width, height, withPlane);
  // The byte fills both halves of each pixel: 0x12 gives 0x1212.
  std::memset(b.Pixels, fillByte, b.PixelBytes);
  if (withPlane) std::memset(b.Plane, planeFillByte, b.PlaneBytes);
  return true;
}

bool BitmapShowFullScreen(const Bitmap& b, Screen& screen, uint32_t n) {
  if (!screen.BackBuffer) return false;
  if (!BitmapHasPixels(b)) {
    std::memset(screen.BackBuffer, 0, screen.ByteCount);
    return false;
  }
  // A snapshot of another size (the display turned since) shows only what
  // both hold.
  if (n == kOpaque) {
    std::memcpy(screen.BackBuffer, b.Pixels, std::min(b.PixelBytes, screen.ByteCount));
  } else {
    const uint32_t count = std::min(uint32_t(uint64_t(b.Width) * uint64_t(b.Height)), screen.PixelCount);
    ScalePixels(screen, screen.BackBuffer, b.Pixels, count, n);
  }
  return true;
}

bool MirrorBitmap(Bitmap& d, const Bitmap& s) {
  if (!BitmapHasPixels(s)) return false;
  // Mirroring in place would read pixels already overwritten, so the result is built in a
  // temporary and then taken over. The inner call has two different Bitmaps and does not recurse
  // again.
  if (&d == &s) {
    Bitmap turned;
    if (!MirrorBitmap(turned, s)) return false;
    BitmapTake(d, turned);
    return true;
  }
  const bool plane = BitmapHasPlane(s);
  d.Width = d.Height = 0;
  d.PixelBytes = d.PlaneBytes = 0;
  if (!BitmapReserve(d, s.Width, s.Height, plane)) return false;
  const size_t w = size_t(s.Width);
  for (size_t y = 0; y < size_t(s.Height); y++) {
    const uint16_t* from = s.Pixels + y * w;
    uint16_t* to = d.Pixels + y * w;
    for (size_t x = 0; x < w; x++) to[x] = from[w - 1 - x];
    if (plane) {
      const uint8_t* pf = s.Plane + y * w;
      uint8_t* pt = d.Plane + y * w;
      for (size_t x = 0; x < w; x++) pt[x] = pf[w - 1 - x];
    }
  }
  // A plane buffer left from an earlier picture is freed when the source has none.
  if (!plane) DropPlane(d);
  BitmapSetPicture(d, s.Width, s.Height, plane);
  return true;
}

bool CopyBitmapRect(Bitmap& d, const Bitmap& s, int32_t w, int32_t h, int32_t x, int32_t y, uint8_t fillByte) {
  if (!BitmapHasPixels(s)) return false;
  if (&d == &s) {
    Bitmap copy;
    if (!CopyBitmapRect(copy, s, w, h, x, y, fillByte)) return false;
    BitmapTake(d, copy);
    return true;
  }
  // Only four zeros together mean the whole source. A zero width or height with any other value
  // nonzero gives an empty size, which BitmapReserve refuses.
  if (w == 0 && h == 0 && x == 0 && y == 0) {
    w = s.Width;
    h = s.Height;
  }
  // The result is never larger than the source: asking for 200 columns of a source 100 wide gives
  // 100.
  const int32_t dw = std::min(s.Width, w), dh = std::min(s.Height, h);
  const bool plane = BitmapHasPlane(s);
  d.Width = d.Height = 0;
  d.PixelBytes = d.PlaneBytes = 0;
  if (!BitmapReserve(d, dw, dh, plane)) return false;
  BitmapSetPicture(d, dw, dh, plane);
  std::memset(d.Pixels, fillByte, d.PixelBytes);
  if (plane) std::memset(d.Plane, 0, d.PlaneBytes);
  // Only the part of the rectangle that lies inside the source is read.
  const int64_t left = std::max<int64_t>(0, -int64_t(x)), top = std::max<int64_t>(0, -int64_t(y));
  // Bounds are in destination coordinates. With a source 100 wide and w = 40, x = 80 gives left 0
  // and right 20, so columns 20 to 39 keep the fill. With x = -10, left is 10 and right 40, and
  // source columns 0 to 29 land there.
  const int64_t right = std::min<int64_t>(dw, int64_t(s.Width) - x), bottom = std::min<int64_t>(dh, int64_t(s.Height) - y);
  for (int64_t i = top; i < bottom; i++) {
    // A rectangle wholly beside the source leaves no columns; without this exit the negative count
    // would turn into a huge size_t.
    if (left >= right) break;
    const size_t from = size_t((y + i) * s.Width + x + left), to = size_t(i * dw + left), n = size_t(right - left);
    std::memcpy(d.Pixels + to, s.Pixels + from, n * 2);
    if (plane) std::memcpy(d.Plane + to, s.Plane + from, n);
  }
  if (!plane) DropPlane(d);
  return true;
}

}  // namespace orvan
