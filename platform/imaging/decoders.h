// The format decoders behind image.h. Each reads from memory and reports
// failure by its result, never by printing or aborting.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imaging/image.h"

namespace plat::imaging {

// Size and alpha from the header alone. False for a damaged header or a side
// of 0 or above kMaxPictureSide.
bool ReadPngHeader(const uint8_t* data, size_t size, ImageInfo* info);
bool ReadJpegHeader(const uint8_t* data, size_t size, ImageInfo* info);

// The whole picture at its natural size: palette, tRNS, grey and 16-bit
// samples are expanded, interlaced pictures assembled.
bool DecodePng(const uint8_t* data, size_t size, RgbaPixels* out);
// The picture at the smallest of the library's scales (n/8) whose size is
// not below minWidth x minHeight (the natural size when none is smaller).
// CMYK and YCCK pictures come out as RGB; alpha is always 255.
bool DecodeJpeg(const uint8_t* data, size_t size, uint32_t minWidth, uint32_t minHeight, RgbaPixels* out);

// Bytes for a width x height RGBA picture, or 0 when it is beyond the caps.
uint64_t RgbaByteCount(uint32_t width, uint32_t height);

}  // namespace plat::imaging
