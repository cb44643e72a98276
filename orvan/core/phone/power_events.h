// Saving power while the player plays: the display switched off and on,
// the display-off timers' handlers, the system idle reset, and the power
// thread that follows the power manager's state and battery changes. The
// thread only reads its queue and posts what it read to the main window;
// the UI thread keeps the display state, the timers and the battery state.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/window/window.h"

// The display is off (the shake thread reads it); the tick of the last
// switch-on.
extern std::atomic<uint8_t> LcdOff;
extern std::atomic<uint32_t> LcdOnTick;

// The battery as last reported: percent (255 not reported) and the line
// status (0 battery, 1 external power, 255 not reported; 2 on external power
// with a full battery). Written on the UI thread only.
extern uint8_t BatteryLevel;
extern uint8_t ACStatus;

// 1 switches the display off, 0 on; the state changes only when the
// driver did it.
void SetLcdPower(int off);
void ResetSystemIdleTimer();
// OffLcdTimer (on battery, ACStatus 0) and ACOffLcdTimer (on external power
// with the battery not full, ACStatus 1).
void DisplayOffTimer(uint32_t timerId, uint8_t acStatus);

// What the power thread posts (WM_APP + kAppPowerTransition with the new
// state's flags, WM_APP + kAppPowerInfo with the battery percent and the
// AC line status byte), handled on the UI thread.
void HandlePowerTransition(uint32_t flags);
void HandlePowerInfo(plat::WParam batteryPercent, plat::LParam acLineStatus);
