// The About page under the pen, as the screen table routes it: the press
// on a button or the start of a drag, the page following the finger, and
// the release that takes a button's action.
#include "orvan/core/control/player_module.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/transitions.h"

int AboutTouchDown(int x, int y) {
  DragActive = uint8_t(AboutPageTouchDown(x, y, &LastTouchY, &LastMoveTick) ? 1 : 0);
  if (DebugOn) DebugPrint(u"STATE_ABOUT pressed %d", int(DragActive));
  return DragActive;
}

void AboutTouchMove(int, int dy, uint32_t dt) {
  AboutPageTouchMove(TouchX, TouchY, double(dy), int(dt));
  if (DebugOn) DebugPrint(u"MOVE About %d", dy);
}

void AboutRelease(int x, int y, bool slow) {
  if (!HandleMinimizeCornerTap(x, y)) {
    TakeAboutAction(AboutPageTouchUp(x, y, slow));
    DragActive = 0;
  }
  UpdateFrame();
}
