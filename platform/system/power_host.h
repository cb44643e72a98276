// The power manager's battery and power line taken from the machine the
// program runs on: Linux's power_supply folder, read again every few
// seconds while a window run lasts, each change posted as the power manager
// posts it (BroadcastPowerInfo). A machine without a battery is on external
// power at 100 %.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

namespace plat {

inline constexpr const char* kHostPowerFolder = "/sys/class/power_supply";
inline constexpr uint32_t kHostPowerPollMs = 5000;

// The status the folder describes: batteries of the system (not a mouse's
// or a headset's) give the level, their mean when there are several; the
// line is on when a mains, USB or other line supply is online, or, without
// any line supply, when no battery is discharging.
PowerStatus ReadHostPower(const std::string& folder);

// Reads the folder; when that differs from the power status now, posts it.
// True when it posted.
bool PollHostPower(const std::string& folder);

// Takes the folder's status at once and follows it every periodMs on a
// thread of its own until StopHostPower.
void StartHostPower(const std::string& folder, uint32_t periodMs);
void StopHostPower();

}  // namespace plat
