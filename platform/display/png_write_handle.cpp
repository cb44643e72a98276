/*
 * Creates libpng's write and info structures as a pair and frees whichever exist; Valid() tells
 * whether both were made.
 */
#include "platform/display/png_write_handle.h"

namespace plat {

PngWriteHandle::PngWriteHandle() {
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png_) info_ = png_create_info_struct(png_);
}

PngWriteHandle::~PngWriteHandle() {
  if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
}

}  // namespace plat
