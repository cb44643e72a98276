// The skin's pictures: each file's name, size in design units, and how it
// is drawn. Sizes double at scale 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/orvan-skin/canvas.h"

namespace skin {

// What a picture stands on in the player, for the sheet.
enum class Ground { Bar, Black, White, Menu };

struct SkinPicture {
  std::string name;
  double width, height;
  bool opaque;  // written without alpha
  bool dither;  // a large gradient, dithered to the screen's levels
  Ground ground;
  std::function<void(Canvas&)> draw;
};

const std::vector<SkinPicture>& SkinPictures();

// The skin's palette.
constexpr uint32_t kGraphiteTop = 0x2A2D33;
constexpr uint32_t kGraphiteBottom = 0x15171A;
constexpr uint32_t kWhitePage = 0xFFFFFF;

}  // namespace skin
