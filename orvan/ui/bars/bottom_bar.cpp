/*
 * Lays out the bottom bar, tests touches against its buttons and draws it frame by frame.
 * ComputeBarGeometry needs the final caption sizes and must run before touches or drawing, since
 * both use the positions it sets. A press leaves a mark in BotButtons, which the release test
 * reads and DrawBotBar turns into the highlight. DrawBotBar also advances the fade, so the fade's
 * speed follows the frame rate.
 */
#include "orvan/ui/bars/bottom_bar.h"

#include <algorithm>

#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/hit_rect.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/screen_drawers.h"

using namespace orvan;

int BotBarTop = 0;
int BotBarCellWidth = 0;
uint8_t BotBarAlpha = 0;
uint8_t PopupMenuOpen = 0;

namespace {

constexpr uint8_t kFadeStep = 8;

// The touch area is as wide as the caption, not the cell, and reaches from the bar's top to the
// screen's bottom.
bool InButton(int i, int x, int y) {
  const BotButton& b = BotButtons[i];
  return PointInRect(x, y, b.x, BotBarTop, b.x + b.caption.Width, ScreenHeight);
}

}  // namespace

void ComputeBarGeometry() {
  const int s = ScreenScaleShift;
  BotBarTop = ScreenHeight - (40 << s);
  // The cells start 2<<s left of the screen. With s = 0, a screen 240 wide and a caption 20 wide,
  // a cell is 244 / 5 = 48 and button 1 stands at -2 + 48 + 14 = 60.
  BotBarCellWidth = (ScreenWidth + (4 << s)) / 5;
  const int c = BotBarCellWidth;
  for (int i = 0; i < kBotButtonCount; i++) {
    BotButton& b = BotButtons[i];
    b.x = -(2 << s) + i * c + (c - b.caption.Width) / 2;
    b.y = BotBarTop + ((40 << s) - b.caption.Height) / 2;
  }
}

void ResetBotButton() {
  if (DebugOn) DebugPrint(u"ResetBotButton");
  for (BotButton& b : BotButtons) b.pressed = 0;
}

int PressBotButton(int x, int y) {
  if (y <= BotBarTop) return 0;
  ResetBotButton();
  for (int i = 0; i < kBotButtonCount; i++) {
    if (i == 1 && IsShown(::Screen::Songs)) continue;  // the Songs button on the Songs page
    // Full alpha is what makes a button enabled; a dimmed one takes no press.
    if (BotButtons[i].alpha != 32) continue;
    if (InButton(i, x, y)) {
      BotButtons[i].pressed = 1;
      return 1;
    }
  }
  return 0;
}

int ReleaseBotButton(int i, int x, int y) {
  if (i < 0 || i >= kBotButtonCount) return 0;
  return BotButtons[i].pressed && InButton(i, x, y) ? 1 : 0;
}

void DrawBotBar(int offsetX) {
  if (offsetX <= -ScreenWidth) return;
  if (!Settings.BotBarShown && BotBarAlpha == 0 && !PopupMenuOpen) return;
  orvan::Screen& screen = MainScreen;
  const int s = ScreenScaleShift;
  if (PopupMenuOpen) {
    // The menu replaces the strip and buttons, but the fade at the end still advances meanwhile.
    ScreenDarken(screen, 16);
    if (!PopupMenuSlideStep(PopupMenu)) PopupMenuOpen = 0;
  } else {
    BlitToScreen(BotBarStrip, screen, offsetX, BotBarTop, ScreenWidth, 0, BLIT_ALPHA, BotBarAlpha);
    const int state = Settings.ScreenState;
    if (state != static_cast<int>(::Screen::FolderBrowser)) {
      const int left = state * BotBarCellWidth - (2 << s) + offsetX;
      ScreenSelectObject(screen, &BlueBrush);
      ScreenFillRectRotated(screen, left, BotBarTop, left + BotBarCellWidth, ScreenHeight,
                            std::min<uint32_t>(BotBarAlpha, 20), ViewRotation);
    }
    for (int i = 0; i < kBotButtonCount; i++) {
      BotButton& b = BotButtons[i];
      const int dim = i != state ? 10 : 0;
      // At full bar alpha an enabled button gets 32 on its own page and 22 on others; with the bar
      // at 16 both get 16. The lower clamp matters for a button alpha below 10.
      const int alpha = std::clamp(std::min(int(b.alpha) - dim, int(BotBarAlpha)), 0, 32);
      BlitRectToView(b.caption, screen, b.x + offsetX, b.y, 0, 0, 0, 0, BLIT_KEYED, uint32_t(alpha));
      DrawPressFade(b.pressed, b.x + offsetX, b.y, b.caption.Width, b.caption.Height,
                    uint8_t(std::min<int>(BotBarAlpha, 32)));
    }
  }
  // Stepping after the drawing makes a fade-in draw 0, 8, 16, 24, 32.
  if (Settings.BotBarShown && BotBarAlpha != 32) BotBarAlpha = uint8_t(std::min(BotBarAlpha + kFadeStep, 32));
  if (!Settings.BotBarShown && BotBarAlpha != 0) BotBarAlpha = uint8_t(std::max(BotBarAlpha - kFadeStep, 0));
}
