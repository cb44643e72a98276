// Opening a Screen on the stand-in display with a chosen size, layout and
// access, for the graphics tests.
#pragma once

#include <cstdint>

#include "orvan/graphics/screen.h"
#include "platform/display/display_setup.h"
#include "platform/run/config.h"

namespace orvan::testing {

struct ScreenSpec {
  int32_t width = 48;
  int32_t height = 64;
  uint8_t access = kAccessRawFrameBuffer;
  uint16_t rawFormat = 1;
  uint8_t orientation = 0;
  plat::DisplaySetup setup{};
};

// A freshly opened Screen; the display is reset to the spec first.
inline bool OpenTestScreen(Screen& screen, const ScreenSpec& spec, uint8_t* accessOut = nullptr) {
  plat::GetConfig().screenWidth = spec.width;
  plat::GetConfig().screenHeight = spec.height;
  plat::GetConfig().oemName = "Orvan Test Device";
  plat::GetDisplaySetup() = spec.setup;
  plat::GetDisplaySetup().rawFormat = spec.rawFormat;
  plat::ResetDisplay();
  if (spec.orientation) plat::SetDisplayOrientation(spec.orientation);
  ScreenDestroy(screen);
  ScreenInit(screen);
  uint8_t access = spec.access;
  const int result = ScreenOpen(screen, plat::Hwnd::None, access);
  if (accessOut) *accessOut = access;
  return result == 1;
}

// Closes and frees a Screen at the end of a test.
struct ScreenGuard {
  Screen& screen;
  ~ScreenGuard() {
    ScreenClose(screen);
    ScreenDestroy(screen);
    plat::GetDisplaySetup() = plat::DisplaySetup{};
    plat::ResetDisplay();
  }
};

}  // namespace orvan::testing
