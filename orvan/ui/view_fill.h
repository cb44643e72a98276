// A brush's colour over a rectangle of the current view (corners in view
// coordinates, the right and bottom edges excluded), whatever way the view
// is turned.
#pragma once

#include <cstdint>

#include "orvan/graphics/primitives.h"

void FillViewRect(orvan::Brush& brush, int left, int top, int right, int bottom, uint32_t alpha);
