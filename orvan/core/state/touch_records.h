// What the pen-up tests of the Now Playing screen and the album flow need
// from the touch that began the gesture: its point and tick, the last
// single tap, and the album flow's horizontal momentum; and the three small
// gesture tests over them. All on the UI thread; coordinates are the view's.
#pragma once

#include <cstdint>

extern int TouchDownX, TouchDownY;
extern uint32_t TouchDownTick;
extern int LastTapX, LastTapY;
extern uint32_t LastTapTick;
extern double FlowDragVelocity;
extern int32_t FlowDragTime;

// A second tap within 500 ms and 40<<s on both axes of the last one.
bool IsDoubleTap(int x, int y);
// The finger stayed down for more than 25 ms.
bool IsMoveDue();
// (x, y) within r<<s of the touch-down point on both axes.
bool IsNearTouchDown(int x, int y, int r);
