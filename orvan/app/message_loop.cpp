/*
 * Takes the program from the single instance lock to its exit code. RunPlayerModule calls
 * PreMessageLoop, which registers the class and creates the window, and then stays in
 * RunMessageLoop until the quit message. Each message is offered to MainWindow through
 * ForwardToMainWindow first, and is translated and dispatched only when that returns 0.
 */
#include "orvan/app/message_loop.h"

#include "orvan/app/player_window.h"
#include "orvan/core/state/player_state.h"
#include "platform/display/display.h"
#include "platform/run/script.h"
#include "platform/system/system.h"

int32_t PreMessageLoop(PlayerModule& module) {
  // Two starts at the same moment: one takes the device's lock, the other
  // waits for its window and hands over.
  plat::Hwnd running = plat::Hwnd::None;
  if (!plat::TakeSingleInstance(kPlayerClass, kPlayerClass, &running)) {
    if (running != plat::Hwnd::None) plat::SetForegroundWindow(plat::Hwnd(uintptr_t(running) | 1));
    return 1;
  }
  if (!plat::RegisterWindowClass(kPlayerClass, PlayerWndProc)) return plat::E_FAIL;
  plat::ScreenMetrics screen = plat::GetScreenMetrics();
  plat::Hwnd hwnd = plat::CreateWindow(kPlayerClass, kPlayerClass, plat::WS_DISABLED, 0, 0, screen.width,
                                       screen.height, plat::Hwnd::None);
  if (hwnd == plat::Hwnd::None) return plat::E_FAIL;
  module.mainWindow = hwnd;
  // Scripts and the launcher's signal handling address the main window.
  plat::SetScriptWindow(hwnd);
  return 0;
}

int ForwardToMainWindow(PlayerModule& module, const plat::Msg& msg) {
  if (module.mainWindow == plat::Hwnd::None || MainWindow == plat::Hwnd::None) return 0;
  // lParam is the address of the caller's Msg, so this must be sent and not posted: RunMessageLoop
  // reuses the same Msg for the next message.
  return plat::SendMessage(MainWindow, kForwardedMessage, 0, plat::LParam(&msg)) != 0 ? 1 : 0;
}

int RunMessageLoop(PlayerModule& module) {
  plat::Msg msg;
  while (plat::GetMessage(&msg)) {
    if (!ForwardToMainWindow(module, msg)) {
      plat::TranslateMessage(msg);
      plat::DispatchMessage(msg);
    }
  }
  // A start-up that fails in PlayerWndProc posts quit code 1, which comes out here and makes
  // RunPlayerModule return 1.
  return int(msg.wParam);
}

int RunPlayerModule(PlayerModule& module) {
  int32_t result = PreMessageLoop(module);
  if (result == 1) return 0;
  if (result != 0) return 1;
  return RunMessageLoop(module) == 0 ? 0 : 1;
}
