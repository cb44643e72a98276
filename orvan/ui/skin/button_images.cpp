/*
 * Widens button pictures and draws captions into them, the caption step calling the widening step
 * when its text does not fit.
 */
#include "orvan/ui/skin/button_images.h"

#include "orvan/core/state/player_state.h"
#include "orvan/graphics/text_render.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/interface_objects.h"

using orvan::Bitmap;
using orvan::MainScreen;

void WidenButtonImage(Bitmap& image, int width) {
  const int w = image.Width, h = image.Height;
  if (w <= 0 || h <= 0 || width <= w) return;
  const int half = w / 2;
  Bitmap strip;
  // The column is stretched into strip before WorkImage is created anew at the full width, since
  // that replaces the column held there. A failure up to here leaves image as it was.
  if (!orvan::CopyBitmapRect(WorkImage, image, 1, h, half, 0, 0) ||
      !orvan::ResizeBitmap(strip, MainScreen, WorkImage, width - w, h, false) ||
      !orvan::BitmapCreate(WorkImage, MainScreen, width, h, 0, true, 0))
    return;
  orvan::BlitToBitmap(WorkImage, MainScreen, image, 0, 0, half, h, 0, 0, orvan::SRCCOPY, 32);
  orvan::BlitToBitmap(WorkImage, MainScreen, strip, half, 0, 0, 0, 0, 0, orvan::SRCCOPY, 32);
  // From 41 to 60 pixels: the left 20 stay at x 0, a strip of 19 goes to x 20 and the right 21
  // land at x 39.
  orvan::BlitToBitmap(WorkImage, MainScreen, image, half + (width - w), 0, w - half, h, half, 0, orvan::SRCCOPY, 32);
  orvan::CopyBitmapRect(image, WorkImage, 0, 0, 0, 0, 0);
}

void CaptionButtonImage(Bitmap& image, plat::U16View text) {
  Bitmap caption;
  if (!orvan::RenderText(caption, MainScreen, 12 << ScreenScaleShift, 400, 0xFFFFFF, text, 0, 0, 0, 0, 0x0A0A0A,
                         false, 0))
    return;
  // Centring below reads the picture's width, so widening has to come first.
  if (caption.Width > image.Width) WidenButtonImage(image, caption.Width);
  orvan::BlitToBitmap(image, MainScreen, caption, (image.Width - caption.Width) / 2,
                      (image.Height - caption.Height) / 2, 0, 0, 0, 0, orvan::SRCCOPY, 32);
}
