// The Screen: the player's one full-screen drawing target.
//
// It owns a 16-bit back buffer laid out exactly like the device's frame
// buffer, so showing a frame is one block copy; a drawing view over it that
// can be turned by 0, 90, 180 or 270 degrees (an origin and two signed steps,
// so turning costs nothing per pixel); the pixel-format constants every blend
// uses; the display access (raw frame buffer or DirectDraw); the hardware-key
// capture; and the frame cycle with a suspended state.
//
// Only the UI thread opens, draws into, presents, turns and closes it. The
// picture workers read only the format constants and the imaging factory,
// which do not change after ScreenOpen.
#pragma once

#include <cstdint>

#include "orvan/graphics/blend.h"
#include "platform/display/directdraw.h"
#include "platform/display/display.h"
#include "platform/window/window.h"

namespace orvan {

struct Brush;
struct PictureFactory;  // the process-wide imaging factory (picture_factory.h)

// Rotation codes of the view, the same as the system's display orientation.
constexpr uint8_t kRotation0 = plat::kOrientation0;
constexpr uint8_t kRotation90 = plat::kOrientation90;
constexpr uint8_t kRotation180 = plat::kOrientation180;
constexpr uint8_t kRotation270 = plat::kOrientation270;

// Display accesses, also the access-mode byte of ScreenOpen.
constexpr uint8_t kAccessRawFrameBuffer = 1;
constexpr uint8_t kAccessDirectDraw = 2;
constexpr uint8_t kAccessDirectDrawPreferred = 3;  // treated as 2

// LastError codes.
constexpr int32_t kErrorNoDisplay = 100;
constexpr int32_t kErrorNoBackBuffer = 102;
constexpr int32_t kErrorSuspended = 105;
constexpr int32_t kErrorNoObject = 113;

struct Screen {
  int32_t StrideX = 0;  // bytes to the right neighbour, physical orientation
  int32_t StrideY = 0;  // bytes to the pixel below
  int32_t ViewWidth = 0;
  int32_t ViewHeight = 0;
  int32_t ViewStepX = 0;  // bytes; may be negative
  int32_t ViewStepY = 0;
  uint8_t BlendShift = kRgb565.blendShift;
  uint8_t RedShift = kRgb565.redShift;
  uint8_t GreenShift = kRgb565.greenShift;
  uint32_t BlendMask = kRgb565.blendMask;
  uint32_t GreenMask = kRgb565.greenMask;
  uint8_t Rotation = 0;
  PictureFactory* ImagingFactory = nullptr;  // not owned
  uint32_t DecodeFormat = kRgb565.decodeFormat;
  uint8_t AxesSwapped = 0;
  uint8_t* Origin270 = nullptr;
  uint8_t* Origin90 = nullptr;
  uint8_t* Origin180 = nullptr;
  uint16_t* BackBuffer = nullptr;  // ByteCount bytes, owned
  uint8_t* ViewOrigin = nullptr;   // view pixel (0, 0)
  uint8_t* FramePointer = nullptr;  // lowest address of the device frame buffer, not owned
  int32_t PhysicalWidth = 0;
  int32_t PhysicalHeight = 0;
  int32_t DeviceStrideX = 0;
  int32_t DeviceStrideY = 0;
  int32_t FormatCode = kRgb565.formatCode;
  uint8_t DisplayAccess = 0;
  // DirectDraw state.
  plat::DdObject* DirectDraw = nullptr;
  plat::DdSurface* PrimarySurface = nullptr;
  plat::DdSurfaceDesc SurfaceDesc{};
  bool DirectDrawLoaded = false;
  bool GxLoaded = false;
  uint32_t PixelCount = 0;
  uint32_t ByteCount = 0;
  uint32_t Suspended = 0;
  plat::Hwnd Window = plat::Hwnd::None;
  int32_t LastError = 0;
  Brush* SelectedBrush = nullptr;  // not owned
};

// The program's one Screen.
extern Screen MainScreen;

void ScreenInit(Screen& screen);
void ScreenDestroy(Screen& screen);

// Opens the display. accessMode: on entry the preferred access (1 raw frame
// buffer, 2 or 3 DirectDraw), on return the access in use. 1 when ready, else
// 0 with LastError 100 (no access) or 102 (no back-buffer memory).
int ScreenOpen(Screen& screen, plat::Hwnd window, uint8_t& accessMode);
bool OpenRawFrameBuffer(Screen& screen, plat::Hwnd window);
bool OpenDirectDraw(Screen& screen, plat::Hwnd window);
int ScreenClose(Screen& screen);

// The access that an OEM name chooses from the preference (the device table).
uint8_t ChooseDisplayAccess(const char16_t* oemName, uint8_t preferred);

// The system's current display orientation code (0, 1, 2 or 4).
uint8_t QueryDisplayOrientation();

// Turns the view; codes other than 1, 2 and 4 give the unturned view.
void ScreenApplyRotation(Screen& screen, uint8_t rotation);
// Records the rotation without moving the view.
void ScreenSetOrientation(Screen& screen, uint8_t rotation);

bool ScreenBeginDraw(Screen& screen);
bool ScreenEndDraw(Screen& screen);
bool ScreenPresent(Screen& screen);
int ScreenSuspend(Screen& screen);
int ScreenResume(Screen& screen);

// The address of view pixel (x, y); the caller keeps x and y inside the view.
inline uint16_t* ViewPixel(const Screen& s, int32_t x, int32_t y) {
  return reinterpret_cast<uint16_t*>(s.ViewOrigin + intptr_t(x) * s.ViewStepX + intptr_t(y) * s.ViewStepY);
}
// The address of physical pixel (x, y).
inline uint16_t* PhysicalPixel(const Screen& s, int32_t x, int32_t y) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(s.BackBuffer) + intptr_t(x) * s.StrideX +
                                     intptr_t(y) * s.StrideY);
}

}  // namespace orvan
