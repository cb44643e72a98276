// How 16-bit pixels mix, for the whole engine.
//
// Alphas run from 0 (nothing of the new colour) to 32 (the new colour alone).
// A pixel is "spread" so that green sits in the upper half-word and red and
// blue in the lower one with zero gaps between the fields; then one multiply
// and one shift blend all three fields at once. Every result equals the
// per-channel rule d + floor((s - d) * a / 32), and a scale by n/32 equals
// floor(c * n / 32) in each channel.
//
// These are the reference forms. The row kernels of pixel_rows.h compute the
// same values several pixels at a time.
#pragma once

#include <cstdint>

namespace orvan {

// The constants of one pixel format, as the Screen holds them.
struct PixelFormat {
  uint8_t blendShift;   // 16 for RGB565, 15 for RGB555
  uint8_t redShift;     // 11, 10
  uint8_t greenShift;   // 2, 3: right shift from 8-bit green to the field
  uint32_t blendMask;   // 0x07E0F81F, 0x01F07C1F
  uint32_t greenMask;   // 0x07E0, 0x03E0
  int32_t formatCode;   // 128, 64
  uint32_t decodeFormat;  // 0x00021006, 0x00021005
};

inline constexpr PixelFormat kRgb565{16, 11, 2, 0x07E0F81Fu, 0x07E0u, 128, 0x00021006u};
inline constexpr PixelFormat kRgb555{15, 10, 3, 0x01F07C1Fu, 0x03E0u, 64, 0x00021005u};

constexpr uint32_t kOpaque = 32;

constexpr uint32_t Spread(uint16_t p, uint32_t shift, uint32_t mask) {
  return (uint32_t(p) | (uint32_t(p) << shift)) & mask;
}

constexpr uint16_t Pack(uint32_t v, uint32_t shift) { return uint16_t(v | (v >> shift)); }

// The new colour s over the pixel d with alpha a (0..32).
constexpr uint16_t BlendPixel(uint16_t s, uint16_t d, uint32_t a, uint32_t shift, uint32_t mask) {
  const uint32_t sd = Spread(d, shift, mask);
  const uint32_t ss = Spread(s, shift, mask);
  return Pack(mask & (sd + (((ss - sd) * a) >> 5)), shift);
}

// The pixel p at brightness n/32 (n 0..32).
constexpr uint16_t ScalePixel(uint16_t p, uint32_t n, uint32_t shift, uint32_t mask) {
  return Pack(mask & ((n * Spread(p, shift, mask)) >> 5), shift);
}

// 8-bit red, green and blue packed into the format.
constexpr uint16_t MakeColor(const PixelFormat& f, uint32_t r, uint32_t g, uint32_t b) {
  return uint16_t((((r >> 3) & 0xFF) << f.redShift) | (((g >> f.greenShift) & 0xFF) << 5) | ((b >> 3) & 0xFF));
}

}  // namespace orvan
