// Which font file draws a face at a weight.
#pragma once

#include <string>

#include "platform/text/ustring.h"

namespace plat::fonts {

// Where Debian's fonts-wine puts its Tahoma.
inline constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";
// The face used when the asked one cannot be found, and for characters a
// face does not have.
inline constexpr const char* kFallbackFamily = "DejaVu Sans";

// The file for the face at the weight: Tahoma from fonts-wine when asked
// for, else what fontconfig matches for the family, else the fallback
// family. "" when there is no font at all.
std::string FontFileFor(U16View face, bool bold);
// The fallback family's file at the weight ("" when missing).
std::string FallbackFontFile(bool bold);

}  // namespace plat::fonts
