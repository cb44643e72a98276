/*
 * Holds the pen measurements the screens share and judges from them whether a release is slow.
 */
#include "orvan/ui/input/pen_state.h"

#include "orvan/core/state/player_state.h"
#include "orvan/core/state/window_ids.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

int TouchX = 0, TouchY = 0;
int LastTouchX = 0, LastTouchY = 0;
uint32_t LastMoveTick = 0;
uint32_t LastMoveInterval = 0;
double SpeedX = 0, SpeedY = 0, PrevSpeedX = 0, PrevSpeedY = 0;
double KineticVelocity = 0;
int KineticTime = 0;
int SeekKeyRepeats = 0;
uint8_t DragActive = 0;

namespace {

// Speeds of 50 and 80 with short gaps are not slow, since both must be below 60. The same speeds
// after a rest of 200 ms are, as the rest alone exceeds 150.
bool SlowRelease(double speed, double prevSpeed) {
  // Unsigned subtraction stays right when the tick counter wraps.
  uint32_t rest = plat::GetTickCount() - LastMoveTick;
  return (speed < kSlowReleaseSpeed && prevSpeed < kSlowReleaseSpeed) || LastMoveInterval > kSlowReleaseGapMs ||
         rest > kSlowReleaseGapMs;
}

}  // namespace

bool IsSlowReleaseY() { return SlowRelease(SpeedY, PrevSpeedY); }
bool IsSlowReleaseX() { return SlowRelease(SpeedX, PrevSpeedX); }

void RequestQuit() {
  DragActive = 0;
  plat::SetTimer(MainWindow, kQuitTimer, 0);
}
