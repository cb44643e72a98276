// A column of large buttons that slides up from the bottom of the screen
// over the darkened page and slides down again when told to close; the
// More menu is built from it.
//
// Each button picture holds two halves side by side: the normal look on
// the left, the pressed look on the right. Buttons are centred; button i's
// top is menuY + gap + i x (button height + gap), and the last button stands
// apart by half a gap more. Every button is as high as buttonImage.
#pragma once

#include <cstdint>
#include <memory>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"
#include "platform/text/ustring.h"

struct PopupMenuRecord {
  orvan::Screen* screen = nullptr;
  orvan::Bitmap background;  // one pixel wide, as high as the menu
  orvan::Bitmap buttonImage, lastButtonImage;
  std::unique_ptr<orvan::Bitmap[]> labels;
  std::unique_ptr<uint8_t[]> pressed;
  uint8_t arraysMade = 0;
  int width = 0, height = 0;
  int menuY = 0, closedY = 0, openY = 0;
  int downX = 0, downY = 0;
  int buttonWidth = 0;
  int gap = 0, count = 0;
  uint8_t opening = 0;
};

extern PopupMenuRecord PopupMenu;

// Loads folder\gfx\buttonG.png, buttonL.png and sttopbar.png and lays the
// menu out for a screen of width x height: closed, about to open, count
// empty labels, nothing pressed.
void PopupMenuInit(PopupMenuRecord& menu, orvan::Screen& screen, int width, int height, int gap, int count,
                   plat::U16View folder);
// Label i in bold at the text height; background is the key colour.
void PopupMenuSetText(PopupMenuRecord& menu, int i, int height, uint32_t colour, uint32_t background,
                      plat::U16View text);
// Draws the menu at its current top and moves it two button heights on:
// up until it stands open, down once it is closing. 0 once it has closed
// (also at once for buttons of no height, which could never be reached).
int PopupMenuSlideStep(PopupMenuRecord& menu);
// 1 when a button was hit (it alone is marked), else 0.
int PopupMenuTouchDown(PopupMenuRecord& menu, int x, int y);
// Clears the marks once the pen moved more than a button's width or height
// away from the press.
void PopupMenuTouchMove(PopupMenuRecord& menu, int x, int y);
// The marked button under the pen, else -1 (a mark elsewhere is cleared).
int PopupMenuTouchUp(PopupMenuRecord& menu, int x, int y);
// The top of button i at the menu's current place.
int PopupMenuButtonTop(const PopupMenuRecord& menu, int i);
