// The engine's picture: 16-bit pixels in the Screen's format, row-major and
// packed, with an optional alpha plane of one byte per pixel on the 0..32
// scale. Most Bitmaps live for the whole run and are reloaded many times, so
// their buffers only grow: a picture of the same or a smaller size reuses
// them.
//
// Operations return 1 for success and 0 for failure (no source pixels, a size
// that is zero or negative once the defaults are applied, more than
// kMaxBitmapSide pixels on a side, or no memory).
#pragma once

#include <cstdint>

#include "orvan/graphics/screen.h"

namespace orvan {

constexpr int32_t kMaxBitmapSide = 8192;

// Blit operations.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t BLIT_ALPHA = 1001;
constexpr uint32_t BLIT_KEYED = 1002;
constexpr uint32_t BLIT_PIXEL_ALPHA = 1003;

struct Bitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t* Pixels = nullptr;  // owned; pixel (x, y) is Pixels[y * Width + x]
  uint32_t PixelBytes = 0;     // 2 x Width x Height of the current picture
  uint8_t* Plane = nullptr;    // owned; one alpha 0..32 per pixel
  uint32_t PlaneBytes = 0;     // Width x Height with a plane, else 0
  uint32_t PixelCapacity = 0;  // bytes allocated behind Pixels
  uint32_t PlaneCapacity = 0;  // bytes allocated behind Plane

  Bitmap() = default;
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
};

void BitmapInit(Bitmap& bitmap);
void BitmapFree(Bitmap& bitmap);
int BitmapRelease(Bitmap& bitmap, bool freeBuffers);
bool BitmapHasPixels(const Bitmap& bitmap);
bool BitmapHasPlane(const Bitmap& bitmap);

// A blank picture; 0 for width or height means the Screen's physical size.
bool BitmapCreate(Bitmap& bitmap, const Screen& screen, int32_t width, int32_t height, uint8_t fillByte, bool withPlane,
                  uint8_t planeFillByte);
// A screen snapshot (laid out like the back buffer) back into the back
// buffer at n/32; without pixels the back buffer turns black and 0 returns.
bool BitmapShowFullScreen(const Bitmap& bitmap, Screen& screen, uint32_t n);
// Each row reversed, the plane likewise.
bool MirrorBitmap(Bitmap& destination, const Bitmap& source);
// The whole source (w, h, x, y all 0), or its w x h rectangle at (x, y).
// Destination pixels the source does not cover hold the fill byte, plane
// values there are 0.
bool CopyBitmapRect(Bitmap& destination, const Bitmap& source, int32_t w, int32_t h, int32_t x, int32_t y,
                    uint8_t fillByte);

// A colour strip: the Bitmap's pixels in memory order are the colours of
// consecutive view rows from y, each filling its row from x to x + w - 1.
int BlitToScreen(const Bitmap& bitmap, Screen& screen, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t op,
                 uint32_t alpha);
// The source rectangle (srcX, srcY, w, h; 0 means the whole width or height)
// into the view at (x, y).
int BlitRectToView(const Bitmap& bitmap, Screen& screen, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                   int32_t srcY, uint32_t op, uint32_t alpha);
// A picture kept in the memory order of the screen's view (by
// TurnBitmapForView) drawn whole at (x, y): exactly what BlitRectToView draws
// of the picture it was made from, in plain runs along memory.
int BlitTurnedToView(const Bitmap& turned, Screen& screen, int32_t x, int32_t y, uint32_t op, uint32_t alpha);
// True when the view is turned so that its columns run through memory: a
// picture is then kept column by column for it.
bool ViewRunsByColumns(const Screen& screen);
// The source rectangle onto the destination Bitmap; the Screen supplies the
// pixel format only.
int BlitToBitmap(Bitmap& destination, const Screen& screen, const Bitmap& source, int32_t x, int32_t y, int32_t w,
                 int32_t h, int32_t srcX, int32_t srcY, uint32_t op, uint32_t alpha);

// Internal to the Bitmap operations: make room for a picture of w x h
// (pixels, and the plane when withPlane), growing the buffers only. Sets
// nothing else. False when the size is out of range or memory runs out.
bool BitmapReserve(Bitmap& bitmap, int32_t w, int32_t h, bool withPlane);
// Sets the size and counts of the picture just produced.
void BitmapSetPicture(Bitmap& bitmap, int32_t w, int32_t h, bool withPlane);
// Moves a finished picture (and its buffers) from one Bitmap into another.
void BitmapTake(Bitmap& destination, Bitmap& source);

}  // namespace orvan
