/*
 * Takes a picture as RGB565 pixels, from the display or from the window, and stores it as a PNG.
 * Both savers fetch their pixels and hand them to one writer, which widens the colours, lets
 * libpng fill a temporary file beside the target and renames that over the path. The rename comes
 * last, after flush, sync and close have all succeeded, so a failed write leaves an earlier
 * picture at the path untouched.
 */
#include "platform/display/display_shot.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "platform/display/display_setup.h"
#include "platform/display/display_window.h"
#include "platform/imaging/png_handles.h"

namespace plat {
namespace {

// Closes the file if the scope is left before the explicit close further down. The normal path
// closes by hand because a deleter cannot report a failing fclose.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

// The whole libpng write, in one function of its own because libpng reports
// errors by a long jump back to the setjmp here.
bool WritePngRows(FILE* file, int32_t width, int32_t height, const std::vector<uint8_t>& rgb) {
  PngWriteHandle handle = CreatePngWrite();
  if (!handle) return false;
  if (setjmp(png_jmpbuf(handle->png))) return false;
  png_init_io(handle->png, file);
  png_set_IHDR(handle->png, handle->info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(handle->png, handle->info);
  for (int32_t y = 0; y < height; y++) {
    png_write_row(handle->png, const_cast<png_bytep>(rgb.data() + size_t(y) * size_t(width) * 3));
  }
  png_write_end(handle->png, nullptr);
  return true;
}

}  // namespace

std::string WritePngRgb565(const std::string& path, int32_t width, int32_t height, const std::vector<uint16_t>& pixels) {
  // The exact size match is what keeps the row pointers in WritePngRows inside the buffer.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return "no picture to save";
  // Each field widened to 8 bits by repeating its top bits.
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); i++) {
    const uint16_t p = pixels[i];
    const uint8_t r = uint8_t(p >> 11), g = uint8_t((p >> 5) & 63), b = uint8_t(p & 31);
    // Repeating the top bits makes full intensity reach 255: red 31 gives 248 | 7 = 255, where a
    // plain shift would stop at 248. Red 16 gives 128 | 4 = 132.
    rgb[i * 3] = uint8_t((r << 3) | (r >> 2));
    rgb[i * 3 + 1] = uint8_t((g << 2) | (g >> 4));
    rgb[i * 3 + 2] = uint8_t((b << 3) | (b >> 2));
  }
  const std::string temporary = path + ".tmp";
  bool written;
  {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return "cannot write " + temporary;
    written = WritePngRows(file.get(), width, height, rgb);
    // The flush moves stdio's buffer to the kernel, so it has to precede fsync. An earlier failure
    // is kept because written is joined in last.
    written = std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0 && written;
    // release() gives up ownership first, otherwise the deleter would close the same FILE a second
    // time.
    written = std::fclose(file.release()) == 0 && written;
  }
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return "cannot write " + path;
  }
  return "";
}

std::string SaveDisplayShot(const std::string& path) {
  const DisplayPicture picture = ReadDisplayPicture();
  return WritePngRgb565(path, picture.width, picture.height, picture.pixels);
}

std::string SaveWindowShot(const std::string& path) {
  int32_t w = 0, h = 0;
  std::string bytes;
  if (!ReadDisplayWindow(&w, &h, &bytes)) return "there is no window";
  std::vector<uint16_t> pixels(size_t(w) * size_t(h));
  // Copies no more than either side holds; pixels without source bytes stay 0, which is black.
  std::memcpy(pixels.data(), bytes.data(), std::min(bytes.size(), pixels.size() * 2));
  return WritePngRgb565(path, w, h, pixels);
}

}  // namespace plat
