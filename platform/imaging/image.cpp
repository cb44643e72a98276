/*
 * Recognizes a picture by its first bytes, reads its header and keeps a copy of the encoded bytes;
 * pixels are produced only when a decode is asked for. Images and their thumbnails share those
 * bytes, which are never changed, and differ only in the size they report. Each decode starts
 * again from the bytes and resamples when the decoder's size is not the one asked for.
 */
#include "platform/imaging/image.h"

#include <cstring>
#include <new>

#include "platform/fs/fs.h"
#include "platform/imaging/decoders.h"
#include "platform/imaging/resample.h"

namespace plat {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool SizeOk(uint32_t width, uint32_t height) { return imaging::RgbaByteCount(width, height) != 0; }

bool ReadHeader(ImageFormat format, const uint8_t* data, size_t size, ImageInfo* info) {
  return format == ImageFormat::Png ? imaging::ReadPngHeader(data, size, info)
                                    : imaging::ReadJpegHeader(data, size, info);
}

}  // namespace

bool SniffImageFormat(const uint8_t* data, size_t size, ImageFormat* format) {
  if (data == nullptr) return false;
  if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
    *format = ImageFormat::Png;
    return true;
  }
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    *format = ImageFormat::Jpeg;
    return true;
  }
  return false;
}

bool OpenImageMemory(const uint8_t* data, size_t size, Image* image) {
  ImageFormat format;
  ImageInfo info;
  // The order matters: format has no value until the sniff succeeds, and the header reader is
  // chosen by it.
  if (!SniffImageFormat(data, size, &format) || !ReadHeader(format, data, size, &info)) return false;
  try {
    image->bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set only after the copy has succeeded, so every failure leaves the caller's image as it was.
  image->info = info;
  return true;
}

bool OpenImageFile(U16View path, Image* image) {
  std::vector<uint8_t> bytes;
  return ReadWholeFile(path, &bytes, kMaxPictureFileBytes) && OpenImageMemory(bytes.data(), bytes.size(), image);
}

bool ImageThumbnail(const Image& image, uint32_t width, uint32_t height, Image* thumbnail) {
  if (!image.bytes || !SizeOk(width, height)) return false;
  *thumbnail = image;
  // Only the reported size changes; DecodeImage goes by the size passed to it, so the caller hands
  // these numbers on.
  thumbnail->info.width = width;
  thumbnail->info.height = height;
  return true;
}

bool DecodeImage(const Image& image, uint32_t width, uint32_t height, RgbaPixels* out) {
  *out = RgbaPixels{};
  if (!image.bytes || !SizeOk(width, height)) return false;
  const uint8_t* data = image.bytes->data();
  const size_t size = image.bytes->size();
  // Decoding goes into a local picture, so a decoder that fails partway leaves nothing in out.
  RgbaPixels decoded;
  const bool ok = image.info.format == ImageFormat::Png
                      ? imaging::DecodePng(data, size, &decoded)
                      : imaging::DecodeJpeg(data, size, width, height, &decoded);
  if (!ok) return false;
  // A 1600 x 1200 JPEG asked for at 400 x 300 comes out of the 2/8 scale exactly and is moved out
  // as it is. At 300 x 200 the same scale is used, since 1/8 would be too small, and the result is
  // resampled.
  if (decoded.width == width && decoded.height == height) {
    *out = std::move(decoded);
    return true;
  }
  return imaging::ResampleRgba(decoded, width, height, out);
}

int FuzzPictureDecode(const uint8_t* data, size_t size) {
  Image image;
  if (!OpenImageMemory(data, size, &image)) return 0;
  // Large claimed sizes are refused by the caps or fail on missing data;
  // decoding them whole in the fuzzer only slows it down.
  const uint64_t pixels = uint64_t{image.info.width} * image.info.height;
  RgbaPixels out;
  DecodeImage(image, 45, 45, &out);
  if (pixels <= (1u << 20)) {
    DecodeImage(image, image.info.width, image.info.height, &out);
    // Doubles the width, up to 300, with only 7 rows, so one call can enlarge across while it
    // shrinks down: 100 x 100 becomes 200 x 7.
    DecodeImage(image, std::min<uint32_t>(image.info.width * 2, 300), 7, &out);
  }
  return 0;
}

}  // namespace plat
