// The process-wide imaging factory, reached by every picture decode.
//
// The slot is made on first use and kept until the process ends. It holds
// the platform's imaging factory, or none when making it failed; after a
// failure the factory is not asked for again, so a process either decodes
// pictures from its start or never does. The first ScreenOpen makes it on
// the UI thread before any worker starts; later calls from any thread only
// read it.
#pragma once

#include "platform/imaging/imaging_factory.h"

namespace orvan {

struct PictureFactory {
  plat::ImagingFactory* factory = nullptr;
};

// The slot, made on the first call (null only when it could not be
// allocated; the next call then tries again).
PictureFactory* ImagingFactorySingleton();
// The slot when it holds a factory, else null.
PictureFactory* GetImagingFactory();

// Forgets the slot, so the next call makes it again. For tests only.
void ResetImagingFactoryForTest();

}  // namespace orvan
