// Owns one FreeType face opened from a font file.
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace plat::fonts {

// Opens the first face of a font file and closes it on destruction. get() returns null when the
// library is null or opening fails. The library must outlive this object, since closing it frees
// its faces.
class FreeTypeFace {
 public:
  FreeTypeFace(FT_Library library, const std::string& file) {
    if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~FreeTypeFace() {
    if (face_ != nullptr) FT_Done_Face(face_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

}  // namespace plat::fonts
