// orvan-skin: writes the player's skin pictures, or a sheet of them.
//   orvan-skin --scale 0|1 OUTDIR    the skin files for a 96 or 192 dpi screen
//   orvan-skin --sheet OUT.png DIR [--zoom N]
//                                    the pictures of DIR as the player decodes
//                                    them, each on the ground it has there
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/orvan-skin/canvas.h"
#include "tools/orvan-skin/sheet.h"
#include "tools/orvan-skin/skin_pictures.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: orvan-skin --scale 0|1 OUTDIR\n"
               "       orvan-skin --sheet OUT.png DIR [--zoom N]\n");
  return 2;
}

int WriteSkin(int scale, const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const skin::SkinPicture& picture : skin::SkinPictures()) {
    skin::Canvas canvas(picture.width, picture.height, scale);
    picture.draw(canvas);
    std::vector<uint8_t> pixels = canvas.Pixels();
    if (picture.dither) skin::DitherToScreenLevels(pixels, canvas.Width());
    const std::string problem =
        skin::WritePng(folder + "/" + picture.name, canvas.Width(), canvas.Height(), pixels, picture.opaque);
    if (!problem.empty()) {
      std::fprintf(stderr, "orvan-skin: %s\n", problem.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "--scale" && argc == 4) {
    const std::string scale = argv[2];
    if (scale != "0" && scale != "1") return Usage();
    return WriteSkin(scale == "1" ? 1 : 0, argv[3]);
  }
  if (command == "--sheet" && (argc == 4 || argc == 6)) {
    int zoom = 1;
    if (argc == 6) {
      if (std::string(argv[4]) != "--zoom") return Usage();
      zoom = std::atoi(argv[5]);
      if (zoom < 1 || zoom > 16) return Usage();
    }
    const std::string problem = skin::WriteSheet(argv[2], argv[3], zoom);
    if (!problem.empty()) {
      std::fprintf(stderr, "orvan-skin: %s\n", problem.c_str());
      return 1;
    }
    return 0;
  }
  return Usage();
}
