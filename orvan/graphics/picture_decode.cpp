/*
 * Turns an image file or the back buffer into a Bitmap of the Screen's 16-bit pixels.
 * LoadPictureFile opens the image, lets ChoosePictureSize settle the size and the route, and has
 * DecodeInto reserve storage, decode at that size and pack each RGBA pixel. When LoadPicture
 * fails, by either route, Empty has left width and height 0. The functions keep no state of their
 * own between calls; Bitmap and Screen come from the caller.
 */
#include "orvan/graphics/picture_decode.h"

#include <algorithm>
#include <cstring>

#include "orvan/graphics/fit_aspect.h"
#include "orvan/graphics/picture_factory.h"

namespace orvan {
namespace {

uint16_t PackPixel(const Screen& screen, const uint8_t* rgba) {
  return uint16_t(((rgba[1] >> screen.GreenShift) << 5) | ((rgba[0] >> 3) << screen.RedShift) | (rgba[2] >> 3));
}

bool SideOk(uint64_t side) { return side >= 1 && side <= uint64_t(kMaxBitmapSide); }

// Writes the decoded picture into the Bitmap's pixels (and plane); the
// caller has reserved w x h.
enum class Packing { WithPlane, Opaque, OverBlack };

// Reserves the storage itself and sets the picture size last, so after a failed decode the caller
// has to reset the Bitmap.
bool DecodeInto(Bitmap& bitmap, const Screen& screen, const plat::Image& image, int32_t w, int32_t h,
                Packing packing) {
  if (!SideOk(uint64_t(w)) || !SideOk(uint64_t(h))) return false;
  if (!BitmapReserve(bitmap, w, h, packing == Packing::WithPlane)) return false;
  plat::RgbaPixels rgba;
  if (!plat::DecodeImage(image, uint32_t(w), uint32_t(h), &rgba)) return false;
  const size_t count = size_t(w) * size_t(h);
  const uint8_t* p = rgba.bytes.data();
  for (size_t i = 0; i < count; ++i, p += 4) {
    switch (packing) {
      case Packing::WithPlane:
        bitmap.Pixels[i] = PackPixel(screen, p);
        // Alpha 255 gives 32, 128 gives 16 and anything below 7 gives 0; the sum is made in int,
        // so 255 + 1 does not wrap.
        bitmap.Plane[i] = uint8_t((p[3] + 1) >> 3);
        break;
      case Packing::Opaque:
        bitmap.Pixels[i] = PackPixel(screen, p);
        break;
      case Packing::OverBlack: {
        // Drawn onto a black device bitmap: transparent parts come out black.
        const uint8_t over[3] = {uint8_t(p[0] * p[3] / 255), uint8_t(p[1] * p[3] / 255), uint8_t(p[2] * p[3] / 255)};
        bitmap.Pixels[i] = PackPixel(screen, over);
        break;
      }
    }
  }
  BitmapSetPicture(bitmap, w, h, packing == Packing::WithPlane);
  return true;
}

// Resets the sizes alone; the Pixels and Plane pointers stay as they are.
void Empty(Bitmap& bitmap) {
  bitmap.Width = bitmap.Height = 0;
  bitmap.PixelBytes = bitmap.PlaneBytes = 0;
}

bool Snapshot(Bitmap& bitmap, const Screen& screen) {
  if (screen.BackBuffer == nullptr || !BitmapReserve(bitmap, screen.PhysicalWidth, screen.PhysicalHeight, false)) {
    Empty(bitmap);
    return false;
  }
  // Copies the buffer as it lies, so ByteCount must not exceed the PhysicalWidth x PhysicalHeight
  // pixels reserved above.
  std::memcpy(bitmap.Pixels, screen.BackBuffer, screen.ByteCount);
  // A plane left from an earlier picture would be drawn over the snapshot.
  BitmapSetPicture(bitmap, screen.PhysicalWidth, screen.PhysicalHeight, false);
  return true;
}

}  // namespace

bool HasPngExtension(plat::U16View path) { return path.size() >= 4 && plat::EndsWithNoCase(path, u".png"); }

PictureSize ChoosePictureSize(uint32_t w0, uint32_t h0, int fit, uint32_t boxW, uint32_t boxH) {
  PictureSize size{w0, h0, PictureSize::Path::Natural};
  if (fit == kFitNatural) return size;
  const uint64_t g = std::max(boxW, boxH);
  const uint64_t m = std::min(boxW, boxH);
  auto fitted = [&] {
    int32_t w = int32_t(std::min<uint32_t>(w0, INT32_MAX));
    int32_t h = int32_t(std::min<uint32_t>(h0, INT32_MAX));
    FitAspect(int32_t(boxW), int32_t(boxH), w, h);
    // A negative side (a box beyond 32 bits) is refused by the caller.
    size.width = w > 0 ? uint64_t(w) : 0;
    size.height = h > 0 ? uint64_t(h) : 0;
    size.path = PictureSize::Path::Scaled;
  };
  if (fit == kFitShrink) {
    // The test uses the shorter side for both directions, so 200 x 300 in a 240 x 320 box is
    // fitted too (240 < 300) and becomes 213 x 320.
    if (m < w0 || m < h0) fitted();
    return size;
  }
  if (fit == kFitInside) {
    fitted();
    return size;
  }
  // Both sides must exceed g, which also keeps w0 and h0 above 0 for the divisions below. Since g
  // is 64-bit, the products do not overflow.
  if (!(g < w0 && g < h0)) return size;
  if (fit == kFitThumbnail) {
    if (boxH < boxW) {
      size.height = g;
      size.width = w0 * g / h0;
    } else if (boxW < boxH || w0 < h0) {
      // In a square box the picture's shorter side gets g: 400 x 300 in 100 x 100 becomes 133 x
      // 100.
      size.width = g;
      size.height = h0 * g / w0;
    } else {
      size.height = g;
      size.width = w0 * g / h0;
    }
    size.path = PictureSize::Path::Thumbnail;
    return size;
  }
  if (boxH < boxW) {
    size.width = g;
    size.height = h0 * g / w0;
    // Division rounds down, so 1000 x 749 in 320 x 240 gives height 239, which snaps to 240.
    if (size.height + 1 == m || size.height == m + 1) size.height = m;
  } else {
    size.height = g;
    size.width = w0 * g / h0;
    if (size.width + 1 == m || size.width == m + 1) size.width = m;
  }
  size.path = PictureSize::Path::Scaled;
  return size;
}

bool BitmapFromArgbImage(Bitmap& bitmap, const Screen& screen, const plat::Image& image, int32_t w, int32_t h) {
  return DecodeInto(bitmap, screen, image, w, h, Packing::WithPlane);
}

bool BitmapFromScaledImage(Bitmap& bitmap, const Screen& screen, const plat::Image& image, int32_t w, int32_t h) {
  bitmap.PlaneBytes = 0;
  return DecodeInto(bitmap, screen, image, w, h, Packing::Opaque);
}

bool LoadPictureFile(Bitmap& bitmap, const Screen& screen, plat::U16View path, int fit, int32_t boxW, int32_t boxH) {
  // Emptied first, so each early return below leaves an empty Bitmap.
  Empty(bitmap);
  if (screen.ImagingFactory == nullptr) return false;
  plat::Image image;
  if (!plat::OpenImageFile(path, &image)) return false;

  // An empty box means the whole screen, with the sides exchanged when the display is turned a
  // quarter.
  if (fit != kFitNatural && boxW == 0 && boxH == 0) {
    const uint8_t o = QueryDisplayOrientation();
    const bool upright = o == kRotation0 || o == kRotation180;
    boxW = upright ? screen.PhysicalWidth : screen.PhysicalHeight;
    boxH = upright ? screen.PhysicalHeight : screen.PhysicalWidth;
  }
  PictureSize size = ChoosePictureSize(image.info.width, image.info.height, fit, uint32_t(boxW), uint32_t(boxH));
  // Checked while still 64-bit, before the casts below could cut an oversized side down.
  if (!SideOk(size.width) || !SideOk(size.height)) return false;
  const int32_t w = int32_t(size.width);
  const int32_t h = int32_t(size.height);

  plat::Image thumbnail;
  bool useThumbnail = false;
  bool scaled = size.path == PictureSize::Path::Scaled;
  if (size.path == PictureSize::Path::Thumbnail) {
    useThumbnail = plat::ImageThumbnail(image, uint32_t(w), uint32_t(h), &thumbnail);
    if (!useThumbnail) scaled = true;  // the full-size image decoded at the same size
  }
  const plat::Image& source = useThumbnail ? thumbnail : image;

  bool ok;
  // Tests the source actually used, so a thumbnail without alpha gets no plane even if the file
  // has one.
  if ((source.info.pixelFormat & plat::kPixelFormatAlpha) != 0 && HasPngExtension(path)) {
    ok = BitmapFromArgbImage(bitmap, screen, source, w, h);
  } else if (scaled) {
    ok = BitmapFromScaledImage(bitmap, screen, image, w, h);
  } else {
    // Takes the source's own size, because a thumbnail may differ from the w x h asked for.
    ok = DecodeInto(bitmap, screen, source, int32_t(source.info.width), int32_t(source.info.height),
                    Packing::OverBlack);
  }
  if (!ok) Empty(bitmap);
  return ok;
}

bool LoadPicture(Bitmap& bitmap, const Screen& screen, const char16_t* path, int fit, int32_t boxW, int32_t boxH) {
  if (path == nullptr) return Snapshot(bitmap, screen);
  return LoadPictureFile(bitmap, screen, path, fit, boxW, boxH);
}

}  // namespace orvan
