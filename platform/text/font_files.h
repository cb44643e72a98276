// Which font file draws a face at a weight, and which draws a character the
// face lacks.
#pragma once

#include <string>

#include "platform/text/ustring.h"

namespace plat::fonts {

// Where Debian's fonts-wine puts its Tahoma.
inline constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";
// The face used when the asked one cannot be found.
inline constexpr const char* kFallbackFamily = "DejaVu Sans";

// The file for the face at the weight: Tahoma from fonts-wine when asked
// for, else what fontconfig matches for the family, else the fallback
// family. "" when there is no font at all.
std::string FontFileFor(U16View face, bool bold);
// The fallback family's file at the weight ("" when missing).
std::string FallbackFontFile(bool bold);

// The file of a scalable face that has the character: the first in
// fontconfig's order of faces nearest to the asked face at the weight whose
// character set holds it. "" when no face has it.
std::string CharacterFontFile(U16View face, bool bold, char32_t code);

}  // namespace plat::fonts
