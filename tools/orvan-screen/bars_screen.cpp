/*
 * Shows the player's header, status bar and bottom bar in a window, with the More menu if asked,
 * and lets the pen work them. TakeBarsOptions pulls its options out of the command line, and
 * BarsMain then prepares the player's global state step by step and runs the message loop.
 * BarsProc repaints everything on a timer and passes pen messages to PenDown and PenUp, which use
 * PopupMenuOpen to decide whether the menu or the bars get them. The steps in BarsMain depend on
 * their order: window, screen, sizes, graphics, layout.
 */
#include "bars_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/header_bar.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/menu/more_menu.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/skin_loader.h"
#include "platform/run/script.h"
#include "platform/system/system.h"
#include "platform/window/window.h"

using namespace orvan;

namespace {

constexpr uint32_t kFrameTimer = 1;
constexpr char16_t kLongTitle[] = u"All the songs of the library, by title (1234)";

// Reads a decimal number that ends at the end of the text or at a colon, so "80:ac" gives 80 and
// the suffix is left to the caller. *out is written before that last check: "80x" returns false
// but has already stored 80.
bool ParseInt(const char* text, int low, int high, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || value < low || value > high) return false;
  *out = int(value);
  return end != nullptr && (*end == 0 || *end == ':');
}

// Repaints the whole picture each time, so the pen handlers need not draw the bars: a changed
// state shows at the next tick.
void DrawBarsFrame() {
  orvan::Screen& s = MainScreen;
  ScreenBeginDraw(s);
  ScreenClear(s, 0xFF);
  DrawHeaderBar(HeaderBar);
  DrawStatusBar();
  DrawBotBar(0);
  ScreenEndDraw(s);
  ScreenPresent(s);
}

// An open menu takes every press, even one over a bar. Otherwise the header is asked first and the
// bottom bar gets just what the header did not take.
void PenDown(int x, int y) {
  if (PopupMenuOpen) {
    PopupMenuTouchDown(PopupMenu, x, y);
    return;
  }
  if (!HeaderTouchDown(HeaderBar, x, y)) PressBotButton(x, y);
}

// Only Cancel and the bottom bar's More act here: the other commands of the
// menu belong to the player.
void PenUp(int x, int y) {
  if (PopupMenuOpen) {
    const int i = PopupMenuTouchUp(PopupMenu, x, y);
    // The last row is Cancel: with five rows only index 4 acts.
    if (i == PopupMenu.count - 1) MoreMenuCommand(i);
    return;
  }
  HeaderTouchUp(HeaderBar, x, y);
  if (ReleaseBotButton(4, x, y)) {
    PopupMenuOpen = 1;
    OpenMoreMenu();
  }
  // Runs whether or not More was hit, so a button pressed and then left with the pen does not stay
  // pressed.
  ResetBotButton();
}

plat::LResult BarsProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  // The two halves of lParam are signed 16-bit values: a pen dragged just left of the window sends
  // 0xFFFF, which must become -1 and not 65535.
  const int x = int(int16_t(lParam & 0xFFFF)), y = int(int16_t((lParam >> 16) & 0xFFFF));
  switch (message) {
    case plat::WM_TIMER:
      if (wParam == kFrameTimer) DrawBarsFrame();
      return 0;
    case plat::WM_LBUTTONDOWN: PenDown(x, y); return 0;
    case plat::WM_MOUSEMOVE:
      if (PopupMenuOpen) PopupMenuTouchMove(PopupMenu, x, y);
      return 0;
    case plat::WM_LBUTTONUP: PenUp(x, y); return 0;
    case plat::WM_CLOSE: plat::PostQuitMessage(0); return 0;
    default: return plat::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The layout sizes start-up sets before the skin is loaded.
void SetLayoutSizes() {
  // Each size doubles per shift step: a title height of 15 becomes 30 at shift 1. The results are
  // cut to uint8_t, and the largest, 60, still fits at shift 2 as 240.
  const int s = ScreenScaleShift;
  CoverSize = std::min(ScreenWidth, ScreenHeight);
  ThumbSize = uint8_t(33 << s);
  TextHeight = uint8_t(13 << s);
  TitleTextHeight = uint8_t(15 << s);
  RowTextHeight = uint8_t(14 << s);
  PanelStripHeight = uint8_t(60 << s);
}

}  // namespace

