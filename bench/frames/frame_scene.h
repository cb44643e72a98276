// The screen the frame benchmarks draw on: MainScreen opened at 480 x 640
// (scale 1) with the interface sizes set, and a full-screen snapshot.
#pragma once

#include "orvan/graphics/bitmap.h"

struct FrameScene {
  orvan::Bitmap snapshot;  // a full-screen picture of varied pixels
};

FrameScene& TheFrameScene();
