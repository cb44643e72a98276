// How the stand-in display behaves, and what it shows.
//
// The launcher and the tests fill DisplaySetup and call ResetDisplay before
// the Screen opens. The panel's memory is native: the configured screen size
// in portrait, laid out by panelStrideX and panelStrideY (packed rows unless
// a test asks for another layout: negative strides, columns first, padding).
// Both accesses reach the same memory: the raw frame buffer escape reports
// the native layout, the DirectDraw-like surface reports the layout as seen
// in the current system orientation.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

struct DisplaySetup {
  // Raw frame buffer.
  bool rawFrameBuffer = true;       // false: the escape fails
  bool orientationChangeFails = false;  // the display-settings call refuses every turn
  uint16_t rawFormat = 1;           // 1 RGB565, 2 RGB555; other values are reported as they are
  // Native memory layout in bytes; 0, 0 means packed rows (2, 2 x width).
  int32_t panelStrideX = 0;
  int32_t panelStrideY = 0;
  // DirectDraw-like access: failure switches, one for each step.
  bool ddLibrary = true;
  bool ddCreateFails = false;
  bool ddCooperativeFails = false;
  bool ddCapsFails = false;
  bool ddCreateSurfaceFails = false;
  bool ddLockFails = false;
  bool ddRestoreFails = false;
  bool ddRestoreMovesMemory = false;  // a restored surface lives at another address
  uint32_t ddSurfaceCaps = 0x40 | 0x80 | 0x100;
  uint32_t ddFreeVideoMemory = 16u << 20;
  // Hardware keys: false when GX.dll is missing.
  bool gxLibrary = true;
  // The display power escape: false when the driver does not know it; the
  // switch itself fails while powerEscapeFails is set.
  bool powerEscape = true;
  bool powerEscapeFails = false;
};

DisplaySetup& GetDisplaySetup();

// Rebuilds the panel from GetConfig() (screen size) and GetDisplaySetup():
// black memory, orientation 0, keys released, no surfaces, no frames shown,
// powered on.
void ResetDisplay();

// Marks the DirectDraw-like primary surface lost (a power cycle, another
// program taking the display). It stays lost until restored.
void LoseDisplaySurface();

// Turns the display as the user sees it (the "rotate" key), then announces
// the change like the display-settings call does.
void SetDisplayOrientation(uint8_t orientation);
uint8_t GetDisplayOrientation();

// What the display shows, upright in the current orientation, as RGB565
// (RGB555 panels are widened to 565).
struct DisplayPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;  // row-major, width x height
};
DisplayPicture ReadDisplayPicture();

// The system switches the panel's power (a power state it moves to). While
// the panel is off, what it shows is black.
void SwitchDisplayPower(bool on);
bool DisplayPoweredOn();

// Frames shown since the last reset (each unlock of the surface and each
// written raw frame counts one).
uint32_t DisplayFrameCount();

// Called after each frame shown, on the thread that showed it (tests follow
// an animation frame by frame); an empty function for none. Kept across
// ResetDisplay.
void SetFrameWatcher(std::function<void()> watcher);

}  // namespace plat
