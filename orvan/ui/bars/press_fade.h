// The press highlight every button shows: the press picture centred on the
// button while it is held, fading out in steps of 7 over the frames after
// its release. One fade runs at a time: pressing another button takes it
// over. The header bar keeps a fade of its own; every other button shares
// the one below.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"

// The shared fade (drawn with PressedImage into MainScreen).
extern uint8_t pressFadeActive;
extern uint8_t pressFadeAlpha;
extern int pressFadeX, pressFadeY;

// One frame of the shared fade for the button (x, y, w, h): start is the
// button's press mark, alpha the highlight's opacity while held.
void DrawPressFade(uint8_t start, int x, int y, int w, int h, uint8_t alpha);

// The rule itself over a fade state of the caller's.
struct PressFadeRef {
  uint8_t& active;
  uint8_t& alpha;
  int& x;
  int& y;
};
void StepPressFade(PressFadeRef fade, const orvan::Bitmap* picture, orvan::Screen& screen, uint8_t start, int x, int y,
                   int w, int h, uint8_t alpha);
