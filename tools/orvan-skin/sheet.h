// The skin sheet: every picture of a skin folder decoded as the player
// decodes it and blitted onto the ground it has in the player (the graphite
// bars, the black status bar and album flow, the white list pages).
#pragma once

#include <string>

namespace skin {

// "" or the reason it could not be made. zoom enlarges each pixel to
// zoom x zoom.
std::string WriteSheet(const std::string& outPng, const std::string& skinFolder, int zoom);

}  // namespace skin
