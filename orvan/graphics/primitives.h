// The fill colour object and the primitives that draw straight into the
// back buffer in physical coordinates, with the mappings from the
// coordinates of a turned view. Whole-buffer operations (clear, darken) walk
// the back buffer in memory order.
#pragma once

#include <cstdint>

#include "orvan/graphics/screen.h"

namespace orvan {

constexpr uint32_t kBrushKind = 10001;

struct Brush {
  uint32_t Kind = kBrushKind;
  uint16_t Colour = 0;
};

void BrushInit(Brush& brush);
void BrushDestroy(Brush& brush);
int BrushSetColor(Brush& brush, uint16_t colour);

// 8-bit components in the Screen's pixel format.
uint16_t MakeColor(const Screen& screen, uint32_t red, uint32_t green, uint32_t blue);

// Selects the brush for ScreenFillRect and returns the one selected before.
// Without a brush: LastError 113, nothing changes; a brush of another kind is
// not selected and none is returned.
Brush* ScreenSelectObject(Screen& screen, Brush* brush);

int ScreenClear(Screen& screen, uint8_t byte);
// Lines in physical coordinates; x2 (y2) is not drawn.
int ScreenHLine(Screen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, uint32_t alpha);
int ScreenVLine(Screen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, uint32_t alpha);
// A horizontal line of a view turned by `rotation`, drawn as a physical line.
void ScreenLine(Screen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotation, uint16_t colour,
                uint32_t alpha);
// The selected brush's colour over a physical rectangle (corners in any
// order, the upper bounds excluded).
int ScreenFillRect(Screen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t alpha);
int ScreenFillRectRotated(Screen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t alpha,
                          uint8_t rotation);
// Every back-buffer pixel at n/32 of its brightness.
void ScreenDarken(Screen& screen, uint32_t n);

// Internal: scales `count` contiguous pixels from src into dst at n/32 in the
// Screen's format (src may be dst). Used by darken, the fades and the
// full-screen show.
void ScalePixels(const Screen& screen, uint16_t* dst, const uint16_t* src, uint32_t count, uint32_t n);

}  // namespace orvan
