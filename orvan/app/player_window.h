// The player's main window: its procedure, and the start-up and shutdown
// it runs (startup.cpp, shutdown.cpp).
#pragma once

#include <cstdint>

#include "platform/window/window.h"

plat::LResult PlayerWndProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);

int InitPlayer();
int ShutdownPlayer();

// Set once ShutdownPlayer has run (it runs at most once a run).
extern bool PlayerShutDown;
