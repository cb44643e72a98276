// The status bar: a translucent black band at the top of every screen with
// the operator (name or logo), the signal bars, the data-connection icon,
// the clock in the middle, the status icons and the battery at the right.
// It fades in and out with its flag (Settings.StatusBarShown).
//
// The values change only through the setters below and the window's status
// messages; DrawStatusBar (screen_drawers.h) only reads them, apart from
// the bar's and the battery fill's alphas. Everything here runs on the UI
// thread: the power thread posts battery changes to it. The start-up
// operations (ReadSystemStatusIcons, UpdateClockText, SetBatteryStatus,
// UpdateOperatorName) are declared in startup_steps.h, those the window's
// messages reach (SetPhoneSignal, ReadSoundProfile, SetCellularDataType) in
// services.h.
#pragma once

#include <cstdint>

#include "platform/system/clock.h"
#include "platform/text/ustring.h"

// The bar's opacity, 0 to 32, moving by 4 a drawn frame towards its flag.
extern uint8_t StatusBarAlpha;
// The battery fill's alpha: 29 on battery, 32 on external power, counting
// 3 to 45 frame by frame while charging (drawn at most 32).
extern uint8_t BatteryBarAlpha;
// The kind of cellular data connection: 0 none, 1 to 7 a frame of
// ConnectionIconsImage.
extern uint8_t CellularDataType;
// The operator as shown (at most 259 characters) and the x of its picture:
// 1<<s without service or in flight mode, 22<<s with an operator name.
extern plat::U16 OperatorText;
extern int OperatorX;
// The last rendered time (at most 19 characters).
extern plat::U16 ClockText;
constexpr size_t kClockTextMax = 19;

// The battery as reported: level in percent (255 not reported) and the
// line status (0 battery, 1 external power, 255 not reported).
void SetBatteryStatus(uint8_t level, uint8_t acLine);
// The clock at the given local time: the time written by the user's
// TimeFormat picture (or the default picture), rendered again only when the
// text changed. UpdateClockText runs it at the current time.
void ShowClockTime(const plat::LocalTime& now);

// The phone's raw signal strength as bars, the sound profile's icon, and
// the cellular data type shown with the operator.
void SetPhoneSignal(uint8_t strength);
void ReadSoundProfile();
void SetCellularDataType(uint8_t type);
void ReadSystemStatusIcons();
// The battery in percent (255 not reported) and the line status (0
// battery, 1 external power, 255 not reported).
void SetBatteryStatus(uint8_t level, uint8_t acLine);
void UpdateClockText();
void UpdateOperatorName();