// On success args keeps just the words that are not bar options, for the caller's own parsing. On
// false a message has been printed and args is unchanged, but options may be partly filled.
bool TakeBarsOptions(std::vector<char*>& args, BarsOptions* options) {
  std::vector<char*> rest;
  for (size_t i = 0; i < args.size(); i++) {
    const char* a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (std::strcmp(a, "--bars") == 0) {
      options->bars = true;
    } else if (std::strcmp(a, "--menu") == 0) {
      if (!hasValue || !ParseInt(args[i + 1], 3, 5, &options->menu) || options->menu == 4) {
        std::fprintf(stderr, "orvan-screen: --menu takes 5 or 3\n");
        return false;
      }
      i++;
    } else if (std::strcmp(a, "--battery") == 0) {
      if (!hasValue || !ParseInt(args[i + 1], 0, 255, &options->battery)) {
        std::fprintf(stderr, "orvan-screen: --battery takes PCT or PCT:ac\n");
        return false;
      }
      const char* colon = std::strchr(args[i + 1], ':');
      // The only suffix accepted is ":ac"; "80:" and "80:x" are refused below.
      options->batteryOnAc = colon != nullptr && std::strcmp(colon, ":ac") == 0;
      if (colon && !options->batteryOnAc) {
        std::fprintf(stderr, "orvan-screen: --battery takes PCT or PCT:ac\n");
        return false;
      }
      i++;
    } else {
      rest.push_back(args[i]);
    }
  }
  // Checked after the loop so that --bars may come last. A menu of 0 and a negative battery mean
  // "not given", since 0 percent is a real setting.
  if ((options->menu || options->battery >= 0) && !options->bars) {
    std::fprintf(stderr, "orvan-screen: --menu and --battery go with --bars\n");
    return false;
  }
  args = rest;
  return true;
}

int BarsMain(const BarsOptions& options) {
  plat::RegisterWindowClass(u"OrvanScreen", BarsProc);
  const plat::ScreenMetrics m = plat::GetScreenMetrics();
  plat::Hwnd window = plat::CreateWindow(u"OrvanScreen", u"orvan-screen", 0, 0, 0, m.width, m.height, plat::Hwnd::None);
  if (window == plat::Hwnd::None) return 1;
  MainWindow = window;
  plat::ShowWindow(window, plat::SW_SHOW);
  plat::SetForegroundWindow(window);
  plat::SetScriptWindow(window);

  InitInterfaceSizes();
  ReadSystemStatusIcons();
  LoadSettings();
  uint8_t access = kAccessDirectDraw;
  if (ScreenOpen(MainScreen, window, access) != 1) {
    std::fprintf(stderr, "orvan-screen: the screen does not open (error %d)\n", MainScreen.LastError);
    return 1;
  }
  // The sizes come from the opened screen, and SetLayoutSizes needs them for CoverSize, so neither
  // step can move above ScreenOpen.
  ScreenWidth = MainScreen.ViewWidth;
  ScreenHeight = MainScreen.ViewHeight;
  SetLayoutSizes();
  LoadGraphics();
  LoadLanguage();
  ComputeLayout();
  UpdateClockText();
  plat::PowerStatus power = plat::GetPowerStatus();
  if (options.battery >= 0) {
    SetBatteryStatus(uint8_t(options.battery), options.batteryOnAc ? 1 : 0);
  } else {
    // The system's figure is capped at 100, while a --battery value is passed on as given, up to
    // 255.
    SetBatteryStatus(power.batteryPercent > 100 ? 100 : power.batteryPercent, power.acLine ? 1 : 0);
  }
  UpdateOperatorName();

  // The two menu choices differ in this value alone. It is set after LoadSettings so that loading
  // cannot replace it.
  Settings.ScreenState = options.menu == 3 ? 6 : 1;
  StatusBarAlpha = 32;
  BotBarAlpha = 32;
  SetHeaderIcons(HeaderBar, &BackButtonImage, &NowPlayingButtonImage);
  SetHeaderTitle(HeaderBar, kLongTitle, TitleTextHeight, 400, 0xFFFFFF, 0x0A0A0A);
  if (options.menu) {
    PopupMenuOpen = 1;
    OpenMoreMenu();
  }
  plat::SetTimer(window, kFrameTimer, 60);
  // Draws the first frame now instead of leaving the window blank until the first tick, 60 ms
  // later.
  DrawBarsFrame();

  plat::Msg msg;
  while (plat::GetMessage(&msg)) {
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  // The tick draws into MainScreen, so the timer stops before the screen is closed.
  plat::KillTimer(window, kFrameTimer);
  ScreenClose(MainScreen);
  ScreenDestroy(MainScreen);
  // The quit message carries the code given to PostQuitMessage, which is 0 when the window is
  // closed.
  return int(msg.wParam);
}
