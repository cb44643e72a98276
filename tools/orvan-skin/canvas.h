// A supersampled RGBA canvas for drawing the skin. Shapes are given in
// design units (pixels of the 240 x 320 screen); the canvas multiplies them
// by its scale and tests every sub-sample against them, so edges come out
// smooth and, where they lie on whole design units, crisp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skin {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // straight, 0..1
};
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);

// A region of the plane: a point test and the box it lies within.
struct Shape {
  std::function<bool(double, double)> inside;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where a paint gives the colour of a point.
using Paint = std::function<Rgba(double, double)>;
Paint Solid(Rgba colour);
// From top at y0 to bottom at y1, held beyond them.
Paint VerticalGradient(Rgba top, Rgba bottom, double y0, double y1);

class Canvas {
 public:
  // width x height design units at 2^scale output pixels each.
  Canvas(double width, double height, int scale);
  int Width() const { return width_; }
  int Height() const { return height_; }
  double Scale() const { return k_; }

  // Paints the shape over what is there.
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Rgba colour) { Fill(shape, Solid(colour)); }
  // Every pixel by a function of its centre (soft glows), no sub-samples.
  void FillSoft(const std::function<Rgba(double, double)>& paint);

  // Straight 8-bit RGBA, averaged from the sub-samples.
  std::vector<uint8_t> Pixels() const;

 private:
  int width_, height_;
  double k_;
  static constexpr int kSub = 4;  // sub-samples per pixel on each axis
  std::vector<float> samples_;    // premultiplied RGBA per sub-sample
};

// Rounds the colours to the 16-bit screen's levels (5 bits of red and blue,
// 6 of green) with an ordered dither, so a gradient shows no bands once the
// player drops the low bits.
void DitherToScreenLevels(std::vector<uint8_t>& rgba, int width);

// Writes 8-bit RGBA (or RGB when opaque is set) as a PNG. "" or the reason.
std::string WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool opaque);

}  // namespace skin
