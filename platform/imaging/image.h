// Pictures opened by their content and decoded to straight RGBA.
//
// The imaging service of the phone: a picture file (PNG or JPEG, told apart
// by its first bytes, never by its name) is opened into an Image, which
// reports its size and whether it carries alpha, and decodes at exactly the
// size asked for. Large pictures are never decoded whole when a small one is
// wanted: JPEG lets the library scale while decoding, then both formats are
// averaged down to the exact size.
//
// Every call works on its own state, so any number of threads may open and
// decode pictures at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/ustring.h"

namespace plat {

// Pictures larger than this on either side are refused before any pixel
// memory is taken.
inline constexpr uint32_t kMaxPictureSide = 8192;
// Picture files larger than this are refused unread.
inline constexpr uint64_t kMaxPictureFileBytes = 64ull << 20;

enum class ImageFormat { Png, Jpeg };

// Pixel format identifier bits as the imaging service reports them.
inline constexpr uint32_t kPixelFormatAlpha = 0x00040000;
inline constexpr uint32_t kPixelFormat24bppRgb = 0x00021808;
inline constexpr uint32_t kPixelFormat32bppArgb = 0x0026200A;

struct ImageInfo {
  ImageFormat format = ImageFormat::Png;
  uint32_t width = 0;
  uint32_t height = 0;
  bool hasAlpha = false;      // the file can carry transparency (PNG alpha or tRNS)
  uint32_t pixelFormat = 0;   // kPixelFormat32bppArgb with alpha, else kPixelFormat24bppRgb
};

// An opened picture: its bytes and what its header said. A thumbnail is the
// same bytes with a smaller natural size.
struct Image {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  ImageInfo info;
};

// Straight (not premultiplied) RGBA, four bytes a pixel, rows top to bottom.
struct RgbaPixels {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> bytes;
};

// Tells the format from the first bytes: the PNG signature or the JPEG
// start-of-image marker. False for anything else.
bool SniffImageFormat(const uint8_t* data, size_t size, ImageFormat* format);

// Opens a picture held in memory (the bytes are copied). False, with image
// untouched, when the bytes are neither PNG nor JPEG, the header is damaged,
// or a side is 0 or larger than kMaxPictureSide.
bool OpenImageMemory(const uint8_t* data, size_t size, Image* image);
// Opens a picture file of the device file system; false as above or when
// the file cannot be read or is larger than kMaxPictureFileBytes.
bool OpenImageFile(U16View path, Image* image);

// The same picture with a natural size of width x height (both > 0 and no
// larger than kMaxPictureSide); false otherwise.
bool ImageThumbnail(const Image& image, uint32_t width, uint32_t height, Image* thumbnail);

// Decodes at exactly width x height (each 1..kMaxPictureSide; the natural
// size is image.info's). False when the data is truncated or corrupt or
// memory runs out; out is then empty.
bool DecodeImage(const Image& image, uint32_t width, uint32_t height, RgbaPixels* out);

int FuzzPictureDecode(const uint8_t* data, size_t size);

}  // namespace plat
