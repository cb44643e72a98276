// Owns one FreeType library instance.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/handle.h"

namespace plat::fonts {

using FreeTypeLibrary = Handle<FT_LibraryRec_, FT_Done_FreeType>;

// Null when FreeType cannot start.
inline FreeTypeLibrary OpenFreeTypeLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  return FreeTypeLibrary(library);
}

}  // namespace plat::fonts
