/*
 * Renders a line of text and chooses between standing still and scrolling. The label record
 * carries that choice from the setters to DrawMarqueeLabel, so a changed text or box width must go
 * through a setter.
 */
#include "orvan/ui/bars/marquee_label.h"

#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/marquee.h"

using namespace orvan;

namespace {

void Place(MarqueeLabelRecord& label, int totalWidth) {
  const int w = label.text.Width;
  if (w > label.boxWidth) {
    MarqueeStartScrolling(label.marquee);
    return;
  }
  // Centred on totalWidth, then pushed into the box: with totalWidth 240, a box from 60 to 220 and
  // a text 150 wide, 45 becomes 60.
  int px = (totalWidth - w) / 2;
  if (px < label.boxX)
    px = label.boxX;
  else if (px + w > label.boxX + label.boxWidth)
    px = label.boxX + label.boxWidth - w;
  MarqueeStandAt(label.marquee, float(px));
}

}  // namespace

void MarqueeLabelSetText(MarqueeLabelRecord& label, plat::U16View text, int height, int weight, uint32_t colour,
                         uint32_t background, int totalWidth) {
  if (label.screen) RenderText(label.text, *label.screen, height, weight, colour, text, 0, 0, 0, 0, background, false, 0);
  Place(label, totalWidth);
  label.yOffset = (label.boxHeight - label.text.Height) / 2;
}

void MarqueeLabelSetWidth(MarqueeLabelRecord& label, int width, int totalWidth) {
  label.boxWidth = width;
  Place(label, totalWidth);
}

void DrawMarqueeLabel(MarqueeLabelRecord& label, int x, int y, uint32_t alpha) {
  if (!label.screen) return;
  // A still text's position already counts from x, so boxX is added for the scrolling box alone.
  DrawMarqueeText(label.marquee, label.text, *label.screen, x, x + label.boxX, y + label.yOffset, label.boxWidth, alpha);
}

void SetFolderBrowserTitle(plat::U16View title) {
  MarqueeLabelSetText(MarqueeLabel, title, TitleTextHeight, 400, 0xFFFFFF, 0x0A0A0A, ScreenWidth);
}
