// The About page: one composed picture (title, the Donate and Cancel
// buttons, two headed notices) that the finger drags up and down between
// two limits, with a fling that decays on the frame tick and springs back
// when it is carried past an end.
//
// pageY is the page's top on the screen. It may rise to topLimit (the
// status bar's bottom) and fall to lowerLimit, where the page's bottom
// stands an eighth of the screen above the screen's bottom; a page that
// fits has both limits equal and does not move. Positive steps move the
// page up.
//
// The button picture holds two halves side by side: the normal look on the
// left, the pressed look on the right. Without it the buttons are 0 wide:
// their captions are drawn, but nothing can press them.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"
#include "platform/text/ustring.h"

struct AboutPageRecord {
  orvan::Screen* screen = nullptr;
  orvan::Bitmap buttonPicture;
  orvan::Bitmap page;
  int aboutButtonWidth = 0;
  int width = 0, height = 0;
  int pageY = 0;
  int topLimit = 0, lowerLimit = 0;
  int visibleHeight = 0;
  int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  double aboutVelocity = 0.0;
  int aboutMoveTime = 0;  // milliseconds of the drag the velocity was gathered over
  uint8_t aboutBouncing = 0;
  uint8_t aboutDragging = 0;
  int pressX = 0, pressY = 0;
  uint32_t pressTick = 0;
  uint8_t leftPressed = 0, rightPressed = 0;
  int leftButtonX = 0, rightButtonX = 0, buttonY = 0;  // page coordinates
};

extern AboutPageRecord AboutPage;

// What a release on the page asks for.
constexpr int kAboutNothing = 0;
constexpr int kAboutDonate = 1;
constexpr int kAboutCancel = 2;

// Composes the page for a screen of width x height below top: the button
// picture folder\gfx\ptbutton.png, the title (titleHeight, bold, accent),
// the two buttons with their captions, each heading in lower case (bold,
// accent) above its text (textHeight, word-broken within width - margin).
// Colours are 0x00BBGGRR; background is also the key of every text.
void BuildAboutPage(AboutPageRecord& page, orvan::Screen& screen, int width, int height, int top, int margin,
                    int textHeight, int titleHeight, uint32_t textColour, uint32_t accentColour, uint32_t background,
                    plat::U16View folder, plat::U16View title, plat::U16View heading1, plat::U16View text1,
                    plat::U16View heading2, plat::U16View text2, plat::U16View leftCaption,
                    plat::U16View rightCaption);
// The rectangle in which a press starts a drag; its height is the largest
// step the page moves at once.
void AboutPageSetClip(AboutPageRecord& page, int left, int top, int right, int bottom);
// The back buffer white, the page at pageY, a pressed button's other half.
void DrawAboutPage(AboutPageRecord& page);
// 1 when the press hit a button or started a drag (a drag reports its y and
// tick into outY and outTick), else 0.
int AboutPageTouchDown(AboutPageRecord& page, int x, int y, int* outY, uint32_t* outTick);
// One move step of a drag (delta pixels, positive upwards, over
// milliseconds); nothing unless a drag is on.
void AboutPageTouchMove(AboutPageRecord& page, int x, int y, double delta, int milliseconds);
// kAboutDonate or kAboutCancel when the pen is released on the button it
// pressed, else kAboutNothing. Released beyond an end, the page springs
// back; a slow release leaves it where it is.
int AboutPageTouchUp(AboutPageRecord& page, int x, int y, bool slow);
// One step of the fling, each frame tick. A step that rounds to nothing
// ends the motion, on the nearer limit when the page stands beyond one.
void AboutPageInertiaStep(AboutPageRecord& page);
// Moves the page up by k pixels (down for negative k).
void AboutPageScrollBy(AboutPageRecord& page, int k);
// Releases the page and the button picture with their buffers.
void FreeAboutPage(AboutPageRecord& page);

// The page the More menu opens over the current screen.
// kAboutDonate opens the donation address (the DonateUrl setting, handed on
// only when it is an http:// or https:// address) and leaves the page;
// kAboutCancel leaves it, back to the screen it was opened from with the
// bottom bar fading in; other actions do nothing.
void TakeAboutAction(int action);
