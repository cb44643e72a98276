// The folder browser's title label: one line of text in a box between the
// Up and Now Playing buttons, centred on the screen when it fits (kept
// inside the box), a marquee inside the box when it does not. The record
// and its set-up are in bar_records.h.
#pragma once

#include <cstdint>

#include "orvan/ui/bars/bar_records.h"
#include "platform/text/ustring.h"

// Renders the text (background is the key colour) and decides scrolling or
// centring on totalWidth.
void MarqueeLabelSetText(MarqueeLabelRecord& label, plat::U16View text, int height, int weight, uint32_t colour,
                         uint32_t background, int totalWidth);
// A new box width, and the same decision again; a text that scrolls starts
// again from its beginning.
void MarqueeLabelSetWidth(MarqueeLabelRecord& label, int width, int totalWidth);
// Draws the label with its box at x + boxX, vertically centred in the box
// from y.
void DrawMarqueeLabel(MarqueeLabelRecord& label, int x, int y, uint32_t alpha);

// The folder browser's title label.
void SetFolderBrowserTitle(plat::U16View title);
