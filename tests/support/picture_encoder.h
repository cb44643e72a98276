// Fixture pictures made by the tests themselves with libpng and libjpeg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

// A test pattern of straight RGBA pixels: colour gradients, and where
// withAlpha is set, a transparent left half and an opaque right half.
Bytes PatternRgba(uint32_t width, uint32_t height, bool withAlpha);

struct PngOptions {
  enum class Kind { Rgba, Rgb, Grey, GreyAlpha, Palette } kind = Kind::Rgba;
  int bitDepth = 8;        // 16 for Rgba/Rgb/Grey; 1, 2, 4 or 8 for Palette/Grey
  bool interlaced = false;
  bool paletteAlpha = false;  // Palette: a tRNS chunk that makes index 0 transparent
};

// Encodes rgba (width x height straight RGBA) as PNG in the given layout;
// colours are reduced as the layout needs (grey from green, palette from the
// distinct colours, at most 2^bitDepth of them).
Bytes EncodePng(const Bytes& rgba, uint32_t width, uint32_t height, const PngOptions& options = {});

struct JpegOptions {
  enum class Kind { Rgb, Grey, Cmyk } kind = Kind::Rgb;
  int quality = 90;
  bool progressive = false;
};

// Encodes rgba as JPEG (alpha dropped).
Bytes EncodeJpeg(const Bytes& rgba, uint32_t width, uint32_t height, const JpegOptions& options = {});

// A PNG or JPEG header claiming width x height, followed by no pixel data.
Bytes PngHeaderOnly(uint32_t width, uint32_t height);
Bytes JpegHeaderOnly(uint32_t width, uint32_t height);

// The bytes as a string, for test::TempDevice::Write.
inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace fixture
