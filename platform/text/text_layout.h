// Line layout for DrawText: where lines start and end, and which end in an
// ellipsis. Pure logic over the characters' advances, so it is tested apart
// from any font.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/text/ustring.h"

namespace plat::textlayout {

struct Line {
  size_t begin = 0;       // first unit of the text on the line
  size_t end = 0;         // one past the last unit drawn
  bool ellipsis = false;  // "..." follows the drawn units
  int width = 0;          // pixels, ellipsis included
};

// advances[i] is the width of text[i] (0 for control characters and for the
// second half of a surrogate pair); ellipsisWidth the width of "...".
std::vector<Line> Layout(U16View text, const std::vector<int>& advances, int boxWidth, uint32_t format,
                         int ellipsisWidth);

}  // namespace plat::textlayout
