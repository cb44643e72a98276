// The pen as the screens see it: the main window's input code measures
// every down and move (orvan/app/pen_input.cpp) and writes it here; the
// screens' touch code reads it, and sets the drag state and the kinetic
// motion they share with the row-cache lists.
#pragma once

#include <cstdint>

// The last pen point of a down or move, turned into the view.
extern int TouchX, TouchY;
// The previous handled point and the time of the last handled move.
extern int LastTouchX, LastTouchY;
extern uint32_t LastMoveTick;
// Time between the last two handled moves (ms).
extern uint32_t LastMoveInterval;
// Absolute speeds of the last move and of the one before (px/s).
extern double SpeedX, SpeedY, PrevSpeedX, PrevSpeedY;
// The kinetic motion of the lists: vertical drag distance since the last
// change of direction (positive: the finger moved up) as a velocity
// (pixels a step unit, its sign the direction) and its accumulated
// milliseconds. The horizontal pair lives with the touch records.
extern double KineticVelocity;
extern int KineticTime;
// Repeats of a held left or right arrow on Now Playing (0: no key seek).
extern int SeekKeyRepeats;
// The pen drags what it went down on; a pen-up then finishes the drag.
extern uint8_t DragActive;

// A release is slow below this speed on both of the last two moves.
inline constexpr double kSlowReleaseSpeed = 60.0;
// ... or when the last moves were this far apart, or the pen rested this
// long after the last move.
inline constexpr uint32_t kSlowReleaseGapMs = 150;
// Drag distance beyond which a stroke is a flick (shifted by the scale).
inline constexpr int kFlickDistance = 100;

// Whether a release now is slow by the vertical (or horizontal) speeds.
bool IsSlowReleaseY();
bool IsSlowReleaseX();

// Ends any drag and asks the main window to close (its quit timer).
void RequestQuit();
