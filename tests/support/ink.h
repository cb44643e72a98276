// Where text or drawing left its mark in a 16-bit picture.
#pragma once

#include <algorithm>
#include <cstdint>

namespace fixture {

struct Ink {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive bounds
};

// The pixels for which isInk(pixel) holds, and their bounding box.
template <typename IsInk>
Ink FindInk(const uint16_t* pixels, int width, int height, IsInk isInk) {
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (isInk(pixels[y * width + x])) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

}  // namespace fixture
