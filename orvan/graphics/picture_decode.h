// Picture files into Bitmaps, at a size chosen by a fit mode and a box.
//
// Pixels come out in the Screen's 16-bit format. A PNG that carries alpha,
// named with ".png", also gets an alpha plane (0..32); other pictures are
// opaque. Large pictures are never decoded whole when a small one is wanted:
// the imaging service scales while decoding. Runs on the UI thread and on
// the cover and thumbnail workers at once, each with its own Bitmaps.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"
#include "platform/imaging/image.h"
#include "platform/text/ustring.h"

namespace orvan {

// Fit modes of LoadPicture.
constexpr int kFitNatural = 0;    // natural size, the box unused
constexpr int kFitLongSide = 1;   // larger than the box's longer side both ways: that side fits
constexpr int kFitThumbnail = 2;  // larger than the box's longer side both ways: covers the box
constexpr int kFitShrink = 3;     // larger than the box's shorter side either way: fits inside
constexpr int kFitInside = 4;     // always fitted inside the box, small pictures enlarged

// How a picture of w0 x h0 is decoded under a fit mode. A box of 0 x 0 is
// resolved to the screen by the caller.
struct PictureSize {
  uint64_t width = 0;
  uint64_t height = 0;
  enum class Path { Natural, Thumbnail, Scaled } path = Path::Natural;
};
PictureSize ChoosePictureSize(uint32_t w0, uint32_t h0, int fit, uint32_t boxW, uint32_t boxH);

// With a path: decodes the file (LoadPictureFile). Without one (null): a
// snapshot of the back buffer, laid out like it, with no alpha plane.
// False when the file cannot be decoded or memory runs out; the Bitmap is
// then empty (width and height 0).
bool LoadPicture(Bitmap& bitmap, const Screen& screen, const char16_t* path, int fit, int32_t boxW, int32_t boxH);
bool LoadPictureFile(Bitmap& bitmap, const Screen& screen, plat::U16View path, int fit, int32_t boxW, int32_t boxH);

// The image decoded at w x h as straight ARGB: pixels and an alpha plane of
// (alpha + 1) >> 3.
bool BitmapFromArgbImage(Bitmap& bitmap, const Screen& screen, const plat::Image& image, int32_t w, int32_t h);
// The image decoded at w x h, averaged, in the Screen's format; no plane.
bool BitmapFromScaledImage(Bitmap& bitmap, const Screen& screen, const plat::Image& image, int32_t w, int32_t h);

// True when the last four characters are ".png" in any case.
bool HasPngExtension(plat::U16View path);

}  // namespace orvan
