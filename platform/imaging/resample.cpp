/*
 * Resizes RGBA pictures in two passes, first across and then down, using weights worked out once
 * for each axis. MakeTaps lists which source pixels feed each output column or row. The across
 * pass writes rows of the target width but the source height, and the down pass blends those rows
 * into the output. Opaque pictures go through integer sums, others through floating point with
 * colour multiplied by alpha between the passes.
 */
#include "platform/imaging/resample.h"

#include <algorithm>
#include <new>
#include <vector>

namespace plat::imaging {
namespace {

// Weights in fixed point for opaque pictures: each output's weights sum to
// exactly this.
constexpr int32_t kOne = 1 << 14;

// The source pixels that make up each output pixel along one axis: output i
// takes count[i] pixels from first[i], with the weights from offset[i].
struct AxisTaps {
  // The first three have one entry for each output pixel. The weights of all outputs lie end to
  // end, so offset[i] + k finds the same tap in both weights and fixed.
  std::vector<uint32_t> first, count, offset;
  std::vector<float> weights;  // each output's sum to 1
  std::vector<int32_t> fixed;  // the same in fixed point, each output's sum to kOne
};

// Shrinking 5 pixels to 2 gives a scale of 2.5. Output 0 covers [0, 2.5) and takes pixels 0, 1 and
// 2 with weights 0.4, 0.4 and 0.2; output 1 covers [2.5, 5) and takes pixels 2, 3 and 4 with 0.2,
// 0.4 and 0.4. Pixel 2 is shared by both. Both sizes must be above 0.
AxisTaps MakeTaps(uint32_t sourceSize, uint32_t targetSize) {
  AxisTaps taps;
  taps.first.resize(targetSize);
  taps.count.resize(targetSize);
  taps.offset.resize(targetSize);
  const double scale = double(sourceSize) / double(targetSize);
  for (uint32_t i = 0; i < targetSize; ++i) {
    taps.offset[i] = uint32_t(taps.weights.size());
    if (scale >= 1.0) {
      // Area average over [i * scale, (i + 1) * scale).
      const double begin = i * scale;
      // The limit keeps rounding in the product from putting the end beyond the last source pixel.
      const double end = std::min(double(sourceSize), (i + 1) * scale);
      taps.first[i] = static_cast<uint32_t>(begin);
      for (uint32_t j = taps.first[i]; j < sourceSize && double(j) < end; ++j) {
        const double covered = std::min(end, double(j) + 1) - std::max(begin, double(j));
        taps.weights.push_back(static_cast<float>(covered / scale));
      }
    } else {
      // Linear between the two nearest source centres, edges held.
      const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
      taps.first[i] = static_cast<uint32_t>(centre);
      const float fraction = static_cast<float>(centre - taps.first[i]);
      taps.weights.push_back(1.0f - fraction);
      // The last source pixel has no right neighbour. The clamp makes the fraction 0 there, so the
      // single weight is 1.
      if (taps.first[i] + 1 < sourceSize) taps.weights.push_back(fraction);
    }
    taps.count[i] = uint32_t(taps.weights.size()) - taps.offset[i];
    // Fixed point, the rounding remainder given to the heaviest weight.
    int32_t sum = 0;
    size_t heaviest = taps.offset[i];
    for (size_t k = taps.offset[i]; k < taps.weights.size(); ++k) {
      taps.fixed.push_back(int32_t(taps.weights[k] * kOne + 0.5f));
      sum += taps.fixed.back();
      if (taps.weights[k] > taps.weights[heaviest]) heaviest = k;
    }
    // Three equal weights of 1/3 each round to 5461 and sum to 16383; the missing 1 goes to the
    // first of them. Without this a flat area could change its value slightly when resized.
    taps.fixed[heaviest] += kOne - sum;
  }
  return taps;
}

// The clamp comes before the cast because converting a float outside the range of uint8_t is
// undefined.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Looks at pixels and not at the file's format, so a PNG with every alpha at 255 also takes the
// integer path.
bool Opaque(const RgbaPixels& p) {
  for (size_t i = 3; i < p.bytes.size(); i += 4)
    if (p.bytes[i] != 255) return false;
  return true;
}

// Opaque pictures (every JPEG): integer sums, no weighting by alpha. The
// rows in between keep 8 bits below the point.
void ResampleOpaque(const RgbaPixels& source, const AxisTaps& across, const AxisTaps& down, uint32_t width,
                    uint32_t height, std::vector<uint16_t>& rows, uint8_t* out) {
  const uint32_t sw = source.width;
  for (uint32_t y = 0; y < source.height; ++y) {
    const uint8_t* in = source.bytes.data() + size_t{y} * sw * 4;
    uint16_t* row = rows.data() + size_t{y} * width * 3;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = in + size_t{across.first[x]} * 4;
      const int32_t* w = across.fixed.data() + across.offset[x];
      uint32_t r = 0, g = 0, b = 0;
      for (uint32_t k = 0; k < across.count[x]; ++k, p += 4) {
        r += uint32_t(w[k]) * p[0];
        g += uint32_t(w[k]) * p[1];
        b += uint32_t(w[k]) * p[2];
      }
      // Drops 6 of the 14 fraction bits, rounding by half a step (32). The largest sum, 255 *
      // 16384, becomes 65280, which still fits 16 bits.
      row[x * 3 + 0] = uint16_t((r + 32) >> 6);
      row[x * 3 + 1] = uint16_t((g + 32) >> 6);
      row[x * 3 + 2] = uint16_t((b + 32) >> 6);
    }
  }
  std::vector<uint32_t> sums(size_t{width} * 3);
  for (uint32_t y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int32_t* w = down.fixed.data() + down.offset[y];
    for (uint32_t k = 0; k < down.count[y]; ++k) {
      const uint16_t* row = rows.data() + (size_t{down.first[y]} + k) * width * 3;
      // Adds a whole row at a time, which reads memory in order. The 8 kept bits and 14 weight
      // bits make 22: full white reaches 65280 * 16384 = 1069547520, within 32 bits, and the shift
      // by 22 below brings it back to 255.
      for (size_t i = 0; i < sums.size(); ++i) sums[i] += uint32_t(w[k]) * row[i];
    }
    uint8_t* o = out + size_t{y} * width * 4;
    for (uint32_t x = 0; x < width; ++x, o += 4) {
      for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::min<uint32_t>((sums[x * 3 + c] + (1u << 21)) >> 22, 255));
      o[3] = 255;
    }
  }
}

