/*
 * Renders the whole About page once into a bitmap and then moves that bitmap up and down under the
 * pen. pageY is the screen row of the bitmap's top and rests between lowerLimit and topLimit;
 * button positions are stored relative to the page. A press either arms a button or starts a drag,
 * moves gather velocity, and the release reports an action or leaves the velocity to
 * AboutPageInertiaStep. BuildAboutPage must run first, and AboutPageSetClip must set the area that
 * takes drags and bounds a scroll step.
 */
#include "orvan/ui/about/about_page.h"

#include <algorithm>

#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/hit_rect.h"
#include "orvan/ui/skin/lower_case.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

using namespace orvan;

namespace {

constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// A fling's step is its gathered velocity over the drag's time, scaled to
// the frame tick; each step keeps nine tenths of the velocity.
constexpr double kFlingScale = 160.0;
constexpr double kFlingDecay = 0.9;

int ButtonHeight(const AboutPageRecord& page) { return page.buttonPicture.Height; }

// The button scrolls with the page: buttonY 54 with pageY -100 is tested from screen row -46.
bool InButton(const AboutPageRecord& page, int buttonX, int x, int y) {
  const int top = page.buttonY + page.pageY;
  return PointInRect(x, y, buttonX, top, buttonX + page.aboutButtonWidth, top + ButtonHeight(page));
}

bool InDonate(const AboutPageRecord& page, int x, int y) { return InButton(page, page.leftButtonX, x, y); }
bool InCancel(const AboutPageRecord& page, int x, int y) { return InButton(page, page.rightButtonX, x, y); }

// Clearing the time as well makes the next drag measure its speed from zero.
void StopMotion(AboutPageRecord& page) {
  page.aboutVelocity = 0.0;
  page.aboutMoveTime = 0;
}

// Stopping the motion here is what lets a press catch a running fling.
void RememberPress(AboutPageRecord& page, int x, int y) {
  StopMotion(page);
  page.pressX = x;
  page.pressY = y;
  page.pressTick = plat::GetTickCount();
}

// Draws a whole text picture onto the page (keyed, or a plain copy).
void Place(AboutPageRecord& page, const Bitmap& text, int x, int y, uint32_t op) {
  BlitToBitmap(page.page, *page.screen, text, x, y, 0, 0, 0, 0, op, 32);
}

void RenderLine(Bitmap& out, const AboutPageRecord& page, int height, uint32_t colour, plat::U16View text,
                uint32_t background) {
  RenderText(out, *page.screen, height, kBoldWeight, colour, text, plat::DT_SINGLELINE, 0, 0, 0, background, false,
             0);
}

}  // namespace

