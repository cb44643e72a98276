// The one rule by which every text wider than its box moves: the header
// title, the folder browser's title label and the song bar's texts.
//
// A scrolling text rests for 35 drawn frames at its start, then moves left
// by (ticks since the last drawn frame) / divisor x speed pixels a frame; a
// second copy follows it, a fifth of the box width behind its end, and when
// that copy reaches the box's left edge the text is back at its start and
// rests again. A text that fits stands still at the x its owner chose.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/bars/bar_records.h"

// Frames a scrolling text rests at its start.
constexpr uint8_t kMarqueePauseFrames = 35;

// The text is wider than its box: it scrolls from its start, resting first.
void MarqueeStartScrolling(MarqueeState& marquee);
// The text fits: it stands at x (relative to the drawing origin).
void MarqueeStandAt(MarqueeState& marquee, float x);

// Draws the text with the given blit alpha (BLIT_KEYED): a still text at
// (originX + integer part of textPos, y); a scrolling one inside the box
// that starts at boxX and is boxWidth wide, moved by the rule at the tick
// count now. Neither copy is ever drawn outside the box.
void DrawMarqueeText(MarqueeState& marquee, const orvan::Bitmap& text, orvan::Screen& screen, int originX, int boxX,
                     int y, int boxWidth, uint32_t alpha);
