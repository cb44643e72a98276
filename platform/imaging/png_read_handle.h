// Owns one libpng read struct and its info struct.
//
// Errors never print: the error callback jumps back to the setjmp of the
// caller (see png_decoder.cpp) and warnings are dropped.
#pragma once

#include <png.h>

namespace plat::imaging {

class PngReadHandle {
 public:
  PngReadHandle();
  ~PngReadHandle();
  PngReadHandle(const PngReadHandle&) = delete;
  PngReadHandle& operator=(const PngReadHandle&) = delete;

  explicit operator bool() const { return png_ != nullptr && info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace plat::imaging
