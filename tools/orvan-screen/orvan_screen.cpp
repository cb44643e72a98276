// orvan-screen: the graphics engine's test card on the display, or the
// interface's bars.
//
//   orvan-screen [launcher options: --headless --zoom N --screen WxH --script FILE ...]
//   orvan-screen --bars [--menu 5|3] [--battery PCT[:ac]] [launcher options]
//
// Opens the Screen like the player (DirectDraw preferred), draws a card that
// uses the engine's operations (fills, lines, blits with alpha and key, a
// warp with its mirror, a reflection, a rotation), fades it in, and redraws
// it when the display turns (F9 in the window). The pen draws dots. Script
// commands "shot FILE.png" and "window-shot FILE.png" save the display and
// the window for comparison.
//
// With --bars it loads the device's skin, texts and registry like the player
// and draws a white page under the status bar, a header bar with a long
// scrolling title and the bottom bar, optionally with the More menu of the
// list screens (5) or the folder browser (3) sliding open; --battery sets
// the battery reported instead of the system's. More opens the menu, its
// Cancel closes it.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bars_screen.h"

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/fades.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/graphics/transforms.h"
#include "platform/display/display.h"
#include "platform/run/launcher.h"
#include "platform/run/script.h"
#include "platform/window/window.h"

using namespace orvan;

namespace {

Brush CardBrush;
Bitmap Picture, Warped, Mirror, Turned;

// A picture with a gradient, a frame and a transparent corner.
void MakePicture() {
  BitmapCreate(Picture, MainScreen, 64, 64, 0, true, 32);
  for (int y = 0; y < 64; y++) {
    for (int x = 0; x < 64; x++) {
      const bool frame = x < 3 || y < 3 || x > 60 || y > 60;
      Picture.Pixels[y * 64 + x] = frame ? MakeColor(MainScreen, 255, 255, 255)
                                         : MakeColor(MainScreen, uint32_t(x * 4), uint32_t(y * 4), 160);
      Picture.Plane[y * 64 + x] = uint8_t(x + y < 24 ? 0 : 32);
    }
  }
  WarpBitmapTrapezoid(Warped, MainScreen, Picture, 0, 0, 48, 10, 0, 63, 48, 53, 0x10101010, true);
  MakeReflection(Mirror, Picture, 0);
  RotateBitmap(Turned, Picture, 30, 0);
}

void DrawCard() {
  Screen& s = MainScreen;
  ScreenBeginDraw(s);
  ScreenClear(s, 0);
  // Colour bars across the view.
  const int w = s.ViewWidth, h = s.ViewHeight;
  const uint16_t bars[] = {MakeColor(s, 255, 0, 0), MakeColor(s, 0, 255, 0), MakeColor(s, 0, 0, 255),
                           MakeColor(s, 255, 255, 0), MakeColor(s, 0, 255, 255), MakeColor(s, 255, 0, 255)};
  for (int i = 0; i < 6; i++) {
    BrushSetColor(CardBrush, bars[i]);
    ScreenSelectObject(s, &CardBrush);
    ScreenFillRectRotated(s, i * w / 6, 0, (i + 1) * w / 6, h / 8, 32, s.Rotation);
  }
  // A half-transparent band and a line under it.
  BrushSetColor(CardBrush, MakeColor(s, 255, 255, 255));
  ScreenFillRectRotated(s, 0, h / 8 - 6, w, h / 8 + 6, 12, s.Rotation);
  ScreenLine(s, 0, h / 8 + 10, w, h / 8 + 10, s.Rotation, MakeColor(s, 255, 255, 255), 32);
  // The picture with its plane, keyed warp and mirror, reflection, rotation.
  BlitRectToView(Picture, s, 8, h / 8 + 20, 0, 0, 0, 0, BLIT_PIXEL_ALPHA, 32);
  BlitRectToView(Mirror, s, 8, h / 8 + 84, 0, 0, 0, 0, BLIT_PIXEL_ALPHA, 32);
  BlitRectToView(Warped, s, 80, h / 8 + 20, 0, 0, 0, 0, BLIT_KEYED, 32);
  BlitRectToView(Turned, s, w - Turned.Width - 4, h / 8 + 20, 0, 0, 0, 0, BLIT_PIXEL_ALPHA, 24);
  // A grey ramp at the bottom.
  for (int x = 0; x < w; x++) {
    const uint32_t v = uint32_t(x * 255 / std::max(w - 1, 1));
    ScreenLine(s, x, h - 12, x + 1, h - 12, s.Rotation, MakeColor(s, v, v, v), 32);
    BrushSetColor(CardBrush, MakeColor(s, v, v, v));
    ScreenFillRectRotated(s, x, h - 12, x + 1, h, 32, s.Rotation);
  }
  ScreenEndDraw(s);
}

plat::LResult CardProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  switch (message) {
    case plat::WM_LBUTTONDOWN:
    case plat::WM_MOUSEMOVE: {
      const int x = int(lParam & 0xFFFF), y = int((lParam >> 16) & 0xFFFF);
      BrushSetColor(CardBrush, MakeColor(MainScreen, 255, 255, 255));
      ScreenSelectObject(MainScreen, &CardBrush);
      ScreenFillRectRotated(MainScreen, x - 2, y - 2, x + 2, y + 2, 32, MainScreen.Rotation);
      ScreenPresent(MainScreen);
      return 0;
    }
    case plat::WM_SETTINGCHANGE:
      if (wParam == 0x3002) {
        ScreenApplyRotation(MainScreen, QueryDisplayOrientation());
        DrawCard();
        ScreenPresent(MainScreen);
      }
      return 0;
    case plat::WM_CLOSE:
      ScreenFadeOut(MainScreen, 6);
      plat::PostQuitMessage(0);
      return 0;
    default: return plat::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

int CardMain() {
  plat::RegisterWindowClass(u"OrvanScreen", CardProc);
  const plat::ScreenMetrics m = plat::GetScreenMetrics();
  plat::Hwnd window = plat::CreateWindow(u"OrvanScreen", u"orvan-screen", 0, 0, 0, m.width, m.height, plat::Hwnd::None);
  if (window == plat::Hwnd::None) return 1;
  plat::ShowWindow(window, plat::SW_SHOW);
  plat::SetForegroundWindow(window);
  plat::SetScriptWindow(window);
  uint8_t access = kAccessDirectDraw;
  if (ScreenOpen(MainScreen, window, access) != 1) {
    std::fprintf(stderr, "orvan-screen: the screen does not open (error %d)\n", MainScreen.LastError);
    return 1;
  }
  std::fprintf(stderr, "orvan-screen: %dx%d view, access %d, format %d\n", MainScreen.ViewWidth,
               MainScreen.ViewHeight, access, MainScreen.FormatCode);
  MakePicture();
  DrawCard();
  ScreenFadeIn(MainScreen, 6);
  plat::Msg msg;
  while (plat::GetMessage(&msg)) {
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  ScreenClose(MainScreen);
  ScreenDestroy(MainScreen);
  return int(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  BarsOptions bars;
  if (!TakeBarsOptions(args, &bars)) return 2;
  plat::ProgramInfo info{"orvan-screen", "0.72", "the graphics engine's test card, or with --bars [--menu 5|3] "
                                                 "[--battery PCT[:ac]] the interface's bars"};
  if (bars.bars) return plat::RunLauncher(int(args.size()), args.data(), info, [bars] { return BarsMain(bars); });
  return plat::RunLauncher(int(args.size()), args.data(), info, CardMain);
}
