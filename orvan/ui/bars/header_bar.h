// The header bar of the list pages: a background strip under the status
// bar, the page title (a marquee when it is wider than its area), an
// optional back button at the left and the Now Playing button at the right,
// each with its press highlight. The record and its set-up are in
// bar_records.h.
#pragma once

#include <cstdint>

#include "orvan/ui/bars/bar_records.h"
#include "platform/text/ustring.h"

// The icons (either may be null) and the title area they leave. Call it
// before SetHeaderTitle, whose placement uses the area.
void SetHeaderIcons(HeaderBarRecord& bar, const orvan::Bitmap* left, const orvan::Bitmap* right);
// Renders the title (background is the key colour) and decides: a title
// wider than the area scrolls; one that fits is centred on the bar and kept
// between the icons.
void SetHeaderTitle(HeaderBarRecord& bar, plat::U16View text, int height, int weight, uint32_t colour,
                    uint32_t background);
void DrawHeaderBar(HeaderBarRecord& bar);
// 1 the left icon, 2 the right icon (its press mark set), 0 neither.
int HeaderTouchDown(HeaderBarRecord& bar, int x, int y);
// 1 or 2 when released on the icon that was pressed, else 0; clears both
// press marks (not the fade).
int HeaderTouchUp(HeaderBarRecord& bar, int x, int y);
