/*
 * Makes and destroys the png and info structs that libpng needs for one picture. The info struct
 * is made from the png struct, and a half-made pair is freed and null returned.
 */
#include "platform/imaging/png_handles.h"

#include <new>

namespace plat {
namespace {

[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

void DestroyPngRead(PngStructs* structs) {
  if (structs->png) png_destroy_read_struct(&structs->png, structs->info ? &structs->info : nullptr, nullptr);
  delete structs;
}

void DestroyPngWrite(PngStructs* structs) {
  if (structs->png) png_destroy_write_struct(&structs->png, structs->info ? &structs->info : nullptr);
  delete structs;
}

PngReadHandle CreatePngRead() {
  PngReadHandle handle(new (std::nothrow) PngStructs);
  if (!handle) return nullptr;
  handle->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (handle->png) handle->info = png_create_info_struct(handle->png);
  // info stays null when either struct could not be made, so this one test covers both.
  if (!handle->info) return nullptr;
  return handle;
}

PngWriteHandle CreatePngWrite() {
  PngWriteHandle handle(new (std::nothrow) PngStructs);
  if (!handle) return nullptr;
  // Null callbacks leave libpng's default handlers in place, so writing, unlike reading, may print
  // to stderr.
  handle->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (handle->png) handle->info = png_create_info_struct(handle->png);
  if (!handle->info) return nullptr;
  return handle;
}

}  // namespace plat
