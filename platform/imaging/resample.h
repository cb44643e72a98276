// Resizing straight RGBA pictures to an exact size.
//
// Shrinking averages: each output pixel is the area-weighted mean of the
// source pixels it covers. Enlarging interpolates linearly between pixel
// centres. Both weight colour by alpha, so transparent pixels lend no colour
// to their neighbours (no dark fringes around cut-outs).
#pragma once

#include <cstdint>

#include "platform/imaging/image.h"

namespace plat::imaging {

// False when out cannot be allocated or a size is 0.
bool ResampleRgba(const RgbaPixels& source, uint32_t width, uint32_t height, RgbaPixels* out);

}  // namespace plat::imaging
