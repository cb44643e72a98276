// The About page as a screen: opened from the More menu, its pen handling
// and the action a pen-up asks for.
#pragma once

#include <cstdint>

// Opens the About page from the More menu.
void OpenAboutScreen();
// The About page's pen-down (the drag's start point and tick out; 1 when it
// can be dragged), move, pen-up (the action it asks for) and inertia step,
// and the action taken at a pen-up.
int AboutPageTouchDown(int x, int y, int* outY, uint32_t* outTick);
void AboutPageTouchMove(int x, int y, double delta, int milliseconds);
int AboutPageTouchUp(int x, int y, bool slow);
void AboutPageInertiaStep();
void TakeAboutAction(int action);