void BuildAboutPage(AboutPageRecord& page, Screen& screen, int width, int height, int top, int margin,
                    int textHeight, int titleHeight, uint32_t textColour, uint32_t accentColour, uint32_t background,
                    plat::U16View folder, plat::U16View title, plat::U16View heading1, plat::U16View text1,
                    plat::U16View heading2, plat::U16View text2, plat::U16View leftCaption,
                    plat::U16View rightCaption) {
  const int t = textHeight, d = titleHeight, m = margin;
  page.screen = &screen;
  page.width = width;
  page.height = height;
  page.pageY = top;
  page.topLimit = top;
  page.aboutBouncing = page.aboutDragging = page.leftPressed = page.rightPressed = 0;
  StopMotion(page);

  const plat::U16 path = plat::Format(u"%s\\gfx\\ptbutton.png", folder);
  if (!LoadPictureFile(page.buttonPicture, screen, path, kFitNatural, 0, 0)) BitmapRelease(page.buttonPicture, false);
  // The picture holds two faces side by side, the normal one on the left and the pressed one on
  // the right, so a 200-pixel picture makes a 100-pixel button.
  page.aboutButtonWidth = page.buttonPicture.Width / 2;
  const int buttonHeight = ButtonHeight(page);

  Bitmap paragraph1, paragraph2;
  // The wrap width leaves out one margin, which the placement at m / 2 splits between both sides.
  RenderText(paragraph1, screen, t, kNormalWeight, textColour, text1, plat::DT_WORDBREAK, width - m, width, 0,
             background, false, 0);
  RenderText(paragraph2, screen, t, kNormalWeight, textColour, text2, plat::DT_WORDBREAK, width - m, width, 0,
             background, false, 0);

  // The bitmap must exist before the lines are rendered onto it, so only the paragraphs are
  // measured; title, headings and gaps are allowed for as d and six text heights.
  const int pageHeight = buttonHeight + 6 * t + paragraph1.Height + paragraph2.Height + d;
  const bool fits = pageHeight < height - top;
  // Equal limits mean the page does not scroll. Otherwise its end can rise to an eighth of the
  // height above the bottom: height 480 and pageHeight 600 give 480 - 60 - 600 = -180, which puts
  // the end at row 420.
  page.lowerLimit = fits ? top : height - height / 8 - pageHeight;
  if (!BitmapCreate(page.page, screen, width, fits ? height : pageHeight, 0xFF, false, 0)) {
    BitmapRelease(page.page, false);
    // Equal limits turn scrolling off when there is no page bitmap.
    page.lowerLimit = top;
  }

  Bitmap line;
  RenderLine(line, page, d, accentColour, title, background);
  // Saved now because the same bitmap is rendered again for the captions and headings.
  const int titleBottom = line.Height;
  Place(page, line, (width - line.Width) / 2, t / 2, SRCCOPY);

  // One text height below the title: with t 16 and a title 30 high, the title covers rows 8 to 38
  // and the buttons start at 54.
  page.buttonY = titleBottom + t / 2 + t;
  page.leftButtonX = m / 2;
  page.rightButtonX = width - page.aboutButtonWidth - m / 2;
  const plat::U16View captions[] = {leftCaption, rightCaption};
  const int buttonXs[] = {page.leftButtonX, page.rightButtonX};
  for (int i = 0; i < 2; i++) {
    if (page.aboutButtonWidth > 0)
      BlitToBitmap(page.page, screen, page.buttonPicture, buttonXs[i], page.buttonY, page.aboutButtonWidth, 0, 0, 0,
                   BLIT_KEYED, 32);
    RenderLine(line, page, d, textColour, captions[i], background);
    // Keyed, so the caption's background does not cover the button face beneath it.
    Place(page, line, buttonXs[i] + (page.aboutButtonWidth - line.Width) / 2,
          page.buttonY + (buttonHeight - line.Height) / 2, BLIT_KEYED);
  }

  int y = page.buttonY + buttonHeight + t;
  const plat::U16View headings[] = {heading1, heading2};
  const Bitmap* paragraphs[] = {&paragraph1, &paragraph2};
  for (int i = 0; i < 2; i++) {
    // A copy, because the lower-casing works in place and the caller's text is only viewed.
    plat::U16 heading(headings[i]);
    LowerCaseText(&heading);
    RenderText(line, screen, t, kBoldWeight, accentColour, heading, plat::DT_SINGLELINE, 0, 0, 0, background, false,
               0);
    Place(page, line, m / 2, y, SRCCOPY);
    y += line.Height;
    Place(page, *paragraphs[i], m / 2, y, SRCCOPY);
    y += paragraphs[i]->Height + t;
  }
}

// The height must not be negative, since AboutPageScrollBy clamps to the range from -visibleHeight
// to visibleHeight.
void AboutPageSetClip(AboutPageRecord& page, int left, int top, int right, int bottom) {
  page.clipLeft = left;
  page.clipTop = top;
  page.clipRight = right;
  page.clipBottom = bottom;
  page.visibleHeight = bottom - top;
}

void DrawAboutPage(AboutPageRecord& page) {
  if (!page.screen) return;
  Screen& screen = *page.screen;
  ScreenClear(screen, 0xFF);
  BlitRectToView(page.page, screen, 0, page.pageY, 0, 0, 0, 0, SRCCOPY, 32);
  if (page.aboutButtonWidth <= 0 || !(page.leftPressed || page.rightPressed)) return;
  const int buttonX = page.leftPressed ? page.leftButtonX : page.rightButtonX;
  // The normal face is already part of the page, so only a held button is drawn again, from the
  // picture's right half.
  BlitRectToView(page.buttonPicture, screen, buttonX, page.buttonY + page.pageY, page.aboutButtonWidth, 0,
                 page.aboutButtonWidth, 0, BLIT_KEYED, 32);
}

// Buttons are tested before the drag area, so a press on one never scrolls the page. The two
// outputs are written only when a drag starts; 0 means the press hit neither, and a running fling
// goes on.
int AboutPageTouchDown(AboutPageRecord& page, int x, int y, int* outY, uint32_t* outTick) {
  page.aboutDragging = page.leftPressed = page.rightPressed = 0;
  if (InDonate(page, x, y) || InCancel(page, x, y)) {
    (InDonate(page, x, y) ? page.leftPressed : page.rightPressed) = 1;
    RememberPress(page, x, y);
    return 1;
  }
  if (PointInRect(x, y, page.clipLeft, page.clipTop, page.clipRight, page.clipBottom)) {
    RememberPress(page, x, y);
    page.aboutDragging = 1;
    if (outY) *outY = y;
    if (outTick) *outTick = page.pressTick;
    return 1;
  }
  return 0;
}

