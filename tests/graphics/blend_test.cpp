/*
 * Checks the 16-bit pixel blend and scale functions against slow reference versions that work one
 * channel at a time. Random pixels go through the general functions, which take a shift and mask,
 * and through the row templates fixed to one format; both must match the reference bit for bit. A
 * second test pins the ends of the alpha range and a few known colours.
 */
#include <gtest/gtest.h>

#include <random>

#include "orvan/graphics/blend.h"
#include "orvan/graphics/pixel_rows.h"

using namespace orvan;

namespace {

// Only red's position and green's width differ between 565 and 555; green starts at bit 5 and blue
// at bit 0 in both.
struct Channels {
  int redShift, greenBits;
};

// d + floor((s - d) * a / 32) in each channel.
uint16_t ReferenceBlend(const Channels& f, uint16_t s, uint16_t d, int a) {
  auto mix = [&](int shift, int bits) {
    const int mask = (1 << bits) - 1;
    const int sc = (s >> shift) & mask, dc = (d >> shift) & mask;
    const int diff = (sc - dc) * a;
    // C++ division truncates toward zero, so negative differences need their own branch: -1
    // becomes -((1 + 31) / 32) = -1, where plain division would give 0.
    const int step = diff >= 0 ? diff / 32 : -((-diff + 31) / 32);  // floor
    return (dc + step) << shift;
  };
  return uint16_t(mix(f.redShift, 5) | mix(5, f.greenBits) | mix(0, 5));
}

// floor(c * n / 32) in each channel.
uint16_t ReferenceScale(const Channels& f, uint16_t p, int n) {
  auto dim = [&](int shift, int bits) { return ((((p >> shift) & ((1 << bits) - 1)) * n) / 32) << shift; };
  return uint16_t(dim(f.redShift, 5) | dim(5, f.greenBits) | dim(0, 5));
}

}  // namespace

TEST(Blend, MatchesThePerChannelRuleOverAMillionRandomCases) {
  std::mt19937 random(20261226);
  for (const bool is565 : {true, false}) {
    const PixelFormat& f = is565 ? kRgb565 : kRgb555;
    const Channels channels{f.redShift, is565 ? 6 : 5};
    // 555 leaves bit 15 unused, so the mask keeps random pixels to values the format can hold.
    const uint16_t valid = is565 ? 0xFFFF : 0x7FFF;
    for (int i = 0; i < 1000000; i++) {
      const uint16_t s = uint16_t(random()) & valid, d = uint16_t(random()) & valid;
      // Alpha runs from 0 to 32 inclusive, hence 33 values.
      const int a = int(random() % 33);
      const uint16_t expected = ReferenceBlend(channels, s, d, a);
      const uint16_t blended = BlendPixel(s, d, uint32_t(a), f.blendShift, f.blendMask);
      const uint16_t fast = is565 ? rows::Mix<rows::Fmt565>(s, d, a) : rows::Mix<rows::Fmt555>(s, d, a);
      const uint16_t scaled = ScalePixel(s, uint32_t(a), f.blendShift, f.blendMask);
      const uint16_t dimmed = is565 ? rows::Dim<rows::Fmt565>(s, a) : rows::Dim<rows::Fmt555>(s, a);
      const uint16_t expectedScale = ReferenceScale(channels, s, a);
      if (blended != expected || fast != expected || scaled != expectedScale || dimmed != expectedScale) {
        FAIL() << (is565 ? "565" : "555") << " s=" << s << " d=" << d << " a=" << a << ": blend " << blended << " fast "
               << fast << " expected " << expected << "; scale " << scaled << " fast " << dimmed << " expected "
               << expectedScale;
      }
    }
  }
}

TEST(Blend, EndsAndKnownValues) {
  for (const PixelFormat* f : {&kRgb565, &kRgb555}) {
    const uint16_t valid = f == &kRgb565 ? 0xFFFF : 0x7FFF;
    for (uint32_t p = 0; p <= valid; p += 97) {
      const uint16_t q = uint16_t(valid - p);
      EXPECT_EQ(BlendPixel(uint16_t(p), q, 32, f->blendShift, f->blendMask), p);
      EXPECT_EQ(BlendPixel(uint16_t(p), q, 0, f->blendShift, f->blendMask), q);
      EXPECT_EQ(ScalePixel(uint16_t(p), 32, f->blendShift, f->blendMask), p);
      EXPECT_EQ(ScalePixel(uint16_t(p), 0, f->blendShift, f->blendMask), 0);
    }
  }
  // Halving white rounds down in each channel: red and blue 31 to 15, green 63 to 31, which packs
  // to 0x7BEF.
  EXPECT_EQ(BlendPixel(0xFFFF, 0x0000, 16, 16, 0x07E0F81F), 0x7BEF);
  EXPECT_EQ(MakeColor(kRgb565, 255, 255, 255), 0xFFFF);
  EXPECT_EQ(MakeColor(kRgb555, 255, 255, 255), 0x7FFF);
  EXPECT_EQ(MakeColor(kRgb565, 255, 0, 0), 0xF800);
  EXPECT_EQ(MakeColor(kRgb555, 255, 0, 0), 0x7C00);
  EXPECT_EQ(MakeColor(kRgb565, 0, 255, 0), 0x07E0);
  EXPECT_EQ(MakeColor(kRgb555, 0, 255, 0), 0x03E0);
}
