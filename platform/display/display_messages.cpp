// The window's input into the window layer: pen and key messages to the
// window in front, else the main window (dropped while it is disabled), the
// display change and the window's close box as ordinary messages, the
// desktop's minimise and restore as the phone's shell does them; the window
// iconified with the main window; and the window's events read every 10 ms
// by the UI thread's message loop.
#include "platform/display/display_window.h"
#include "platform/run/script.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace plat {
namespace {

constexpr uint64_t kPumpMs = 10;

// The phone's shell and task switcher for the program's main window: the
// desktop minimised the window, or the user brought it back.
void DesktopMinimized() {
  const Hwnd main = GetScriptWindow();
  if (main != Hwnd::None && IsWindowVisible(main) && !IsIconic(main)) ShowWindow(main, SW_MINIMIZE);
}

void DesktopRestored() {
  const Hwnd main = GetScriptWindow();
  if (main != Hwnd::None && IsIconic(main)) SetForegroundWindow(Hwnd(uintptr_t(main) | 1));
}

void FollowMainWindow(Hwnd hwnd, bool minimized) {
  if (hwnd == GetScriptWindow()) MinimizeDisplayWindow(minimized);
}

void PostToFront(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == kMsgDesktopMinimized) return DesktopMinimized();
  if (message == kMsgDesktopRestored) return DesktopRestored();
  Hwnd target = GetForegroundWindow();
  if (target == Hwnd::None) target = GetFocus();
  if (target == Hwnd::None) target = GetScriptWindow();  // the program's main window
  if (target == Hwnd::None) return;
  if (message == kMsgSettingChange || message == kMsgClose) {
    PostMessage(target, message, wParam, lParam);
  } else {
    PostInputMessage(target, message, wParam, lParam);
  }
}

void PumpAndReschedule() {
  if (!DisplayWindowOpen()) return;
  PumpDisplayWindow();
  ScheduleOnThisThread(NowMs() + kPumpMs, PumpAndReschedule);
}

}  // namespace

void ConnectDisplayToWindows() {
  SetDisplayMessageSink(PostToFront);
  SetMinimizeHook(FollowMainWindow);
  // With the virtual clock a steady pump would run the clock away; the
  // window is then read at each presented frame instead.
  if (DisplayWindowOpen() && !IsVirtualClock()) ScheduleOnThisThread(NowMs() + kPumpMs, PumpAndReschedule);
}

}  // namespace plat
