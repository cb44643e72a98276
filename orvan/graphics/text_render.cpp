#include "orvan/graphics/text_render.h"

#include <algorithm>

namespace orvan {
namespace {

void Empty(Bitmap& bitmap) {
  bitmap.Width = bitmap.Height = 0;
  bitmap.PixelBytes = bitmap.PlaneBytes = 0;
}

}  // namespace

bool RenderTextWithFont(Bitmap& bitmap, const Screen& screen, const plat::Font& font, uint32_t textColour,
                        plat::U16View text, uint32_t format, int32_t width, int32_t height, int32_t extraWidth,
                        uint32_t backgroundColour, bool shadow, int32_t shadowOffset) {
  format |= plat::DT_NOPREFIX;
  int64_t w, h;
  if (width != 0) {
    w = int64_t(width) + extraWidth;
    h = height;
  } else {
    const plat::TextExtent extent = plat::MeasureText(font, text);
    w = int64_t(extent.width) + 1;
    h = int64_t(extent.height) + 1;
  }
  const int32_t offset = shadow ? shadowOffset : 0;
  w += offset;
  h += offset;
  if (w < 1 || h < 0 || w > kMaxBitmapSide || h > kMaxBitmapSide || offset < 0 || offset > kMaxBitmapSide) {
    Empty(bitmap);
    return false;
  }
  const plat::TextRect textBox{1, 0, int32_t(w), int32_t(h)};
  const plat::TextRect shadowBox{offset + 1, offset, int32_t(w), int32_t(h)};

  // The surface is tall enough for every drawn line and the shadow below the
  // last one, so nothing of the Bitmap lies outside it.
  const int64_t drawn = plat::DrawText(nullptr, font, text, textBox, format, textColour);
  const int64_t pictureHeight = drawn + offset;
  const int64_t surfaceHeight = std::max(h, pictureHeight);
  plat::TextSurface surface;
  if (pictureHeight < 1 || surfaceHeight > kMaxBitmapSide ||
      !plat::MakeTextSurface(&surface, int32_t(w), int32_t(surfaceHeight))) {
    Empty(bitmap);
    return false;
  }
  const plat::TextRect whole{0, 0, surface.width, surface.height};
  // Drawn without the box's clip: the surface is the clip.
  const uint32_t drawFormat = format | plat::DT_NOCLIP;
  if (shadow) {
    plat::FillTextSurface(&surface, whole, kShadowBackground);
    plat::DrawText(&surface, font, text, shadowBox, drawFormat, kShadowColour);
  } else {
    plat::FillTextSurface(&surface, whole, backgroundColour);
  }
  plat::DrawText(&surface, font, text, textBox, drawFormat, textColour);

  const int32_t bw = surface.width;
  const int32_t bh = int32_t(pictureHeight);
  if (!BitmapReserve(bitmap, bw, bh, false)) {
    Empty(bitmap);
    return false;
  }
  const size_t count = size_t(bw) * size_t(bh);
  if (screen.FormatCode == kRgb565.formatCode) {
    // RGB555 to RGB565: red and green move up one bit, and the new low green
    // bit repeats the top one, so white stays 0xFFFF and black 0x0000.
    for (size_t i = 0; i < count; ++i) {
      const uint16_t p = surface.pixels[i];
      bitmap.Pixels[i] = uint16_t((p & 0x1F) | ((p & 0xFFE0) << 1) | ((p >> 4) & 0x20));
    }
  } else {
    std::copy_n(surface.pixels.begin(), count, bitmap.Pixels);
  }
  BitmapSetPicture(bitmap, bw, bh, false);
  return true;
}

bool RenderText(Bitmap& bitmap, const Screen& screen, int32_t fontHeight, int32_t fontWeight, uint32_t textColour,
                plat::U16View text, uint32_t format, int32_t width, int32_t height, int32_t extraWidth,
                uint32_t backgroundColour, bool shadow, int32_t shadowOffset) {
  // The font is made anew on each call; RenderTextWithFont takes one the caller already holds.
  const plat::Font font = plat::MakeFont(fontHeight, fontWeight, u"Tahoma");
  return RenderTextWithFont(bitmap, screen, font, textColour, text, format, width, height, extraWidth,
                            backgroundColour, shadow, shadowOffset);
}

}  // namespace orvan
