// libpng's write structures for one file, destroyed together.
#pragma once

#include <png.h>

namespace plat {

class PngWriteHandle {
 public:
  PngWriteHandle();
  ~PngWriteHandle();
  PngWriteHandle(const PngWriteHandle&) = delete;
  PngWriteHandle& operator=(const PngWriteHandle&) = delete;

  bool Valid() const { return png_ && info_; }
  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace plat
