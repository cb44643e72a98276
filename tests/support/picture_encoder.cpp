/*
 * Makes test pictures in memory. PatternRgba produces straight RGBA, four bytes a pixel, and the
 * PNG and JPEG encoders turn such a buffer into a file image through libpng and libjpeg. The
 * header-only builders make files that claim any size without holding its pixels: the PNG one
 * writes its chunks and checksums by hand, while the JPEG one encodes a small pattern, patches the
 * size and cuts off the picture data. No state is kept between calls.
 */
#include "support/picture_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace fixture {
namespace {

// libpng hands over its output piece by piece; the io pointer is EncodePng's own result buffer, so
// the pieces add up there in file order.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Fixtures are always valid pictures; a libpng error here is a broken test.
[[noreturn]] void PngFail(png_structp, png_const_charp message) {
  // libpng requires that an error handler does not return; ending the process here is why
  // EncodePng needs no setjmp.
  std::fprintf(stderr, "fixture PNG: %s\n", message);
  std::abort();
}

uint8_t Grey(const uint8_t* p) { return p[1]; }

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only then, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

}  // namespace

Bytes PatternRgba(uint32_t width, uint32_t height, bool withAlpha) {
  // Widening width first keeps the product from wrapping at 32 bits.
  Bytes rgba(size_t{width} * height * 4);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t{y} * width + x) * 4];
      // Dividing by width - 1 lets the last column reach 255: at width 16, x = 5 gives 85 and x =
      // 15 gives 255. A width of 1 divides by 1 instead of 0.
      p[0] = uint8_t(x * 255 / (width > 1 ? width - 1 : 1));
      p[1] = uint8_t(y * 255 / (height > 1 ? height - 1 : 1));
      // Squares of 8 by 8 pixels alternate: (8, 0) sums to 1 and gives 200, (8, 8) sums to 2 and
      // gives 40.
      p[2] = uint8_t(((x / 8 + y / 8) & 1) ? 200 : 40);
      // With an odd width the middle column is opaque: at width 5, columns 0 and 1 are
      // transparent.
      p[3] = withAlpha ? (x < width / 2 ? 0 : 255) : 255;
    }
  return rgba;
}

