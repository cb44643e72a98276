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
#include "platform/window/window.h"

namespace plat {

// Message boxes. Every box is logged to stderr and kept (MessageBoxesShown).
// With a message-box back end (the window's, in a run with a window and no
// script) the box is shown and the answer is the button pressed; otherwise
// the answer is the box's default button (OK for a plain box).
inline constexpr uint32_t MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                          MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF;
inline constexpr uint32_t MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                          MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00;
inline constexpr uint32_t MB_SETFOREGROUND = 0x10000, MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
int MessageBox(Hwnd owner, U16View text, U16View caption, uint32_t flags);
struct ShownMessageBox {
  U16 text, caption;
  uint32_t flags;
};
std::vector<ShownMessageBox> MessageBoxesShown();

// The buttons of a box's type (MB_OK .. MB_RETRYCANCEL; another type is a
// plain OK box), left to right, and the one answered without a user.
std::vector<int> MessageBoxButtons(uint32_t flags);
int DefaultMessageBoxAnswer(uint32_t flags);

// The text broken into lines of at most `columns` characters, at spaces
// where it can be (a longer word is cut), keeping the text's own line
// breaks; for a box that must fit on the screen.
U16 WrapMessageBoxText(U16View text, size_t columns);

// Shows a box and returns the button pressed; null for none (the default
// answer). The launcher sets the window's back end.
using MessageBoxBackEnd = int (*)(U16View text, U16View caption, uint32_t flags);
void SetMessageBoxBackEnd(MessageBoxBackEnd backEnd);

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
  uint8_t acLine = 0;            // 0 battery, 1 external power, 255 unknown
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

// The display driver's escape support (query only): the display power
// escape as display_setup.h says.
bool DisplayEscapeSupported(int escape);

// MessageBeep: false when the device makes no sound (PhoneSetup's beep).
bool MessageBeep(uint32_t type);
// Beeps sounded since the phone services were reset.
int BeepsHeard();
void ResetBeeps();

}  // namespace plat
