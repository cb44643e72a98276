/*
 * Places the header bar's icons and title, draws them and handles their touches. Icons come first,
 * then the title, then a draw each frame. HeaderTouchDown sets a press mark that DrawHeaderBar
 * shows as a highlight, and HeaderTouchUp reports the hit and clears the marks, which lets the
 * highlight fade.
 */
#include "orvan/ui/bars/header_bar.h"

#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/marquee.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/hit_rect.h"

using namespace orvan;

namespace {

bool InLeftIcon(const HeaderBarRecord& bar, int px, int py) {
  return bar.hasLeft && bar.leftIcon &&
         PointInRect(px, py, bar.leftX, bar.leftY, bar.leftX + bar.leftIcon->Width, bar.leftY + bar.leftIcon->Height);
}

bool InRightIcon(const HeaderBarRecord& bar, int px, int py) {
  return bar.hasRight && bar.rightIcon &&
         PointInRect(px, py, bar.rightX, bar.rightY, bar.rightX + bar.rightIcon->Width, bar.rightY + bar.rightIcon->Height);
}

// Both icons pass the same four fade fields by reference, so they share one fade, which tells them
// apart by x and y.
void DrawIcon(HeaderBarRecord& bar, const Bitmap& icon, int x, int y, uint8_t pressed) {
  BlitRectToView(icon, *bar.screen, x, y, 0, 0, 0, 0, SRCCOPY, 32);
  StepPressFade({bar.fadeActive, bar.fadeAlpha, bar.fadeX, bar.fadeY}, bar.pressImage, *bar.screen, pressed, x, y,
                icon.Width, icon.Height, 30);
}

}  // namespace

// The title area is what the icons and one margin beside each leave. With x 0, width 240, margin
// 4, a left icon of 30 and a right one of 40, it starts at 34 and is 240 - 34 - 44 = 162 wide,
// ending at 196, a margin before the right icon at 200.
void SetHeaderIcons(HeaderBarRecord& bar, const Bitmap* left, const Bitmap* right) {
  const int barHeight = bar.background.Height;
  bar.hasLeft = left ? 1 : 0;
  bar.hasRight = right ? 1 : 0;
  bar.leftIcon = left;
  bar.rightIcon = right;
  int used = 0;
  bar.areaX = 0;
  if (left) {
    bar.leftX = bar.x;
    bar.areaX = bar.margin + left->Width;
    bar.leftY = bar.y + (barHeight - left->Height) / 2;
    used = bar.margin + left->Width;
  }
  if (right) {
    bar.rightX = bar.x + bar.width - right->Width;
    bar.rightY = bar.y + (barHeight - right->Height) / 2;
    used += right->Width + bar.margin;
  }
  bar.areaWidth = bar.width - used;
}

void SetHeaderTitle(HeaderBarRecord& bar, plat::U16View text, int height, int weight, uint32_t colour,
                    uint32_t background) {
  if (bar.screen) RenderText(bar.title, *bar.screen, height, weight, colour, text, 0, 0, 0, 0, background, false, 0);
  const int w = bar.title.Width;
  if (w > bar.areaWidth) {
    MarqueeStartScrolling(bar.marquee);
  } else {
    // Centred on the whole bar first, then pushed off an icon if needed. With limits 34 and 196 in
    // a bar of 240, a title of 160 would stand at 40 and end at 200, so it moves to 36.
    int px = (bar.width - w) / 2;
    const int leftLimit = bar.margin + (bar.hasLeft && bar.leftIcon ? bar.leftX + bar.leftIcon->Width : 0);
    const int rightLimit = bar.hasRight && bar.rightIcon ? bar.rightX - bar.margin : bar.width - bar.margin;
    if (px < leftLimit)
      px = leftLimit;
    else if (px + w > rightLimit)
      px = rightLimit - w;
    MarqueeStandAt(bar.marquee, float(px));
  }
  bar.titleY = bar.y + (bar.background.Height - bar.title.Height) / 2;
}

void DrawHeaderBar(HeaderBarRecord& bar) {
  if (!bar.screen) return;
  Screen& screen = *bar.screen;
  BlitToScreen(bar.background, screen, bar.x, bar.y, bar.width, 0, BLIT_ALPHA, bar.backgroundAlpha);
  // The origin is 0 because a still title's textPos is already a view coordinate; areaX and
  // areaWidth matter only while it scrolls.
  DrawMarqueeText(bar.marquee, bar.title, screen, 0, bar.areaX, bar.titleY, bar.areaWidth, 32);
  if (bar.hasLeft && bar.leftIcon) DrawIcon(bar, *bar.leftIcon, bar.leftX, bar.leftY, bar.leftPressed);
  if (bar.hasRight && bar.rightIcon) DrawIcon(bar, *bar.rightIcon, bar.rightX, bar.rightY, bar.rightPressed);
}

int HeaderTouchDown(HeaderBarRecord& bar, int x, int y) {
  if (InLeftIcon(bar, x, y)) {
    bar.leftPressed = 1;
    return 1;
  }
  if (InRightIcon(bar, x, y)) {
    bar.rightPressed = 1;
    return 2;
  }
  return 0;
}

int HeaderTouchUp(HeaderBarRecord& bar, int x, int y) {
  int result = 0;
  if (bar.leftPressed && InLeftIcon(bar, x, y)) result = 1;
  if (bar.rightPressed && InRightIcon(bar, x, y)) result = 2;
  // Cleared even when the pen came up elsewhere, or the icon would stay highlighted.
  bar.leftPressed = 0;
  bar.rightPressed = 0;
  return result;
}
