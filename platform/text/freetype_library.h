// Owns one FreeType library instance.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace plat::fonts {

// Starts FreeType and shuts it down on destruction; get() returns null when starting failed.
// Copying is barred because two owners would shut the same instance down twice.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FreeTypeLibrary() {
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

}  // namespace plat::fonts
