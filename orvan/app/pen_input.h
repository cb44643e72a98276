// The main window's own share of the pen and the keys: it measures every
// pen move (speeds, the drag distances the kinetic scrolling spends, the
// release speed), runs the key table, and hands each event to the touch
// code of the current screen state (orvan/ui/input/).
#pragma once

#include <cstdint>

#include "orvan/core/state/touch_records.h"
#include "orvan/ui/input/pen_state.h"
#include "platform/window/window.h"

// The display was switched off by key 0xC3.
extern uint8_t LcdOffByKey;

void HandleKeyDown(uint32_t key);
void HandleKeyUp(uint32_t key);
// lParam: x in the low and y in the high 16 bits (unsigned).
void HandlePenDown(plat::LParam lParam);
void HandlePenMove(plat::LParam lParam);
void HandlePenUp(plat::LParam lParam);
