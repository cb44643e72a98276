// JPEG through libjpeg-turbo, from memory, scaled while decoding.
#include <csetjmp>
#include <new>
#include <vector>

#include "platform/imaging/decoders.h"
#include "platform/imaging/jpeg_decompress_handle.h"

namespace plat::imaging {
namespace {

// The functions that call into libjpeg keep no C++ objects alive across the
// library calls, so the error jump skips no destructor.
bool ReadHeader(JpegDecompress& decompress, const uint8_t* data, size_t size) {
  j_decompress_ptr cinfo = &decompress.cinfo;
  if (setjmp(decompress.errors.jump)) return false;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  return jpeg_read_header(cinfo, TRUE) == JPEG_HEADER_OK;
}

bool SideOk(JDIMENSION side) { return side > 0 && side <= kMaxPictureSide; }

bool IsCmyk(j_decompress_ptr cinfo) {
  return cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
}

// Picks the scale and starts decoding; the output size is then known.
bool Start(JpegDecompress& decompress, uint32_t minWidth, uint32_t minHeight) {
  j_decompress_ptr cinfo = &decompress.cinfo;
  if (setjmp(decompress.errors.jump)) return false;
  cinfo->out_color_space = IsCmyk(cinfo) ? JCS_CMYK : JCS_EXT_RGBA;
  cinfo->scale_denom = 8;
  for (unsigned int n = 1; n <= 8; ++n) {
    cinfo->scale_num = n;
    jpeg_calc_output_dimensions(cinfo);
    if (cinfo->output_width >= minWidth && cinfo->output_height >= minHeight) break;
  }
  if (cinfo->scale_num < 8) {
    // The picture is averaged down afterwards, which hides the difference
    // of the faster transform and of plain chroma upsampling.
    cinfo->dct_method = JDCT_IFAST;
    cinfo->do_fancy_upsampling = FALSE;
  }
  jpeg_start_decompress(cinfo);
  return cinfo->output_components == 4;
}

bool ReadScanlines(JpegDecompress& decompress, uint8_t* pixels, size_t stride) {
  j_decompress_ptr cinfo = &decompress.cinfo;
  if (setjmp(decompress.errors.jump)) return false;
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = pixels + size_t{cinfo->output_scanline} * stride;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
  }
  return true;
}

// Adobe writers store CMYK inverted (0 is full ink); others store it plain.
void CmykToRgba(std::vector<uint8_t>& bytes, bool inverted) {
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    unsigned k = bytes[i + 3];
    if (!inverted) k = 255 - k;
    for (size_t c = 0; c < 3; ++c) {
      unsigned v = bytes[i + c];
      if (!inverted) v = 255 - v;
      bytes[i + c] = static_cast<uint8_t>((v * k + 127) / 255);
    }
    bytes[i + 3] = 255;
  }
}

}  // namespace

bool ReadJpegHeader(const uint8_t* data, size_t size, ImageInfo* info) {
  JpegDecompressHandle handle = CreateJpegDecompress();
  if (!handle || !ReadHeader(*handle, data, size)) return false;
  j_decompress_ptr cinfo = &handle->cinfo;
  if (!SideOk(cinfo->image_width) || !SideOk(cinfo->image_height)) return false;
  info->format = ImageFormat::Jpeg;
  info->width = cinfo->image_width;
  info->height = cinfo->image_height;
  info->hasAlpha = false;
  info->pixelFormat = kPixelFormat24bppRgb;
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, uint32_t minWidth, uint32_t minHeight, RgbaPixels* out) {
  *out = RgbaPixels{};
  JpegDecompressHandle handle = CreateJpegDecompress();
  if (!handle || !ReadHeader(*handle, data, size)) return false;
  j_decompress_ptr cinfo = &handle->cinfo;
  if (!SideOk(cinfo->image_width) || !SideOk(cinfo->image_height)) return false;
  if (!Start(*handle, minWidth, minHeight)) return false;
  const uint32_t width = cinfo->output_width;
  const uint32_t height = cinfo->output_height;
  const uint64_t bytes = RgbaByteCount(width, height);
  if (bytes == 0) return false;

  RgbaPixels pixels;
  try {
    pixels.bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!ReadScanlines(*handle, pixels.bytes.data(), size_t{width} * 4)) return false;
  if (cinfo->out_color_space == JCS_CMYK) CmykToRgba(pixels.bytes, cinfo->saw_Adobe_marker != 0);
  pixels.width = width;
  pixels.height = height;
  *out = std::move(pixels);
  return true;
}

}  // namespace plat::imaging
