// The window back end: the display shown in an SDL window of the screen size
// (times the zoom), turned with the system orientation so it reads upright.
// The mouse (or a finger) is the pen: button down, moves while pressed, up,
// with coordinates in the turned screen and clamped to it. Keys become key
// messages with the device's key codes; F9 is the "rotate" key, which turns
// the display (0, 90, 180, 270 degrees in turn) and announces the change;
// F11 is the phone's display key (0xC3) and F12 its power button, which
// switches the display off or on through the power manager.
//
// Everything here runs on the UI thread: the thread that started the window
// is the only one that presents into it or reads its events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Message numbers and key codes the window produces (the device's values).
constexpr uint32_t kMsgClose = 0x0010;
constexpr uint32_t kMsgSettingChange = 0x001A;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgKeyUp = 0x0101;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgLButtonUp = 0x0202;
// The desktop minimised the window, or the user brought it back (from the
// task bar, or with no window manager by a click on it); above the 16-bit
// range, so no device message has their numbers.
constexpr uint32_t kMsgDesktopMinimized = 0x10101;
constexpr uint32_t kMsgDesktopRestored = 0x10102;
constexpr uintptr_t kSettingChangeDisplay = 0x3002;  // wParam: the display settings changed
constexpr uintptr_t kMkLButton = 0x0001;

constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkLWin = 0x5B;
constexpr uint32_t kVkRWin = 0x5C;
constexpr uint32_t kVkF1 = 0x70;  // F1..F8 follow
constexpr uint32_t kVkDisplayKey = 0xC3;  // the phone's display key (F11)

// Where the window's input goes: the main window's message queue once the
// window layer is wired; lParam carries x in its low and y in its high 16
// bits for pen messages.
using DisplayMessageSink = void (*)(uint32_t message, uintptr_t wParam, intptr_t lParam);
void SetDisplayMessageSink(DisplayMessageSink sink);

// Opens the window (GetConfig() size and zoom) and makes it show every frame
// from now on. False, with the reason, when no window can be opened; the
// display then stays in memory.
bool StartDisplayWindow(std::string* error);
void StopDisplayWindow();
bool DisplayWindowOpen();

// Reads the window's pending events and turns them into messages; shows the
// latest frame again if one arrived from another thread. The message loop
// calls it while it waits.
void PumpDisplayWindow();

// Hands the display's messages to the window layer (the window in front
// gets them) and, with a window, has the UI thread's message loop read the
// window's events; the window is iconified while the program's main window
// is minimised, and the desktop's minimise and restore reach it as the
// phone's shell and task switcher would do them. The launcher calls it on
// the UI thread.
void ConnectDisplayToWindows();

// The program's window was minimised (the desktop's window is iconified)
// or restored (it comes back). Any thread; the UI thread acts on it.
void MinimizeDisplayWindow(bool minimized);

// The keys of the window, one a line, for --help.
const char* DisplayWindowKeys();

// What the window did with the frames it was handed since it opened: a
// frame is presented with only the rows that changed uploaded, and a frame
// that changed nothing is neither uploaded nor presented.
struct DisplayWindowCounts {
  uint32_t frames = 0;        // frames handed to the window
  uint32_t presents = 0;      // frames presented (each with one upload)
  uint64_t rowsUploaded = 0;  // pixel rows uploaded in all
};
DisplayWindowCounts GetDisplayWindowCounts();

// What the window shows now, as RGB565 in window pixels (for tests).
bool ReadDisplayWindow(int32_t* width, int32_t* height, std::string* rgb565);

// A message box over the window with the buttons its flags ask for; the
// button pressed (IDOK ...), or 0 when the box could not be shown or was
// closed without one. The launcher makes it the message-box back end of a
// run with a window and no script.
int ShowWindowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags);

}  // namespace plat
