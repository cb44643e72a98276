// Writes the seed corpus of the picture decoder into the folder given: one
// small picture of each layout the decoders handle, and the damaged files
// that once needed care.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/picture_encoder.h"

namespace {

// The temporary stream closes at the end of the statement, so the file is complete when Save
// returns.
void Save(const std::string& folder, const std::string& name, const fixture::Bytes& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using fixture::PngOptions;
  using fixture::JpegOptions;
  const std::string folder = argv[1];
  // Neither 9 nor 7 is a multiple of 8, so the JPEG files end in partly used blocks.
  const fixture::Bytes rgba = fixture::PatternRgba(9, 7, true);
  fixture::Bytes few = rgba;  // four colours, for the palette layouts
  // i / 4 is the pixel number, and its remainder by 4 picks grey 0, 80, 160 or 240. Pixel 5 gives
  // 1, so grey 80 and opaque; remainder 0 is the one transparent colour.
  for (size_t i = 0; i < few.size(); i += 4) {
    few[i] = few[i + 1] = few[i + 2] = uint8_t((i / 4 % 4) * 80);
    few[i + 3] = i / 4 % 4 == 0 ? 0 : 255;
  }
  Save(folder, "rgba8.png", fixture::EncodePng(rgba, 9, 7));
  Save(folder, "rgb16_interlaced.png", fixture::EncodePng(rgba, 9, 7, {PngOptions::Kind::Rgb, 16, true, false}));
  Save(folder, "grey_alpha.png", fixture::EncodePng(rgba, 9, 7, {PngOptions::Kind::GreyAlpha, 8, false, false}));
  // Four colours just fit a 2-bit index, which is why this file uses few and not rgba.
  Save(folder, "palette2_trns.png", fixture::EncodePng(few, 9, 7, {PngOptions::Kind::Palette, 2, false, true}));
  Save(folder, "baseline.jpg", fixture::EncodeJpeg(rgba, 9, 7, {JpegOptions::Kind::Rgb, 50, false}));
  Save(folder, "progressive.jpg", fixture::EncodeJpeg(rgba, 9, 7, {JpegOptions::Kind::Rgb, 50, true}));
  Save(folder, "grey.jpg", fixture::EncodeJpeg(rgba, 9, 7, {JpegOptions::Kind::Grey, 50, false}));
  Save(folder, "cmyk.jpg", fixture::EncodeJpeg(rgba, 9, 7, {JpegOptions::Kind::Cmyk, 50, false}));
  // The headers promise 67,108,864 pixels with no image data behind them, so a reader must judge
  // the size before it allocates.
  Save(folder, "png_huge_header", fixture::PngHeaderOnly(8192, 8192));
  Save(folder, "jpeg_huge_header", fixture::JpegHeaderOnly(8192, 8192));
  Save(folder, "png_zero_width", fixture::PngHeaderOnly(0, 7));
  Save(folder, "jpeg_zero_height", fixture::JpegHeaderOnly(9, 0));
  return 0;
}
