#include "tools/orvan-skin/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/imaging/png_handles.h"

namespace skin {

Rgba Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint Solid(Rgba colour) {
  return [colour](double, double) { return colour; };
}

Paint VerticalGradient(Rgba top, Rgba bottom, double y0, double y1) {
  return [=](double, double y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}

// A 200 x 200 picture at scale 1 becomes 400 x 400 pixels, so 1600 x 1600 sub-samples of four
// floats. The members are initialised in the order they are declared, which lets samples_ use
// width_ and height_. All zeros is a fully transparent canvas.
Canvas::Canvas(double width, double height, int scale)
    : width_(int(std::lround(width * (1 << scale)))), height_(int(std::lround(height * (1 << scale)))),
      k_(double(1 << scale)), samples_(size_t(width_) * height_ * kSub * kSub * 4, 0.0f) {}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  const int sw = width_ * kSub, sh = height_ * kSub;
  const double unit = k_ * kSub;  // sub-samples per design unit
  // The box is widened by one sub-sample on each side against rounding, then clipped to the
  // canvas. The extra ones cost only a test, but a shape whose box is too small would be cut off.
  const int ix0 = std::max(0, int(std::floor(shape.x0 * unit)) - 1);
  const int iy0 = std::max(0, int(std::floor(shape.y0 * unit)) - 1);
  const int ix1 = std::min(sw, int(std::ceil(shape.x1 * unit)) + 1);
  const int iy1 = std::min(sh, int(std::ceil(shape.y1 * unit)) + 1);
  for (int j = iy0; j < iy1; ++j) {
    // Testing centres keeps whole-unit edges crisp: at scale 0 the unit is 4, so a box from 1 to 2
    // takes exactly the rows with centres 1.125 to 1.875.
    const double y = (j + 0.5) / unit;
    for (int i = ix0; i < ix1; ++i) {
      const double x = (i + 0.5) / unit;
      if (!shape.inside(x, y)) continue;
      const Rgba c = paint(x, y);
      float* s = &samples_[(size_t(j) * sw + i) * 4];
      const float a = float(std::clamp(c.a, 0.0, 1.0));
      // Source-over blending: the paint is straight, so it is multiplied by its alpha here, while
      // the stored value is already premultiplied.
      s[0] = float(c.r) * a + s[0] * (1 - a);
      s[1] = float(c.g) * a + s[1] * (1 - a);
      s[2] = float(c.b) * a + s[2] * (1 - a);
      s[3] = a + s[3] * (1 - a);
    }
  }
}

void Canvas::FillSoft(const std::function<Rgba(double, double)>& paint) {
  const int sw = width_ * kSub;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba c = paint((x + 0.5) / k_, (y + 0.5) / k_);
      const float a = float(std::clamp(c.a, 0.0, 1.0));
      // The single colour goes to all sub-samples of the pixel, so a later Fill can still blend
      // with each of them separately.
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          float* s = &samples_[(size_t(y * kSub + j) * sw + x * kSub + i) * 4];
          s[0] = float(c.r) * a + s[0] * (1 - a);
          s[1] = float(c.g) * a + s[1] * (1 - a);
          s[2] = float(c.b) * a + s[2] * (1 - a);
          s[3] = a + s[3] * (1 - a);
        }
    }
}

std::vector<uint8_t> Canvas::Pixels() const {
  std::vector<uint8_t> out(size_t(width_) * height_ * 4);
  const int sw = width_ * kSub;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const float* s = &samples_[(size_t(y * kSub + j) * sw + x * kSub + i) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += s[c];
        }
      const double n = kSub * kSub;
      const double a = sum[3] / n;
      uint8_t* o = &out[(size_t(y) * width_ + x) * 4];
      // Dividing by the mean alpha undoes the premultiplying, so empty sub-samples do not darken
      // an edge. With 8 of 16 sub-samples opaque white, the mean is 0.5 for colour and alpha,
      // giving colour 255 and alpha 128. A fully transparent pixel gets colour 0.
      for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::lround(a > 0 ? std::clamp(sum[c] / n / a, 0.0, 1.0) * 255 : 0));
      o[3] = uint8_t(std::lround(a * 255));
    }
  return out;
}

void DitherToScreenLevels(std::vector<uint8_t>& rgba, int width) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (size_t i = 0; i * 4 < rgba.size(); ++i) {
    const int x = int(i % size_t(width)), y = int(i / size_t(width));
    // The threshold runs from 0.5/16 to 15.5/16 and is added before truncation, so a value rounds
    // up in a share of the cells that matches its fraction. Red 100 is level 12.16 of 31: 3 cells
    // of 16 give 13 and the rest 12.
    const double t = (kBayer[y & 3][x & 3] + 0.5) / 16;
    for (int c = 0; c < 3; ++c) {
      const int bits = c == 1 ? 6 : 5, levels = (1 << bits) - 1;
      const int q = std::clamp(int(rgba[i * 4 + c] / 255.0 * levels + t), 0, levels);
      // Repeating the top bits in the low ones spreads the levels over the full byte: 12 becomes
      // 99, 13 becomes 107 and 31 becomes 255. Alpha is left alone.
      rgba[i * 4 + c] = uint8_t(bits == 5 ? (q << 3) | (q >> 2) : (q << 2) | (q >> 4));
    }
  }
}

std::string WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool opaque) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot create " + path;
  std::string problem;
  std::vector<uint8_t> row(size_t(width) * 4);  // made before libpng may jump back
  {
    plat::PngWriteHandle handle = plat::CreatePngWrite();
    if (!handle || setjmp(png_jmpbuf(handle->png))) {
      problem = "libpng failed writing " + path;
    } else {
      png_init_io(handle->png, file);
      png_set_IHDR(handle->png, handle->info, png_uint_32(width), png_uint_32(height), 8,
                   opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(handle->png, handle->info);
      for (int y = 0; y < height; ++y) {
        const uint8_t* from = &rgba[size_t(y) * width * 4];
        if (opaque) {
          for (int x = 0; x < width; ++x) std::copy_n(from + x * 4, 3, &row[size_t(x) * 3]);
        } else {
          std::copy_n(from, size_t(width) * 4, row.data());
        }
        png_write_row(handle->png, row.data());
      }
      png_write_end(handle->png, handle->info);
    }
  }
  if (std::fclose(file) != 0 && problem.empty()) problem = "cannot write " + path;
  return problem;
}

}  // namespace skin