// Packs every row before writing anything, because the palette is complete only after the last
// pixel and its chunk must come before the image data. The buffer must hold width * height * 4
// bytes.
Bytes EncodePng(const Bytes& rgba, uint32_t width, uint32_t height, const PngOptions& options) {
  using Kind = PngOptions::Kind;
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToBytes, nullptr);
  const int depth = options.bitDepth;
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  switch (options.kind) {
    case Kind::Rgba: colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    case Kind::Rgb: colourType = PNG_COLOR_TYPE_RGB; break;
    case Kind::Grey: colourType = PNG_COLOR_TYPE_GRAY; break;
    case Kind::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case Kind::Palette: colourType = PNG_COLOR_TYPE_PALETTE; break;
  }
  png_set_IHDR(png, info, width, height, depth, colourType,
               options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);

  // Samples as bytes or 16-bit big-endian words, one row at a time.
  std::vector<Bytes> rows(height);
  // Maps a packed RGBA value to its index, numbered in order of first appearance. Alpha is part of
  // the key, so one colour with two alphas takes two entries.
  std::map<uint32_t, uint8_t> palette;
  const int maxLevel = (1 << depth) - 1;
  for (uint32_t y = 0; y < height; ++y) {
    std::vector<unsigned> samples;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(size_t{y} * width + x) * 4];
      if (options.kind == Kind::Palette) {
        const uint32_t key = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        auto found = palette.find(key);
        if (found == palette.end()) {
          // Checked before inserting: at depth 1 maxLevel is 1, so two colours fit and the third,
          // finding a size of 2, throws.
          if (palette.size() > size_t(maxLevel)) throw std::runtime_error("too many colours for the palette");
          // The size is read before the insertion, so the first colour gets index 0.
          found = palette.emplace(key, uint8_t(palette.size())).first;
        }
        samples.push_back(found->second);
        continue;
      }
      const unsigned rgbaSamples[4] = {p[0], p[1], p[2], p[3]};
      // At 16 bits, 257 repeats the byte, so 255 becomes 65535. Lower depths round down: at depth
      // 4, 128 becomes 7; at depth 1 only 255 becomes 1.
      auto scaled = [&](unsigned v) { return depth == 16 ? v * 257 : v * unsigned(maxLevel) / 255; };
      switch (options.kind) {
        case Kind::Rgba: for (unsigned v : rgbaSamples) samples.push_back(scaled(v)); break;
        case Kind::Rgb: for (int c = 0; c < 3; ++c) samples.push_back(scaled(rgbaSamples[c])); break;
        case Kind::Grey: samples.push_back(scaled(Grey(p))); break;
        case Kind::GreyAlpha: samples.push_back(scaled(Grey(p))); samples.push_back(scaled(p[3])); break;
        case Kind::Palette: break;
      }
    }
    Bytes& row = rows[y];
    if (depth == 16) {
      for (unsigned v : samples) { row.push_back(uint8_t(v >> 8)); row.push_back(uint8_t(v)); }
    } else {
      const size_t bits = samples.size() * size_t(depth);
      // Rounds up to whole bytes, so ten 1-bit samples take two. The zero fill matters because
      // samples are ORed in.
      row.assign((bits + 7) / 8, 0);
      for (size_t i = 0; i < samples.size(); ++i) {
        const size_t bit = i * size_t(depth);
        // The leftmost sample takes the highest bits: at depth 2, sample 1 starts at bit 2 and is
        // shifted left by 4, and sample 4 opens the next byte with a shift of 6.
        row[bit / 8] |= uint8_t(samples[i] << (8 - depth - bit % 8));
      }
    }
  }
  if (options.kind == Kind::Palette) {
    std::vector<png_color> colours(palette.size());
    std::vector<png_byte> alphas(palette.size(), 255);
    // The map runs in key order, not index order, so each entry is placed by its index.
    for (const auto& [key, index] : palette) {
      colours[index] = png_color{png_byte(key >> 24), png_byte(key >> 16), png_byte(key >> 8)};
      alphas[index] = png_byte(key);
    }
    png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (options.paletteAlpha) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  }
  std::vector<png_bytep> pointers(height);
  for (uint32_t y = 0; y < height; ++y) pointers[y] = rows[y].data();
  png_set_rows(png, info, pointers.data());
  // The rows already have the file's bit packing and byte order, hence no transform. The row and
  // pointer vectors must live until this call returns.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes EncodeJpeg(const Bytes& rgba, uint32_t width, uint32_t height, const JpegOptions& options) {
  using Kind = JpegOptions::Kind;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  // The standard handler exits the process on a fatal error, so no return path is needed here
  // either.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // Starting from null and zero makes libjpeg allocate the buffer itself and leaves freeing it to
  // the caller.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = options.kind == Kind::Grey ? 1 : options.kind == Kind::Cmyk ? 4 : 3;
  cinfo.in_color_space = options.kind == Kind::Grey ? JCS_GRAYSCALE : options.kind == Kind::Cmyk ? JCS_CMYK : JCS_RGB;
  // The defaults depend on the input colour space, so that is set before, and quality and
  // progression after, or they would be overwritten.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, options.quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&cinfo);
  // An Adobe marker marks the CMYK samples as inverted, as Adobe writes them.
  if (options.kind == Kind::Cmyk) cinfo.write_Adobe_marker = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  // Four bytes a pixel is the widest layout; the others use only the front of the row.
  Bytes row(size_t{width} * 4);
  while (cinfo.next_scanline < height) {
    const uint8_t* in = &rgba[size_t{cinfo.next_scanline} * width * 4];
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = in + x * 4;
      switch (options.kind) {
        case Kind::Rgb: for (int c = 0; c < 3; ++c) row[x * 3 + c] = p[c]; break;
        case Kind::Grey: row[x] = Grey(p); break;
        case Kind::Cmyk:
          // No black ink: inverted C, M, Y are the R, G, B values themselves.
          for (int c = 0; c < 3; ++c) row[x * 4 + c] = p[c];
          row[x * 4 + 3] = 255;
          break;
      }
    }
    JSAMPROW pointer = row.data();
    // This call advances next_scanline, which drives the loop.
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes PngHeaderOnly(uint32_t width, uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // Length, type, 13 data bytes from offset 8 and the checksum at offset 21. Bytes 18 to 20 stay
  // zero: compression, filter and no interlacing.
  uint8_t chunk[4 + 4 + 13 + 4] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  PutBig32(chunk + 8, width);
  PutBig32(chunk + 12, height);
  chunk[16] = 8;  // bit depth
  chunk[17] = 6;  // RGBA
  // A chunk's checksum covers its type and data but not its length.
  PutBig32(chunk + 21, Crc32(chunk + 4, 4 + 13));
  out.insert(out.end(), std::begin(chunk), std::end(chunk));
  // An empty IDAT, so a reader gets past the header and then runs dry.
  uint8_t data[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
  PutBig32(data + 8, Crc32(data + 4, 4));
  out.insert(out.end(), std::begin(data), std::end(data));
  return out;
}

Bytes JpegHeaderOnly(uint32_t width, uint32_t height) {
  Bytes jpeg = EncodeJpeg(PatternRgba(16, 16, false), 16, 16);
  // Starts behind the two-byte start marker; the bound keeps the patched bytes, up to i + 8,
  // inside the buffer.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    // The baseline frame header: marker, length and precision take five bytes, then come height
    // and width, 16 bits each, so sizes above 65535 lose their high bits. The default options are
    // not progressive, which is why this marker is the one to find.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = uint8_t(height >> 8);
      jpeg[i + 6] = uint8_t(height);
      jpeg[i + 7] = uint8_t(width >> 8);
      jpeg[i + 8] = uint8_t(width);
    }
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
      // The length counts its own two bytes but not the marker, so the cut falls right where the
      // compressed data would begin.
      const size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
      jpeg.resize(i + 2 + length);
      break;
    }
  }
  return jpeg;
}

}  // namespace fixture
