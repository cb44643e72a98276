// Screenshots of what the display shows, as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Writes a width x height RGB565 picture as an 8-bit RGB PNG at the host
// path, through a temporary file renamed into place. "" on success, else
// the reason.
std::string WritePngRgb565(const std::string& path, int32_t width, int32_t height, const std::vector<uint16_t>& pixels);

// The display as the user sees it now (ReadDisplayPicture) into a PNG.
std::string SaveDisplayShot(const std::string& path);

// What the window shows (window pixels, zoomed) into a PNG; an error when
// there is no window.
std::string SaveWindowShot(const std::string& path);

// Registers the script commands "shot FILE.png" and "window-shot FILE.png".
// The launcher calls it once.
void RegisterDisplayScriptCommands();

}  // namespace plat
