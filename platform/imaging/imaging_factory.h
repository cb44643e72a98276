// The imaging service's factory object, as the phone hands it out: made
// once per process, shared by every thread, never destroyed. Decoding itself
// (image.h) needs no factory; the factory tells whether the service is there.
#pragma once

namespace plat {

struct ImagingFactory {
  int reserved = 0;
};

// The process's factory, or null when the service is unavailable. Safe to
// call from any thread; every call returns the same object.
ImagingFactory* CreateImagingFactory();

// Makes the service unavailable (for tests of start-up failures and for the
// launcher's failure switches), or available again.
void SetImagingUnavailable(bool unavailable);

}  // namespace plat
