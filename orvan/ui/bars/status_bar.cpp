/*
 * Draws one frame of the status bar from values set elsewhere, then moves the bar's fade and the
 * charging pulse on by one step. The band goes down first and the pictures over it. StatusBarAlpha
 * caps the opacity of everything drawn, so all parts fade together. StatusIcons holds codes into
 * the icon strip: entries 0 to 3 line up beside the battery, entry 4 belongs to the operator.
 */
#include <algorithm>

#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/primitives.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/skin_values.h"

using namespace orvan;

namespace {

constexpr uint8_t kFadeStep = 4;
constexpr int kSignalBars = 5;

// Icon code i of the status icon strip at (x, y).
void DrawSystemIcon(int code, int x, int y, uint32_t alpha) {
  const int s = ScreenScaleShift;
  // Widths and offsets in the settings are unscaled, hence the shifts; code indexes both tables
  // directly.
  BlitRectToView(SystemIconsImage, MainScreen, x, y, Settings.StatusIconWidths[code] << s, 0,
                 Settings.StatusIconOffsets[code] << s, 0, BLIT_KEYED, alpha);
}

void Fill(Brush& brush, int x1, int y1, int x2, int y2, uint32_t alpha) {
  ScreenSelectObject(MainScreen, &brush);
  ScreenFillRectRotated(MainScreen, x1, y1, x2, y2, alpha, ViewRotation);
}

void DrawSignalBars(uint32_t alpha) {
  const int s = ScreenScaleShift;
  for (int k = 0; k < kSignalBars; k++) {
    const int x = (1 << s) + k * (4 << s);
    // Lit bars grow with k and unlit ones are stubs. At s = 0 and level 3 the tops are 10, 8, 6,
    // 11, 11 over a common bottom of 12.
    const int top = k < PhoneSignalLevel ? (10 - 2 * k) << s : 11 << s;
    Fill(LightBrush, x, top, x + (3 << s), 12 << s, alpha);
  }
}

}  // namespace

void DrawStatusBar() {
  const uint32_t a = StatusBarAlpha, ai = std::min<uint32_t>(a, 29);
  if (!Settings.StatusBarShown && a == 0) return;
  const int s = ScreenScaleShift;
  Fill(BlackBrush, 0, 0, ScreenWidth, StatusBarHeight, std::min<uint32_t>(a, 20));
  DrawSystemIcon(0, ScreenWidth - (21 << s), 0, ai);
  BlitRectToView(OperatorImage, MainScreen, OperatorX, (StatusBarHeight - OperatorImage.Height) / 2, 0, 0, 0, 0,
                 BLIT_KEYED, a);
  const int afterOperator = OperatorX + OperatorImage.Width + (1 << s);
  // OperatorX doubles as a flag: 1<<s means no operator name, so there are no signal bars and no
  // cellular icon.
  if (OperatorX != (1 << s)) {
    if (CellularDataType != 0) {
      if (ConnectionIconWidth > 0)
        BlitRectToView(ConnectionIconsImage, MainScreen, afterOperator, 1 << s, ConnectionIconWidth, 0,
                       (CellularDataType - 1) * ConnectionIconWidth, 0, BLIT_KEYED, ai);
    } else if (StatusIcons[4] != 0) {
      DrawSystemIcon(StatusIcons[4], afterOperator, 0, ai);
    }
    DrawSignalBars(ai);
  } else if (StatusIcons[4] != 0) {
    DrawSystemIcon(StatusIcons[4], afterOperator, 0, ai);
  }
  BlitRectToView(ClockImage, MainScreen, ScreenWidth / 2 - ClockImage.Width / 2,
                 (StatusBarHeight - ClockImage.Height) / 2, 0, 0, 0, 0, BLIT_KEYED, a);
  // A level of 255 means not reported and draws no fill.
  if (BatteryLevel <= 100) {
    const int x = ScreenWidth - (18 << s);
    // At s = 0 the fill is 102 * 7 / 50 = 14 pixels wide at level 100, 7 at level 50 and 0 at
    // level 0.
    Fill(BatteryBrush, x, 5 << s, x + (BatteryLevel + 2) * (7 << s) / 50, 11 << s,
         std::min<uint32_t>(std::min<uint32_t>(BatteryBarAlpha, 32), a));
  }
  int px = ScreenWidth - (21 << s) + (1 << s);
  for (int i = 0; i < 4; i++) {
    const uint8_t code = StatusIcons[i];
    // An empty slot takes no room, so the icons close up from right to left.
    if (code == 0 || code >= 10) continue;
    px -= ((1 << s) + Settings.StatusIconWidths[code]) << s;
    DrawSystemIcon(code, px, 0, ai);
  }
  if (Settings.StatusBarShown && a != 32) StatusBarAlpha = uint8_t(std::min<int>(a + kFadeStep, 32));
  if (!Settings.StatusBarShown && a != 0) StatusBarAlpha = uint8_t(std::max<int>(int(a) - kFadeStep, 0));
  // While charging, the alpha climbs to 45 and restarts at 3; the cap of 32 above holds the fill
  // at full strength for the last steps.
  if (ACStatus == 1 && ++BatteryBarAlpha > 45) BatteryBarAlpha = 3;
}
