// The main window's own share of the pen and the keys: it measures every
// pen move (speeds, the drag distances the kinetic scrolling spends, the
// release speed), runs the key table, and hands each event to the touch
// code of the current screen state (orvan/ui/input/).
#pragma once

#include <cstdint>

#include "orvan/core/state/touch_records.h"
#include "platform/window/window.h"

// The last pen point of a down or move, turned into the view.
extern int TouchX, TouchY;
// The previous handled point and the time of the last handled move.
extern int LastTouchX, LastTouchY;
extern uint32_t LastMoveTick;
// Time between the last two handled moves (ms).
extern uint32_t LastMoveInterval;
// Absolute speeds of the last move and of the one before (px/s).
extern double SpeedX, SpeedY, PrevSpeedX, PrevSpeedY;
// Vertical drag distance since the last change of direction (positive: the
// finger moved up) and its time; the horizontal one likewise (positive: the
// finger moved left). The vertical pair lives with the row-cache lists
// (orvan/ui/row_lists/row_ring.cpp), which spend it too; the horizontal one
// with the touch records.
extern double KineticVelocity;
extern int KineticTime;

// Repeats of a held left or right arrow on Now Playing (0: no key seek).
extern int SeekKeyRepeats;
// The display was switched off by key 0xC3.
extern uint8_t LcdOffByKey;

// A release is slow below this speed on both of the last two moves.
inline constexpr double kSlowReleaseSpeed = 60.0;
// ... or when the last moves were this far apart, or the pen rested this
// long after the last move.
inline constexpr uint32_t kSlowReleaseGapMs = 150;
// Drag distance beyond which a stroke is a flick (shifted by the scale).
inline constexpr int kFlickDistance = 100;

void HandleKeyDown(uint32_t key);
void HandleKeyUp(uint32_t key);
// lParam: x in the low and y in the high 16 bits (unsigned).
void HandlePenDown(plat::LParam lParam);
void HandlePenMove(plat::LParam lParam);
void HandlePenUp(plat::LParam lParam);

// Whether a release now is slow by the vertical (or horizontal) speeds.
bool IsSlowReleaseY();
bool IsSlowReleaseX();

// The screens' routing (orvan/ui/input/pen_routing.cpp): a handled move of
// (dx, dy) over dt ms after the measurement, and a pen-up at (x, y).
void RoutePenMove(int dx, int dy, uint32_t dt);
void RoutePenUp(int x, int y, bool slow);