// Pictures with alpha: colour weighted by alpha, in floating point.
void ResampleWithAlpha(const RgbaPixels& source, const AxisTaps& across, const AxisTaps& down, uint32_t width,
                       uint32_t height, std::vector<float>& rows, uint8_t* out) {
  const uint32_t sw = source.width;
  for (uint32_t y = 0; y < source.height; ++y) {
    const uint8_t* in = source.bytes.data() + size_t{y} * sw * 4;
    float* row = rows.data() + size_t{y} * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = in + size_t{across.first[x]} * 4;
      const float* w = across.weights.data() + across.offset[x];
      float r = 0, g = 0, b = 0, a = 0;
      for (uint32_t k = 0; k < across.count[x]; ++k, p += 4) {
        // Mixing opaque red and fully transparent green half and half gives r = 32512.5, g = 0 and
        // a = 127.5. Dividing by a at the end returns red to 255, with alpha rounded to 128.
        const float wa = w[k] * p[3];
        r += wa * p[0];
        g += wa * p[1];
        b += wa * p[2];
        a += wa;
      }
      row[x * 4 + 0] = r;
      row[x * 4 + 1] = g;
      row[x * 4 + 2] = b;
      row[x * 4 + 3] = a;
    }
  }
  for (uint32_t y = 0; y < height; ++y) {
    const float* w = down.weights.data() + down.offset[y];
    uint8_t* o = out + size_t{y} * width * 4;
    for (uint32_t x = 0; x < width; ++x, o += 4) {
      float r = 0, g = 0, b = 0, a = 0;
      for (uint32_t k = 0; k < down.count[y]; ++k) {
        // These rows already hold colour times alpha, so this pass applies only the axis weights.
        const float* p = rows.data() + ((size_t{down.first[y]} + k) * width + x) * 4;
        r += w[k] * p[0];
        g += w[k] * p[1];
        b += w[k] * p[2];
        a += w[k] * p[3];
      }
      // With no alpha there is nothing to divide by, so the pixel becomes transparent black.
      if (a > 0) {
        o[0] = ToByte(r / a);
        o[1] = ToByte(g / a);
        o[2] = ToByte(b / a);
      } else {
        o[0] = o[1] = o[2] = 0;
      }
      o[3] = ToByte(a);
    }
  }
}

}  // namespace

bool ResampleRgba(const RgbaPixels& source, uint32_t width, uint32_t height, RgbaPixels* out) {
  *out = RgbaPixels{};
  if (width == 0 || height == 0 || source.width == 0 || source.height == 0) return false;
  if (width == source.width && height == source.height) {
    try {
      *out = source;
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  const bool opaque = Opaque(source);
  RgbaPixels result;
  std::vector<uint16_t> opaqueRows;
  std::vector<float> alphaRows;
  try {
    result.bytes.resize(size_t{width} * height * 4);
    if (opaque) {
      // The rows between the passes have the target width and the source height: 400x300 shrunk to
      // 100x75 needs 100 * 300 * 3 values here. Only the buffer for the chosen path is allocated.
      opaqueRows.resize(size_t{width} * source.height * 3);
    } else {
      alphaRows.resize(size_t{width} * source.height * 4);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  const AxisTaps across = MakeTaps(source.width, width);
  const AxisTaps down = MakeTaps(source.height, height);
  if (opaque) {
    ResampleOpaque(source, across, down, width, height, opaqueRows, result.bytes.data());
  } else {
    ResampleWithAlpha(source, across, down, width, height, alphaRows, result.bytes.data());
  }
  result.width = width;
  result.height = height;
  *out = std::move(result);
  return true;
}

}  // namespace plat::imaging
