#include "platform/imaging/resample.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace plat::imaging {
namespace {

// The source pixels that make up one output pixel along one axis.
struct Taps {
  uint32_t first = 0;
  std::vector<float> weights;  // for first, first + 1, ...; they sum to 1
};

std::vector<Taps> AxisTaps(uint32_t sourceSize, uint32_t targetSize) {
  std::vector<Taps> taps(targetSize);
  const double scale = double(sourceSize) / double(targetSize);
  for (uint32_t i = 0; i < targetSize; ++i) {
    Taps& t = taps[i];
    if (scale >= 1.0) {
      // Area average over [i * scale, (i + 1) * scale).
      const double begin = i * scale;
      const double end = std::min(double(sourceSize), (i + 1) * scale);
      t.first = static_cast<uint32_t>(begin);
      for (uint32_t j = t.first; j < sourceSize && double(j) < end; ++j) {
        const double covered = std::min(end, double(j) + 1) - std::max(begin, double(j));
        t.weights.push_back(static_cast<float>(covered / scale));
      }
    } else {
      // Linear between the two nearest source centres, edges held.
      const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
      t.first = static_cast<uint32_t>(centre);
      const float fraction = static_cast<float>(centre - t.first);
      t.weights.push_back(1.0f - fraction);
      if (t.first + 1 < sourceSize) t.weights.push_back(fraction);
    }
  }
  return taps;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

bool Opaque(const RgbaPixels& p) {
  for (size_t i = 3; i < p.bytes.size(); i += 4)
    if (p.bytes[i] != 255) return false;
  return true;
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
  const uint32_t sw = source.width;
  const uint32_t sh = source.height;
  std::vector<float> rows;  // width x source height, premultiplied, 4 floats a pixel
  RgbaPixels result;
  try {
    rows.resize(size_t{width} * sh * 4);
    result.bytes.resize(size_t{width} * height * 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::vector<Taps> across = AxisTaps(sw, width);
  const std::vector<Taps> down = AxisTaps(sh, height);
  // Opaque pictures (every JPEG) need no weighting by alpha.
  const bool opaque = Opaque(source);

  for (uint32_t y = 0; y < sh; ++y) {
    const uint8_t* in = source.bytes.data() + size_t{y} * sw * 4;
    float* row = rows.data() + size_t{y} * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      const Taps& t = across[x];
      float r = 0, g = 0, b = 0, a = 0;
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const uint8_t* p = in + (size_t{t.first} + k) * 4;
        const float wa = opaque ? t.weights[k] * 255.0f : t.weights[k] * p[3];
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
    const Taps& t = down[y];
    uint8_t* outRow = result.bytes.data() + size_t{y} * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* p = rows.data() + ((size_t{t.first} + k) * width + x) * 4;
        const float w = t.weights[k];
        r += w * p[0];
        g += w * p[1];
        b += w * p[2];
        a += w * p[3];
      }
      uint8_t* o = outRow + x * 4;
      if (opaque) {
        o[0] = ToByte(r / 255.0f);
        o[1] = ToByte(g / 255.0f);
        o[2] = ToByte(b / 255.0f);
        o[3] = 255;
      } else if (a > 0) {
        o[0] = ToByte(r / a);
        o[1] = ToByte(g / a);
        o[2] = ToByte(b / a);
      } else {
        o[0] = o[1] = o[2] = 0;
      }
      o[3] = ToByte(a);
    }
  }
  result.width = width;
  result.height = height;
  *out = std::move(result);
  return true;
}

}  // namespace plat::imaging
