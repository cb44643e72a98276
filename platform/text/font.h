// Fonts as the player names them: a face, a cell height and a weight.
//
// A Font is a plain value; making one never fails and it needs no cleanup.
// The face "Tahoma" is the Tahoma of Debian's fonts-wine (tahoma.ttf, and
// tahomabd.ttf from weight 550 up); other faces, and Tahoma when those files
// are missing, are found through fontconfig, falling back to DejaVu Sans.
// Characters a face lacks are drawn from a face that has them (draw_text.h).
#pragma once

#include "platform/text/ustring.h"

namespace plat {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
// From this weight on the bold file of a face is used.
inline constexpr int kBoldWeight = 550;
// Heights beyond this (either sign) are drawn at this size.
inline constexpr int kMaxFontHeight = 1024;
// The cell height of a font made with height 0.
inline constexpr int kDefaultFontHeight = 16;

struct Font {
  // > 0: the cell height in pixels (ascent plus descent, the line height);
  // < 0: the em height; 0: kDefaultFontHeight.
  int height = kDefaultFontHeight;
  int weight = FW_NORMAL;
  U16 face = u"Tahoma";
};

inline Font MakeFont(int height, int weight, U16View face = u"Tahoma") { return Font{height, weight, U16(face)}; }

}  // namespace plat
