// Start-up's and shutdown's steps on the main screen.
#include "orvan/core/startup_steps.h"
#include "orvan/graphics/fades.h"
#include "orvan/graphics/screen.h"
#include "platform/display/display.h"

int ScreenOpen(plat::Hwnd window, int displayMode) {
  uint8_t access = uint8_t(displayMode);
  return orvan::ScreenOpen(orvan::MainScreen, window, access);
}

int ScreenLastError() { return orvan::MainScreen.LastError; }

void ScreenViewSize(int* width, int* height) {
  *width = orvan::MainScreen.ViewWidth;
  *height = orvan::MainScreen.ViewHeight;
}

void ScreenFadeOut(int step) { orvan::ScreenFadeOut(orvan::MainScreen, uint32_t(step)); }

void ScreenFadeIn(int step) { orvan::ScreenFadeIn(orvan::MainScreen, uint32_t(step)); }

void ScreenClose() { orvan::ScreenClose(orvan::MainScreen); }

uint8_t GetDisplayOrientation() { return orvan::QueryDisplayOrientation(); }

int SetDisplayOrientation(uint8_t orientation) {
  plat::DisplayModeRecord mode;
  mode.dmSize = plat::kDisplayModeRecordSize;
  mode.dmFields = plat::kDmDisplayOrientation;
  plat::ChangeDisplaySettings(&mode, plat::kCdsTest);
  mode.dmDisplayOrientation = orientation;
  return plat::ChangeDisplaySettings(&mode, 0) == plat::kDispChangeSuccessful ? 1 : 0;
}