void AboutPageTouchMove(AboutPageRecord& page, int, int, double delta, int milliseconds) {
  if (!page.aboutDragging) return;
  // Sums rather than the latest move, so the fling gets the average speed of the whole drag. A
  // positive delta moves the page up.
  page.aboutVelocity += delta;
  page.aboutMoveTime += milliseconds;
  AboutPageScrollBy(page, int(delta));
}

// Moves the page by k, positive upwards, for both drags and inertia steps. During a drag the page
// may pass its limits freely and is only marked as bouncing; without one, passing a limit turns
// the velocity round, and the following steps bring the page back.
void AboutPageScrollBy(AboutPageRecord& page, int k) {
  if (page.topLimit == page.lowerLimit) return;
  k = std::clamp(k, -page.visibleHeight, page.visibleHeight);
  page.pageY -= k;
  if (page.aboutBouncing && !page.aboutDragging) {
    // Coming back after being carried past an end: stop on it.
    const bool home = (page.aboutVelocity > 0 && page.pageY < page.topLimit) ||
                      (page.aboutVelocity < 0 && page.pageY > page.lowerLimit);
    // The sign tells which end it returns to: a positive velocity moves the page up to topLimit, a
    // negative one down to lowerLimit.
    if (home) {
      page.pageY = page.aboutVelocity > 0 ? page.topLimit : page.lowerLimit;
      StopMotion(page);
      page.aboutBouncing = 0;
    }
    return;
  }
  if (page.lowerLimit <= page.pageY && page.pageY <= page.topLimit) {
    page.aboutBouncing = 0;
  } else {
    page.aboutBouncing = 1;
    // A drag keeps its velocity here, because the release sets the way back itself.
    if (!page.aboutDragging) page.aboutVelocity = -page.aboutVelocity;
  }
}

int AboutPageTouchUp(AboutPageRecord& page, int x, int y, bool slow) {
  if (page.aboutBouncing) {
    // Released beyond an end: one step's worth of velocity back to it.
    if (page.pageY > page.topLimit) {
      // With pageY 70 and topLimit 40 the velocity is 30, so the first step asks for 30 * 160 / 1
      // = 4800, is cut to the visible height, and stops on the limit once it passes it.
      page.aboutVelocity = page.pageY - page.topLimit;
      page.aboutMoveTime = 1;
    } else if (page.pageY < page.lowerLimit) {
      page.aboutVelocity = page.pageY - page.lowerLimit;
      page.aboutMoveTime = 1;
    } else {
      page.aboutBouncing = 0;
    }
  } else if (slow) {
    // A slow release leaves the page where it is; any other keeps the gathered velocity for the
    // inertia steps.
    StopMotion(page);
  }
  int result = kAboutNothing;
  // The action counts only when the pen is lifted on the button it went down on; sliding off
  // cancels it.
  if (page.leftPressed && InDonate(page, x, y)) {
    StopMotion(page);
    result = kAboutDonate;
  } else if (page.rightPressed && InCancel(page, x, y)) {
    StopMotion(page);
    result = kAboutCancel;
  }
  page.aboutDragging = page.leftPressed = page.rightPressed = 0;
  return result;
}

void AboutPageInertiaStep(AboutPageRecord& page) {
  // The time test also guards the division below.
  if (page.aboutDragging || page.aboutVelocity == 0.0 || page.aboutMoveTime == 0) return;
  // A drag of 90 pixels in 300 ms gives 90 * 160 / 300 = 48; the next step has velocity 81 and
  // moves 43.
  const int k = int(page.aboutVelocity * kFlingScale / page.aboutMoveTime);
  if (k != 0) {
    AboutPageScrollBy(page, k);
    // Applied after the scroll, which may have reversed or cleared the velocity.
    page.aboutVelocity *= kFlingDecay;
    return;
  }
  // Reached once the step rounds to zero, which ends the fling.
  StopMotion(page);
  page.aboutBouncing = 0;
  // A fling that dies out beyond an end would leave the page there for good.
  page.pageY = std::clamp(page.pageY, page.lowerLimit, page.topLimit);
}

void FreeAboutPage(AboutPageRecord& page) {
  BitmapRelease(page.page, true);
  BitmapRelease(page.buttonPicture, true);
  // A zero width keeps DrawAboutPage from drawing a pressed face out of the released picture.
  page.aboutButtonWidth = 0;
  page.aboutDragging = page.leftPressed = page.rightPressed = page.aboutBouncing = 0;
  StopMotion(page);
}
