/*
 * Creates and frees the libpng structs behind a read handle and supplies its callbacks; the error
 * callback leaves by a jump because libpng does not allow it to return.
 */
#include "platform/imaging/png_read_handle.h"

namespace plat::imaging {
namespace {

[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

PngReadHandle::PngReadHandle() {
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (png_ != nullptr) info_ = png_create_info_struct(png_);
}

PngReadHandle::~PngReadHandle() {
  // The info struct may be missing when its creation failed; the read struct is still freed then.
  if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
}

}  // namespace plat::imaging
