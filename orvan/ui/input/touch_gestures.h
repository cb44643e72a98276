// The small gesture tests every touch screen shares (a tap near its
// touch-down, a press held long enough, a double tap) and the turn of
// touch points and arrow keys from the display's orientation into the
// drawing view's.
#pragma once

#include <cstdint>

// The last touch-down of Now Playing, the album flow and the folder
// browser (the list pages keep their own press point).
extern int TouchDownX, TouchDownY;
extern uint32_t TouchDownTick;
// The last single tap that can begin a double tap.
extern int LastTapX, LastTapY;
extern uint32_t LastTapTick;

// Within r<<s of the touch-down on both axes.
bool IsNearTouchDown(int x, int y, int r);
// The finger stayed down more than 25 ms.
bool IsMoveDue();
// Less than 500 ms after the last tap and within 40<<s of it on both axes.
bool IsDoubleTap(int x, int y);

// The turn d = (q(ViewRotation) - q(SystemOrientation)) mod 4 with q the
// quarter turns of the codes 0, 1, 2 and 4; nothing when either code is
// none of them.
void RotateTouchPoint(int& x, int& y);
void RotateArrowKey(uint32_t& key);
