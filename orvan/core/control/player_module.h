// The player's process shell: the one application module, the single
// instance test, the main window and its message loop, start-up and
// shutdown.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/media/media_control.h"
#include "orvan/core/state/window_ids.h"
#include "platform/window/window.h"

struct PlayerModule {
  plat::Hwnd mainWindow = plat::Hwnd::None;
  plat::Hwnd controlHostWindow = plat::Hwnd::None;
  std::unique_ptr<plat::MediaControl> player;
  uint32_t adviseCookie = 0;
  bool advised = false;  // the event connection is held
};
extern PlayerModule Module;

inline constexpr char16_t kPlayerClass[] = u"Orvan";
inline constexpr uint32_t kForwardedMessage = 0x37F;
inline constexpr uint32_t kTessaryHello = 0x8032;
inline constexpr uint32_t kTessaryGoodbye = 0x8033;

// 1: another instance runs (brought to the front); 0: the window exists;
// E_FAIL: no class or no window.
int32_t PreMessageLoop(PlayerModule& module);
// Runs until the quit message; returns its exit code.
int RunMessageLoop(PlayerModule& module);
int ForwardToMainWindow(PlayerModule& module, const plat::Msg& msg);
// PreMessageLoop, then the loop when it returned 0. The program's result:
// 0, or 1 when start-up failed or no window could be made.
int RunPlayerModule(PlayerModule& module);

plat::LResult PlayerWndProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);

int InitPlayer();
int ShutdownPlayer();
void RequestQuit();
// Posts a message to the Tessary window when one exists.
void PostToTessary(uint32_t message);

// Set once ShutdownPlayer has run (it runs at most once a run).
extern bool PlayerShutDown;
// Drag state of the pen; cleared by RequestQuit.
extern uint8_t DragActive;
