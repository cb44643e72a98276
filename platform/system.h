// The phone's small system services: message boxes, error codes and their
// texts, the OS version, screen metrics, memory and power status, and the
// wave-out volume with the system sound type.
//
// Where Linux has no such thing these are stand-ins that keep what was set,
// so tests and scripts can drive them and read what the program did.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/text/ustring.h"
#include "platform/window.h"

namespace plat {

// Message boxes. Headless runs log the box to stderr and answer OK.
inline constexpr uint32_t MB_OK = 0x0, MB_ICONERROR = 0x10, MB_SETFOREGROUND = 0x10000, MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1;
int MessageBox(Hwnd owner, U16View text, U16View caption, uint32_t flags);
struct ShownMessageBox {
  U16 text, caption;
  uint32_t flags;
};
std::vector<ShownMessageBox> MessageBoxesShown();

// The calling thread's last error code and the system's text for a code.
inline constexpr uint32_t ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3,
                          ERROR_ACCESS_DENIED = 5, ERROR_NOT_ENOUGH_MEMORY = 8, ERROR_INVALID_PARAMETER = 87,
                          ERROR_INSUFFICIENT_BUFFER = 122, ERROR_ALREADY_EXISTS = 183, ERROR_MORE_DATA = 234,
                          ERROR_NO_MORE_ITEMS = 259, ERROR_CLASS_DOES_NOT_EXIST = 1411, ERROR_DEVICE_NOT_AVAILABLE = 4319;
void SetLastError(uint32_t code);
uint32_t GetLastError();
U16 FormatErrorText(uint32_t code);

struct OsVersion {
  int major, minor;
};
OsVersion GetOsVersion();

// The screen's dots per inch (the size is the display's, display/display.h).
int GetScreenDpi();

// Free physical memory in bytes, as a log line shows it.
uint64_t FreePhysicalMemory();

// The device path of the program file: "\Program Files\Orvan\orvan.exe".
U16 GetProgramFilePath();

// Power status of the stand-in battery.
struct PowerStatus {
  bool acLine = false;
  uint8_t batteryPercent = 100;  // 255: unknown
};
PowerStatus GetPowerStatus();
void SetPowerStatus(const PowerStatus& status);

// Wave-out volume of the default device (the phone's 0xLLLLRRRR form) and
// the system sound type for all events.
uint32_t GetWaveOutVolume();
void SetWaveOutVolume(uint32_t volume);
uint32_t GetSystemSoundType();
void SetSystemSoundType(uint32_t type);

// The display driver's escape support (query only).
bool DisplayEscapeSupported(int escape);

}  // namespace plat
