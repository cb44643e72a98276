#include "orvan/core/state/touch_records.h"

#include <cstdlib>

#include "orvan/core/state/player_state.h"
#include "platform/system/clock.h"

int TouchDownX = 0, TouchDownY = 0;
uint32_t TouchDownTick = 0;
int LastTapX = 0, LastTapY = 0;
uint32_t LastTapTick = 0;
double FlowDragVelocity = 0.0;
int32_t FlowDragTime = 0;

namespace {
constexpr uint32_t kDoubleTapMs = 500;
constexpr uint32_t kPressMs = 25;
constexpr int kDoubleTapZone = 40;
}  // namespace

bool IsDoubleTap(int x, int y) {
  const int zone = kDoubleTapZone << ScreenScaleShift;
  return plat::GetTickCount() - LastTapTick < kDoubleTapMs && std::abs(x - LastTapX) < zone &&
         std::abs(y - LastTapY) < zone;
}

bool IsMoveDue() { return plat::GetTickCount() - TouchDownTick > kPressMs; }

bool IsNearTouchDown(int x, int y, int r) {
  const int zone = r << ScreenScaleShift;
  return std::abs(TouchDownX - x) < zone && std::abs(TouchDownY - y) < zone;
}
