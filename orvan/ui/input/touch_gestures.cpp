#include "orvan/ui/input/touch_gestures.h"

#include "orvan/core/control/player_module.h"
#include "orvan/core/state/player_state.h"
#include "orvan/ui/input/pen_state.h"
#include "platform/system/clock.h"

namespace {

constexpr uint32_t kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;

// Quarter turns of an orientation code, -1 for a code that is none.
int QuarterTurns(uint8_t code) {
  switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return -1;
  }
}

// The view's turn against the display, -1 when it is unknown.
int ViewTurn() {
  int view = QuarterTurns(ViewRotation), system = QuarterTurns(SystemOrientation);
  if (view < 0 || system < 0) return -1;
  return ((view - system) % 4 + 4) % 4;
}

}  // namespace

void RotateTouchPoint(int& x, int& y) {
  int w = ScreenWidth, h = ScreenHeight, ox = x, oy = y;
  switch (ViewTurn()) {
    case 1: x = w - oy; y = ox; break;
    case 2: x = w - ox; y = h - oy; break;
    case 3: x = oy; y = h - ox; break;
    default: break;
  }
}

void RotateArrowKey(uint32_t& key) {
  // The arrows in clockwise order: a quarter turn takes each to the next.
  static constexpr uint32_t kClockwise[4] = {kVkLeft, kVkUp, kVkRight, kVkDown};
  int turn = ViewTurn();
  if (turn <= 0) return;
  for (int i = 0; i < 4; ++i) {
    if (kClockwise[i] == key) {
      key = kClockwise[(i + turn) % 4];
      return;
    }
  }
}

void BeginTouchDrag(int x, int y) {
  DragActive = 1;
  LastTouchX = x;
  LastTouchY = y;
  FlowDragVelocity = 0;
  FlowDragTime = 0;
  KineticVelocity = 0;
  KineticTime = 0;
  const uint32_t now = plat::GetTickCount();
  LastMoveTick = now;
  TouchDownTick = now;
  TouchDownX = x;
  TouchDownY = y;
}
