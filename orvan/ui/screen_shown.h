// Whether a frame drawn now reaches the user: the screen is open and not
// suspended (the display is off). Animations that only show something skip
// their frames and waits otherwise.
#pragma once

#include "orvan/graphics/screen.h"

inline bool ScreenShowsFrames() { return orvan::MainScreen.BackBuffer && !orvan::MainScreen.Suspended; }
