// Picture-to-picture transforms in 8.8 fixed point with nearest-pixel
// sampling: resize, the trapezoid warp with its dimmed mirror, the
// reflection strip, and rotation by whole degrees. They keep no state and
// reuse the destination's buffers. A destination may be the source itself.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"

namespace orvan {

// Brightness of mirrored pixels and the reflection strip's alpha.
constexpr uint32_t kReflectionLevel = 20;

// The source scaled to w x h (0 keeps the source's side), or with keepAspect
// fitted into the box w x h.
bool ResizeBitmap(Bitmap& destination, const Screen& screen, const Bitmap& source, int32_t w, int32_t h,
                  bool keepAspect);
// The picture in the memory order of the screen's view, for
// BlitTurnedToView: a copy for a view whose rows run through memory; for a
// view turned so that its columns do, stored column by column (destination
// row i is source column i, width and height swapped), the plane likewise.
bool TurnBitmapForView(Bitmap& destination, const Screen& screen, const Bitmap& source);
// The source on the trapezoid P1..P4: P1-P2 and P3-P4 horizontal edges
// (y1 = y2, y3 = y4) or P1-P3 and P2-P4 vertical ones (x1 = x3, x2 = x4).
// The background holds the fill's low byte in every byte, the first pixel the
// fill's low 16 bits (so a keyed blit leaves the background out); with
// reflect a mirror at 20/32 brightness hangs below.
bool WarpBitmapTrapezoid(Bitmap& destination, const Screen& screen, const Bitmap& source, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4, uint32_t fill,
                         bool reflect);
// The source's bottom `rows` rows (0: half the height) upside down, with an
// alpha plane of 20 everywhere.
bool MakeReflection(Bitmap& destination, const Bitmap& source, int32_t rows);
// The source turned by whole degrees into its bounding box; the rest holds
// the fill byte (and plane value 0).
bool RotateBitmap(Bitmap& destination, const Bitmap& source, int32_t degrees, uint8_t fill);

}  // namespace orvan
