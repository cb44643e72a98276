// Fitting a picture's size into a box with its aspect ratio kept.
#pragma once

#include <cstdint>

namespace orvan {

// The integer nearest to a * b / c (halves away from zero), or -1 when c is
// 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// w x h becomes the largest size of the same aspect inside boxW x boxH; a
// side that comes out one pixel short of or past the box snaps to the box.
void FitAspect(int32_t boxW, int32_t boxH, int32_t& w, int32_t& h);

}  // namespace orvan
