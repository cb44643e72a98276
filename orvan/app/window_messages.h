// What the main window does with its commands, timers, status reports and
// focus and display messages. PlayerWndProc hands every message other than
// creation, close, destroy and the quit timer to WindowMessage.
//
// Command ids and message parameters come from other threads, windows and
// programs: each is an untrusted integer, and an id or a number without a
// rule is ignored. Once the player has shut down, commands, timers and
// status reports are ignored.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// While set, key releases do nothing on Now Playing and the album flow.
extern uint8_t KeyBlock;

plat::LResult WindowMessage(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);

// The handlers, each as the window runs it.
void HandleCommand(plat::WParam id, plat::LParam lParam);
void HandleTimer(plat::WParam id);
// n: the application message less WM_APP.
// False for a number without a rule.
bool HandleAppMessage(uint32_t n, plat::WParam wParam, plat::LParam lParam);
void HandleSetFocus(plat::WParam lostFocus);
void HandleKillFocus();
void HandleSettingChange(plat::WParam what);
