// The screens as one table: a row per screen, in the order of enum class
// Screen, with what the dispatch calls for that screen on each pen event,
// on each frame tick and on a redraw, and what a list page holds. A null
// entry does nothing on that screen. A screen byte above About finds no
// row, so such a state draws nothing and takes no input.
#pragma once

#include <cstdint>

#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"

struct ScrollList;

struct ScreenRow {
  Screen screen;
  // The pen: the pen-down once the menu has not taken it (1 when a drag
  // starts), a move measured from the last one (dt in ms), the press
  // tracking after a move, the release (slow: no fling left), and the
  // kinetic step of each frame tick while the finger is up.
  int (*touchDown)(int x, int y) = nullptr;
  void (*move)(int dx, int dy, uint32_t dt) = nullptr;
  void (*gestures)() = nullptr;
  void (*penUp)(int x, int y, bool slow) = nullptr;
  void (*kineticStep)() = nullptr;
  // The frame tick's drawing between the frame's begin and its present,
  // and the redraw into the back buffer when the window comes back.
  void (*drawFrame)() = nullptr;
  void (*redraw)() = nullptr;
  // The list pages: the page's drawer, the list it shows and feeds with
  // the pen, its own top list (whose press a release cancels), the rebuild
  // the library asks for, and the header's back icon.
  void (*drawPage)() = nullptr;
  ScrollList* (*activeList)() = nullptr;
  ScrollList* (*pageList)() = nullptr;
  void (*rebuild)() = nullptr;
  void (*headerBack)() = nullptr;
};

// The row of a screen byte; null for a byte above About.
const ScreenRow* ScreenRowOf(uint8_t state);
inline const ScreenRow* ShownScreenRow() { return ScreenRowOf(Settings.ScreenState); }
