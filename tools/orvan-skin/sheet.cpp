#include "tools/orvan-skin/sheet.h"

#include <algorithm>
#include <filesystem>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/transforms.h"
#include "platform/display/display_shot.h"
#include "platform/fs/fs.h"
#include "tools/orvan-skin/skin_pictures.h"

namespace skin {
namespace {

using orvan::Bitmap;
using orvan::MainScreen;

constexpr int kSheetWidth = 480;  // design units
constexpr int kPad = 8;

// Clips to the bitmap, so a rectangle may reach past its edges.
void FillRect(Bitmap& b, int x, int y, int w, int h, uint16_t colour) {
  for (int j = std::max(0, y); j < std::min(b.Height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(b.Width, x + w); ++i) b.Pixels[size_t(j) * b.Width + i] = colour;
}

// The ground of a tile: the bar picture stretched as the player stretches
// it, or the page colour.
void DrawGround(Bitmap& sheet, const Bitmap& bar, Ground ground, int x, int y, int w, int h) {
  // Grounds other than black and white use the bar picture, and turn black if it has no pixels.
  if (ground == Ground::Black || ground == Ground::White || !orvan::BitmapHasPixels(bar)) {
    FillRect(sheet, x, y, w, h, ground == Ground::White ? orvan::MakeColor(MainScreen, 255, 255, 255) : 0);
    return;
  }
  Bitmap strip;
  // One column is enough because the ground varies only from top to bottom; each of its pixels is
  // then spread over a whole row. If resizing fails, the tile keeps the sheet's backdrop.
  if (!orvan::ResizeBitmap(strip, MainScreen, bar, 1, h, false)) return;
  for (int j = 0; j < h; ++j) FillRect(sheet, x, y + j, w, 1, strip.Pixels[j]);
}

}  // namespace

std::string WriteSheet(const std::string& outPng, const std::string& skinFolder, int zoom) {
  if (!std::filesystem::is_directory(skinFolder)) return "no folder " + skinFolder;
  if (!plat::MountFolder(u"\\", skinFolder)) return "cannot mount " + skinFolder;
  // Set before the first load, since the loads below are given MainScreen.
  MainScreen.ImagingFactory = orvan::GetImagingFactory();
  auto path = [](const std::string& name) { return u"\\" + plat::FromUtf8(name); };

  Bitmap bar;
  orvan::LoadPictureFile(bar, MainScreen, path("sttopbar.png"), orvan::kFitNatural, 0, 0);
  // The scale of the folder from the bar's height (50 or 100).
  const int k = bar.Height >= 100 ? 2 : 1;

  struct Placed {
    Bitmap picture;
    Ground ground;
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::vector<Placed> placed(SkinPictures().size());
  int x = 0, y = 0, rowHeight = 0;
  const int width = kSheetWidth * k, pad = kPad * k;
  for (size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    p.ground = SkinPictures()[i].ground;
    orvan::LoadPictureFile(p.picture, MainScreen, path(SkinPictures()[i].name), orvan::kFitNatural, 0, 0);
    // The minimum of 8 units keeps a visible tile for a picture that has no size, and the cap at
    // the sheet's width means a tile always fits in a fresh row. At k = 1 a 40 x 36 picture gets a
    // tile of 56 x 52.
    p.w = std::min(width, std::max(p.picture.Width, 8 * k) + 2 * pad);
    p.h = std::max(p.picture.Height, 8 * k) + 2 * pad;
    // At k = 1, the first seven tiles leave x at 468; the eighth, 100 wide, would end at 568, past
    // 480, so it starts a new row at y = 66 + 4 = 70.
    if (x + p.w > width) {
      x = 0;
      y += rowHeight + pad / 2;
      rowHeight = 0;
    }
    p.x = x, p.y = y;
    x += p.w + pad / 2;
    rowHeight = std::max(rowHeight, p.h);
  }
  const int height = y + rowHeight;

  Bitmap sheet;
  if (!orvan::BitmapCreate(sheet, MainScreen, width, height, 0, false, 0)) return "no memory for the sheet";
  FillRect(sheet, 0, 0, width, height, orvan::MakeColor(MainScreen, 118, 122, 130));
  for (const Placed& p : placed) {
    DrawGround(sheet, bar, p.ground, p.x, p.y, p.w, p.h);
    orvan::BlitToBitmap(sheet, MainScreen, p.picture, p.x + pad, p.y + pad, 0, 0, 0, 0, orvan::SRCCOPY, 32);
  }

  std::vector<uint16_t> pixels(size_t(width) * zoom * height * zoom);
  // Integer division repeats each pixel without smoothing: at zoom 3, output columns 6 to 8 all
  // come from column 2.
  for (int j = 0; j < height * zoom; ++j)
    for (int i = 0; i < width * zoom; ++i)
      pixels[size_t(j) * width * zoom + i] = sheet.Pixels[size_t(j / zoom) * width + i / zoom];
  return plat::WritePngRgb565(outPng, width * zoom, height * zoom, pixels);
}

}  // namespace skin
