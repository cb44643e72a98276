// The player's process shell: the single instance test, the main window and
// its message loop.
#pragma once

#include <cstdint>

#include "orvan/core/control/player_module.h"
#include "platform/window/window.h"

// 1: another instance runs (brought to the front); 0: the window exists;
// E_FAIL: no class or no window.
int32_t PreMessageLoop(PlayerModule& module);
// Runs until the quit message; returns its exit code.
int RunMessageLoop(PlayerModule& module);
int ForwardToMainWindow(PlayerModule& module, const plat::Msg& msg);
// PreMessageLoop, then the loop when it returned 0. The program's result:
// 0, or 1 when start-up failed or no window could be made.
int RunPlayerModule(PlayerModule& module);
