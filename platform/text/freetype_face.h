// Owns one FreeType face opened from a font file.
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/handle.h"

namespace plat::fonts {

using FreeTypeFace = Handle<FT_FaceRec_, FT_Done_Face>;

// Null without a library or when the file holds no face FreeType reads.
inline FreeTypeFace OpenFreeTypeFace(FT_Library library, const std::string& file) {
  FT_Face face = nullptr;
  if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
  return FreeTypeFace(face);
}

}  // namespace plat::fonts
