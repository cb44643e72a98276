// Button pictures made wider for their captions, and captions drawn into
// them. Both work on the interface's scratch picture WorkImage.
#pragma once

#include "orvan/graphics/bitmap.h"
#include "platform/text/ustring.h"

// Makes the picture width pixels wide by stretching its middle column
// (x = width / 2 of the old picture); its two ends keep their pixels.
// Callers ask only for a width above the current one.
void WidenButtonImage(orvan::Bitmap& image, int width);
// Renders text (12 scaled pixels, regular, white) and draws it centred into
// the picture, widening the picture first when the text is wider.
void CaptionButtonImage(orvan::Bitmap& image, plat::U16View text);
