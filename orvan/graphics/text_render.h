// Texts rendered once into Bitmaps, then blitted, scrolled and faded like
// any picture.
//
// The background colour fills every pixel the text leaves, so the text alone
// is drawn with BLIT_KEYED (the first pixel is background). Colours are
// 0x00BBGGRR values; text pixels pass through RGB555, so on an RGB565 screen
// the lowest green bit repeats the top one (white is 0xFFFF, as on the
// page). The result has no alpha plane. UI thread only.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"
#include "platform/text/draw_text.h"
#include "platform/text/font.h"

namespace orvan {

// The colours of a shadowed text: its background and the shadow itself.
constexpr uint32_t kShadowBackground = 0x5A5A5A;
constexpr uint32_t kShadowColour = 0x0A0A0A;

// With width 0 the Bitmap is the text's extent plus one pixel each way (the
// text starts one pixel from the left); otherwise width + extraWidth wide,
// laid out in a box of width x height. Its height is the drawn text's height
// (plus the shadow offset). With a shadow, the text in kShadowColour is drawn
// shadowOffset pixels right of and below the text on kShadowBackground, and
// backgroundColour is not used. False when the Bitmap cannot be made (then
// empty).
bool RenderText(Bitmap& bitmap, const Screen& screen, int32_t fontHeight, int32_t fontWeight, uint32_t textColour,
                plat::U16View text, uint32_t format, int32_t width, int32_t height, int32_t extraWidth,
                uint32_t backgroundColour, bool shadow, int32_t shadowOffset);
// The same with a font the caller made.
bool RenderTextWithFont(Bitmap& bitmap, const Screen& screen, const plat::Font& font, uint32_t textColour,
                        plat::U16View text, uint32_t format, int32_t width, int32_t height, int32_t extraWidth,
                        uint32_t backgroundColour, bool shadow, int32_t shadowOffset);

}  // namespace orvan
