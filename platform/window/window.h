// Windows, messages and timers, as the player's window procedure expects.
//
// One UI thread owns the windows it creates and runs their message loop.
// GetMessage returns, in this order: messages sent from other threads, then
// posted and input messages in arrival order, then the quit message, then
// WM_PAINT for an invalidated window, then timer ticks. A timer has at most
// one tick pending; setting a timer again with the same id restarts it;
// after KillTimer no tick of it arrives. Input messages are dropped while
// their window is disabled. SendMessage on the owner thread is a direct call.
// Activation and focus messages are sent synchronously inside ShowWindow,
// SetFocus and SetForegroundWindow.
//
// Top-level windows are also published in a runtime folder of the device, so
// another process (a second instance, the calibration tool) can find them by
// class and title and post integers to them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/text/ustring.h"

namespace plat {

// A window handle; 0 is no window. Handles are never reused in a run.
enum class Hwnd : uintptr_t { None = 0 };
using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
using WndProc = LResult (*)(Hwnd, uint32_t, WParam, LParam);

inline constexpr uint32_t WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_ACTIVATE = 0x0006,
                          WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A, WM_PAINT = 0x000F,
                          WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014, WM_SHOWWINDOW = 0x0018,
                          WM_SETTINGCHANGE = 0x001A, WM_COPYDATA = 0x004A, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101,
                          WM_CHAR = 0x0102, WM_COMMAND = 0x0111, WM_TIMER = 0x0113, WM_MOUSEMOVE = 0x0200,
                          WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_USER = 0x0400, WM_APP = 0x8000;

inline constexpr uint32_t WS_DISABLED = 0x08000000, WS_VISIBLE = 0x10000000, WS_CHILD = 0x40000000;
inline constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_MINIMIZE = 6;
// WM_ACTIVATE's wParam (the low word; the high word is 1 for a window that
// is minimised); lParam is the other window.
inline constexpr uintptr_t WA_INACTIVE = 0, WA_ACTIVE = 1;

struct Msg {
  Hwnd hwnd = Hwnd::None;
  uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  uint32_t time = 0;
};

bool RegisterWindowClass(U16View className, WndProc proc);
// Creates a window; WM_CREATE runs inside this call. Null when the class is
// unknown or WM_CREATE answers -1.
Hwnd CreateWindow(U16View className, U16View title, uint32_t style, int x, int y, int width, int height,
                  Hwnd parent);
bool DestroyWindow(Hwnd hwnd);
bool IsWindow(Hwnd hwnd);
// Looks in this process, then in the other processes of the device.
// A missing class or title matches any.
Hwnd FindWindow(std::optional<U16View> className, std::optional<U16View> title);
// The same, passing over the window skip (one of this process's own that
// shares the class or title it looks for).
Hwnd FindWindowExcept(std::optional<U16View> className, std::optional<U16View> title, Hwnd skip);
// The single-instance test of a program whose main window has the class and
// title: true when this process is the device's one instance (it holds the
// program's lock from now until it ends); false when another instance runs,
// with *running its window. An instance that is still starting holds the
// lock before its window is published: the call waits for that window (at
// most 10 s, then *running is Hwnd::None), and takes over the lock when that
// instance ends without one.
bool TakeSingleInstance(U16View className, U16View title, Hwnd* running);
U16 GetWindowText(Hwnd hwnd);
U16 GetClassName(Hwnd hwnd);

LResult SendMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
bool PostMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
// Input (pen, keys) goes through here so a disabled window drops it.
bool PostInputMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
void PostQuitMessage(int exitCode);
// False when the quit message was taken; msg->wParam is then its code.
bool GetMessage(Msg* msg);
bool PeekMessage(Msg* msg, bool remove);
void TranslateMessage(const Msg& msg);
LResult DispatchMessage(const Msg& msg);
LResult DefWindowProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
// Subclassing: installs proc and returns the previous one.
WndProc SetWindowProc(Hwnd hwnd, WndProc proc);
LResult CallWindowProc(WndProc proc, Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
// Numbers from 0xC000 up, the same for the same name within the device.
uint32_t RegisterWindowMessage(U16View name);

uintptr_t SetTimer(Hwnd hwnd, uintptr_t id, uint32_t periodMs);
bool KillTimer(Hwnd hwnd, uintptr_t id);
bool TimerRunning(Hwnd hwnd, uintptr_t id);

bool EnableWindow(Hwnd hwnd, bool enable);
bool IsWindowEnabled(Hwnd hwnd);
bool ShowWindow(Hwnd hwnd, int command);
bool IsWindowVisible(Hwnd hwnd);
bool IsIconic(Hwnd hwnd);
// The low bit of the handle may be set, as the phone's shell allows; it is
// ignored. A minimised window is restored. A window of another process is
// asked to come to the front. The window that had the front gets
// WM_ACTIVATE (WA_INACTIVE), the new one WM_ACTIVATE (WA_ACTIVE), then the
// focus messages follow.
bool SetForegroundWindow(Hwnd hwnd);
Hwnd GetForegroundWindow();
Hwnd SetFocus(Hwnd hwnd);
Hwnd GetFocus();
void InvalidateWindow(Hwnd hwnd);
void ValidateWindow(Hwnd hwnd);

// Called on the window's thread when a top-level window of this process is
// minimised (true) or restored (false), so the desktop's window that shows
// the device can follow.
using MinimizeHook = void (*)(Hwnd hwnd, bool minimized);
void SetMinimizeHook(MinimizeHook hook);

// Full-screen flags of the shell (task bar, input-panel button, start icon),
// recorded per window.
inline constexpr uint32_t SHFS_SHOWTASKBAR = 0x1, SHFS_HIDETASKBAR = 0x2, SHFS_SHOWSIPBUTTON = 0x4,
                          SHFS_HIDESIPBUTTON = 0x8, SHFS_SHOWSTARTICON = 0x10, SHFS_HIDESTARTICON = 0x20;
bool SetFullScreen(Hwnd hwnd, uint32_t flags);
uint32_t GetFullScreenState(Hwnd hwnd);  // the flags last set

// Work for the calling thread's message loop at a time of the clock (the
// script runner uses it); it runs after the messages and timers due by then.
void ScheduleOnThisThread(uint64_t dueMs, std::function<void()> work);

// Ends every window of this process and empties the queues (tests).
void ResetWindowSystem();

}  // namespace plat
