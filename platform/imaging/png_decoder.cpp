// PNG through libpng, from memory.
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "platform/imaging/decoders.h"
#include "platform/imaging/png_handles.h"

namespace plat::imaging {
namespace {

// libpng's own guards: ancillary chunks cached and the size of any one chunk.
constexpr png_uint_32 kMaxCachedChunks = 128;
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

// Cursor over the caller's bytes, which are not copied. position never passes size, so size -
// position cannot wrap.
struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  // The request is checked against what is left, not as position + length, which could overflow.
  // With size 100 and position 90, a request for 11 raises png_error, which jumps to the setjmp of
  // the running step.
  if (length > source->size - source->position) png_error(png, "truncated");
  std::memcpy(out, source->data + source->position, length);
  source->position += length;
}

// libpng keeps only the pointer to source, so it must outlive the reads. The limits have to be set
// before png_read_info, which parses the chunks they bound.
void Prepare(png_structp png, MemorySource* source) {
  png_set_read_fn(png, source, ReadFromMemory);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
}

// The functions that call into libpng keep no C++ objects alive across the
// library calls, so the error jump skips no destructor.
bool ReadInfo(png_structp png, png_infop info) {
  // Each step sets its own jump target, since a jump into a function that has returned is
  // undefined.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  return true;
}

// Turns palette, grey, 16-bit and tRNS pictures into 8-bit RGBA; pictures without alpha get 255.
// png_read_update_info comes last because it works out the row size from the transforms asked for
// before it.
bool SetRgbaTransforms(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool InfoFrom(png_structp png, png_infop info, ImageInfo* out) {
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  const int colourType = png_get_color_type(png, info);
  out->format = ImageFormat::Png;
  out->width = width;
  out->height = height;
  // A tRNS chunk gives transparency to a picture whose colour type has no alpha bit.
  out->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  out->pixelFormat = out->hasAlpha ? kPixelFormat32bppArgb : kPixelFormat24bppRgb;
  return true;
}

}  // namespace

uint64_t RgbaByteCount(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return 0;
  return uint64_t{width} * uint64_t{height} * 4;
}

bool ReadPngHeader(const uint8_t* data, size_t size, ImageInfo* info) {
  PngReadHandle handle = CreatePngRead();
  if (!handle) return false;
  MemorySource source{data, size, 0};
  Prepare(handle->png, &source);
  return ReadInfo(handle->png, handle->info) && InfoFrom(handle->png, handle->info, info);
}

bool DecodePng(const uint8_t* data, size_t size, RgbaPixels* out) {
  *out = RgbaPixels{};
  PngReadHandle handle = CreatePngRead();
  if (!handle) return false;
  MemorySource source{data, size, 0};
  Prepare(handle->png, &source);
  ImageInfo info;
  if (!ReadInfo(handle->png, handle->info) || !InfoFrom(handle->png, handle->info, &info)) return false;
  if (!SetRgbaTransforms(handle->png, handle->info)) return false;
  // The row table below gives a row four bytes a pixel; a longer row would make libpng write past
  // its slot.
  if (png_get_rowbytes(handle->png, handle->info) != size_t{info.width} * 4) return false;

  // Decoding goes into a local, so a failure leaves out empty, not half filled.
  RgbaPixels pixels;
  std::vector<png_bytep> rows;
  try {
    pixels.bytes.resize(RgbaByteCount(info.width, info.height));
    rows.resize(info.height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (uint32_t y = 0; y < info.height; ++y) rows[y] = pixels.bytes.data() + size_t{y} * info.width * 4;
  if (!ReadRows(handle->png, rows.data())) return false;
  pixels.width = info.width;
  pixels.height = info.height;
  *out = std::move(pixels);
  return true;
}

}  // namespace plat::imaging
