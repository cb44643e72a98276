/*
 * Advances a press highlight by one frame per call. A held button restarts the fade at its place;
 * once released, calls for that same place lower the opacity until it runs out. Callers can
 * therefore pass every button each frame, since only the one at the stored x and y moves the fade.
 */
#include "orvan/ui/bars/press_fade.h"

#include "orvan/ui/interface_objects.h"

using namespace orvan;

uint8_t pressFadeActive = 0;
uint8_t pressFadeAlpha = 0;
int pressFadeX = 0, pressFadeY = 0;

namespace {

constexpr uint8_t kFadeStep = 7;

void DrawHighlight(const Bitmap* picture, Screen& screen, int x, int y, int w, int h, uint8_t alpha) {
  if (!picture) return;
  // Halves rounded down, also when the picture is larger than the button.
  BlitRectToView(*picture, screen, x + ((w - picture->Width) >> 1), y + ((h - picture->Height) >> 1), 0, 0, 0, 0,
                 SRCCOPY, alpha);
}

}  // namespace

void StepPressFade(PressFadeRef fade, const Bitmap* picture, Screen& screen, uint8_t start, int x, int y, int w, int h,
                   uint8_t alpha) {
  if (start) {
    fade.active = 1;
    fade.alpha = alpha;
    fade.x = x;
    fade.y = y;
    DrawHighlight(picture, screen, x, y, w, h, alpha);
    return;
  }
  if (!fade.active || x != fade.x || y != fade.y) return;
  fade.alpha = uint8_t(fade.alpha - kFadeStep);
  // The unsigned byte wraps below zero: from 32 it goes 25, 18, 11, 4, then 253, which ends the
  // fade. Opacities must stay within 32 for this test to work.
  if (fade.alpha > 32) {  // went below zero
    fade.active = 0;
    fade.alpha = 0;
    return;
  }
  DrawHighlight(picture, screen, x, y, w, h, fade.alpha);
}

void DrawPressFade(uint8_t start, int x, int y, int w, int h, uint8_t alpha) {
  StepPressFade({pressFadeActive, pressFadeAlpha, pressFadeX, pressFadeY}, &PressedImage, MainScreen, start, x, y, w, h,
                alpha);
}
