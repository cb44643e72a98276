/*
 * Selects the brush into the main screen, fills with the current ViewRotation, then puts back the
 * brush selected before, if any.
 */
#include "orvan/ui/view_fill.h"

#include "orvan/core/state/player_state.h"

void FillViewRect(orvan::Brush& brush, int left, int top, int right, int bottom, uint32_t alpha) {
  orvan::Brush* before = orvan::ScreenSelectObject(orvan::MainScreen, &brush);
  orvan::ScreenFillRectRotated(orvan::MainScreen, left, top, right, bottom, alpha, ViewRotation);
  if (before) orvan::ScreenSelectObject(orvan::MainScreen, before);
}
