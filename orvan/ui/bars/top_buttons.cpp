/*
 * Turns presses and releases on the two top buttons into marks and results. A release clears its
 * mark before testing the point, so sliding off the button cancels the press.
 */
#include "orvan/ui/bars/top_buttons.h"

#include "orvan/core/state/player_state.h"
#include "orvan/ui/hit_rect.h"
#include "orvan/ui/interface_objects.h"

uint8_t UpPressed = 0;
uint8_t NowPlayingPressed = 0;

namespace {

// This area starts at the screen's top edge, whereas the Now Playing area starts below the status
// bar.
bool InUpButton(int x, int y) { return PointInRect(x, y, 0, 0, BackButtonImage.Width, TopBarHeight); }

bool InNowPlayingButton(int x, int y) {
  return PointInRect(x, y, ScreenWidth - NowPlayingButtonImage.Width, StatusBarHeight, ScreenWidth, TopBarHeight);
}

}  // namespace

int PressUpButton(int x, int y) {
  if (y >= TopBarHeight || !InUpButton(x, y)) return 0;
  UpPressed = 1;
  return 1;
}

int ReleaseUpButton(int x, int y) {
  if (y >= TopBarHeight || !UpPressed) return 0;
  UpPressed = 0;
  return InUpButton(x, y) ? 1 : 0;
}

int PressNowPlayingButton(int x, int y) {
  if (NowPlayingAlpha != 32 || !InNowPlayingButton(x, y)) return 0;
  NowPlayingPressed = 1;
  return 1;
}

int ReleaseNowPlayingButton(int x, int y) {
  if (!NowPlayingPressed) return 0;
  NowPlayingPressed = 0;
  return InNowPlayingButton(x, y) ? 1 : 0;
}
