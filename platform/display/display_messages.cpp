// The window's input into the window layer: pen and key messages to the
// window in front, else the main window (dropped while it is disabled), the
// display change and
// the window's close box as ordinary messages; and the window's events read
// every 10 ms by the UI thread's message loop.
#include "platform/display/display_window.h"
#include "platform/run/script.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace plat {
namespace {

constexpr uint64_t kPumpMs = 10;

void PostToFront(uint32_t message, uintptr_t wParam, intptr_t lParam) {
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
  // With the virtual clock a steady pump would run the clock away; the
  // window is then read at each presented frame instead.
  if (DisplayWindowOpen() && !IsVirtualClock()) ScheduleOnThisThread(NowMs() + kPumpMs, PumpAndReschedule);
}

}  // namespace plat
