// The turn of touch points and arrow keys from the display's orientation
// into the drawing view's. The gesture tests every screen shares are in
// orvan/core/state/touch_records.h.
#pragma once

#include <cstdint>

#include "orvan/core/state/touch_records.h"

// The turn d = (q(ViewRotation) - q(SystemOrientation)) mod 4 with q the
// quarter turns of the codes 0, 1, 2 and 4; nothing when either code is
// none of them.
void RotateTouchPoint(int& x, int& y);
void RotateArrowKey(uint32_t& key);

// A drag of Now Playing or the album flow begins at (x, y): the pen is
// down there now, every momentum is zero.
void BeginTouchDrag(int x, int y);
