// orvan-picture: a picture file as the player decodes it.
//
//   orvan-picture [--fit N] [--box WxH] [--rgb555] [--out OUT.png] FILE
//
// Decodes FILE with LoadPicture (fit mode N, default 0; box default 0x0,
// the 240 x 320 screen) and prints one line: the file's format, size and
// alpha, the size it became, whether it has an alpha plane, or why it was
// refused. With --out the decoded Bitmap (pixels only) is written as a PNG.
// The exit code is 1 when the picture cannot be decoded, 2 for a wrong
// command line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/screen.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_shot.h"
#include "platform/fs/fs.h"
#include "platform/run/config.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: orvan-picture [--fit N] [--box WxH] [--rgb555] [--out OUT.png] FILE\n");
  return 2;
}

// The Bitmap widened to RGB565 for the PNG writer.
std::vector<uint16_t> As565(const orvan::Bitmap& bitmap, bool rgb555) {
  std::vector<uint16_t> pixels(bitmap.Pixels, bitmap.Pixels + size_t(bitmap.Width) * size_t(bitmap.Height));
  if (rgb555)
    for (uint16_t& p : pixels) p = uint16_t(((p & 0x7FE0) << 1) | ((p & 0x0200) >> 4) | (p & 0x1F));
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  int fit = orvan::kFitNatural;
  int boxW = 0, boxH = 0;
  bool rgb555 = false;
  std::string out, file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fit" && i + 1 < argc) {
      fit = std::atoi(argv[++i]);
    } else if (arg == "--box" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &boxW, &boxH) != 2) return Usage();
    } else if (arg == "--rgb555") {
      rgb555 = true;
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
      file = arg;
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();

  // The file's folder becomes the device folder "\Pictures".
  std::error_code error;
  const std::filesystem::path host = std::filesystem::absolute(file, error);
  if (error || !plat::MountFolder(u"\\Pictures", host.parent_path().string())) {
    std::fprintf(stderr, "orvan-picture: cannot use %s\n", file.c_str());
    return 1;
  }
  const plat::U16 path = u"\\Pictures\\" + plat::FromUtf8(host.filename().string());

  plat::GetConfig().screenWidth = 240;
  plat::GetConfig().screenHeight = 320;
  plat::GetDisplaySetup().rawFormat = rgb555 ? 2 : 1;
  plat::ResetDisplay();
  orvan::Screen screen;
  uint8_t access = orvan::kAccessRawFrameBuffer;
  if (orvan::ScreenOpen(screen, plat::Hwnd::None, access) != 1) {
    std::fprintf(stderr, "orvan-picture: no screen (error %d)\n", screen.LastError);
    return 1;
  }

  plat::Image image;
  if (!plat::OpenImageFile(path, &image)) {
    std::printf("%s: not a PNG or JPEG picture this player can open\n", file.c_str());
    return 1;
  }
  std::printf("%s: %s %ux%u%s", file.c_str(), image.info.format == plat::ImageFormat::Png ? "PNG" : "JPEG",
              image.info.width, image.info.height, image.info.hasAlpha ? " with alpha" : "");
  orvan::Bitmap bitmap;
  if (!orvan::LoadPicture(bitmap, screen, path.c_str(), fit, boxW, boxH)) {
    std::printf(" -> refused (fit %d, box %dx%d)\n", fit, boxW, boxH);
    return 1;
  }
  std::printf(" -> %dx%d%s\n", bitmap.Width, bitmap.Height, bitmap.PlaneBytes ? " with alpha plane" : "");
  if (!out.empty()) {
    const std::string problem = plat::WritePngRgb565(out, bitmap.Width, bitmap.Height, As565(bitmap, rgb555));
    if (!problem.empty()) {
      std::fprintf(stderr, "orvan-picture: %s\n", problem.c_str());
      return 1;
    }
  }
  orvan::ScreenClose(screen);
  orvan::ScreenDestroy(screen);
  return 0;
}
