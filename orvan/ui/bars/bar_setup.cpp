/*
 * Fills in the records of the header bar and the marquee label before they are drawn. The records
 * keep pointers to the screen and the press picture passed in, so those objects must outlive them.
 */
#include "orvan/graphics/transforms.h"
#include "orvan/ui/bars/bar_records.h"

// The background is the only picture made here, a strip one pixel wide and height pixels high; the
// height itself is not stored in the record.
void HeaderBarInit(HeaderBarRecord& bar, orvan::Screen& screen, int x, int y, int width, int height, int margin,
                   uint8_t backgroundAlpha, int divisor, float speed, const orvan::Bitmap& backgroundSource,
                   const orvan::Bitmap& pressImage) {
  bar.screen = &screen;
  bar.x = x;
  bar.y = y;
  bar.width = width;
  bar.margin = margin;
  bar.backgroundAlpha = backgroundAlpha;
  bar.marquee.marqueeDivisor = divisor;
  bar.marquee.marqueeSpeed = speed;
  bar.pressImage = &pressImage;
  // Without a skin picture the bar has no background and draws none.
  if (!orvan::ResizeBitmap(bar.background, screen, backgroundSource, 1, height, false))
    orvan::BitmapRelease(bar.background, false);
}

void MarqueeLabelConfigure(MarqueeLabelRecord& label, orvan::Screen& screen, int x, int width, int height,
                           int divisor, float speed) {
  label.screen = &screen;
  label.boxX = x;
  label.boxWidth = width;
  label.boxHeight = height;
  label.marquee.marqueeDivisor = divisor;
  label.marquee.marqueeSpeed = speed;
}
