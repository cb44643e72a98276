// The phone's display as the graphics engine reaches it: the device's OEM
// name, the screen size, the display orientation, the hardware-key capture,
// and the raw frame buffer escape. The DirectDraw-like access is in
// directdraw.h; how the stand-in panel behaves (its memory layout, pixel
// format and failure switches) is in display_setup.h.
//
// The panel is a block of 16-bit pixels in its native orientation (the
// configured screen size, portrait). The system orientation turns what the
// user sees: with 90 or 270 degrees the screen size the system reports is
// swapped, and touch coordinates are in that turned orientation.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// SPI_GETOEMINFO: the device's OEM name ("HTC Touch HD", ...).
std::u16string GetOemInfo();

// SM_CXSCREEN and SM_CYSCREEN: the screen size in the current orientation.
struct ScreenMetrics {
  int32_t width = 0;
  int32_t height = 0;
};
ScreenMetrics GetScreenMetrics();

// Display orientation codes, the same in every layer: 0, 90, 180, 270 degrees.
constexpr uint8_t kOrientation0 = 0;
constexpr uint8_t kOrientation90 = 1;
constexpr uint8_t kOrientation180 = 2;
constexpr uint8_t kOrientation270 = 4;

// The display-settings call. Only the query (CDS_TEST with the orientation
// field) and the change of orientation are supported.
constexpr uint32_t kDisplayModeRecordSize = 192;
constexpr uint32_t kDmDisplayOrientation = 0x800000;
constexpr uint32_t kCdsTest = 0x2;
constexpr int32_t kDispChangeSuccessful = 0;
constexpr int32_t kDispChangeBadMode = -2;
struct DisplayModeRecord {
  uint32_t dmSize = 0;
  uint32_t dmFields = 0;
  uint32_t dmDisplayOrientation = 0;
};
// With kCdsTest and kDmDisplayOrientation: fills dmDisplayOrientation with the
// current orientation. Without kCdsTest: turns the display to the record's
// orientation and then announces the change to the main window
// (WM_SETTINGCHANGE with 0x3002) through the announcer below.
int32_t ChangeDisplaySettings(DisplayModeRecord* mode, uint32_t flags);

// How a display change is announced to the program's windows. The window
// layer installs it; without one the change goes to the display's message
// sink (display_window.h), if any.
using DisplayChangeAnnouncer = void (*)();
void SetDisplayChangeAnnouncer(DisplayChangeAnnouncer announcer);

// Hardware keys (GX.dll). GxLoad tells whether the library is there; without
// it the program calls AllKeys instead. While captured, the hardware keys go
// to the program rather than to the shell.
bool GxLoad();
int GxOpenInput();
int GxCloseInput();
void AllKeys(bool capture);
bool HardwareKeysCaptured();

// The display power escape (SETPOWERMANAGEMENT, ExtEscape 6147): a
// 12-byte record; power state 1 on, 4 off. Returns above 0 when done, 0
// when the driver does not know the escape, below 0 when it failed.
constexpr int32_t kSetPowerManagement = 6147;
constexpr uint32_t kVideoPowerOn = 1, kVideoPowerStandBy = 2, kVideoPowerSuspend = 3, kVideoPowerOff = 4;
struct VideoPowerManagement {
  uint32_t length = 12;
  uint32_t dpmsVersion = 1;
  uint32_t powerState = kVideoPowerOn;
};
static_assert(sizeof(VideoPowerManagement) == 12);
int32_t ExtEscapeVideoPower(const VideoPowerManagement& record);

// The raw frame buffer escape (GETRAWFRAMEBUFFER, ExtEscape 0x00020001).
constexpr int32_t kGetRawFrameBuffer = 0x00020001;
constexpr uint16_t kRawFormatRgb565 = 1;
constexpr uint16_t kRawFormatRgb555 = 2;
struct RawFrameBufferRecord {
  uint16_t format = 0;        // kRawFormatRgb565, kRawFormatRgb555, or another value
  uint16_t bitsPerPixel = 0;
  uint8_t* frame = nullptr;   // address of native pixel (0, 0)
  int32_t strideX = 0;        // bytes to the right neighbour (native orientation)
  int32_t strideY = 0;        // bytes to the pixel below
  int32_t width = 0;          // native size
  int32_t height = 0;
};
// Returns false when the display has no raw frame buffer.
bool GetRawFrameBuffer(RawFrameBufferRecord* out);

// The program tells the display that it wrote a whole frame into the raw
// frame buffer, so that a window back end shows it (a phone's panel scans its
// memory by itself; the stand-in's does not). UI thread only.
void RawFrameBufferWritten();

}  // namespace plat
