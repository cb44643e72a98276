// libpng's structs for one picture, read or written: the png struct and its
// info struct, destroyed together.
//
// Reading never prints: the error callback jumps back to the setjmp of the
// caller (see png_decoder.cpp) and warnings are dropped.
#pragma once

#include <png.h>

#include "platform/handle.h"

namespace plat {

struct PngStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
};

void DestroyPngRead(PngStructs* structs);
void DestroyPngWrite(PngStructs* structs);
using PngReadHandle = Handle<PngStructs, DestroyPngRead>;
using PngWriteHandle = Handle<PngStructs, DestroyPngWrite>;

// Null when libpng cannot make both structs.
PngReadHandle CreatePngRead();
PngWriteHandle CreatePngWrite();

}  // namespace plat
