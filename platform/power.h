// The power manager's device calls: the power state of a named device and
// power requirements that keep one at a state. The stand-in keeps every
// device at full power and counts the requirements held, so tests can see
// what the program asked for and that it let go.
#pragma once

#include <cstdint>

#include "platform/text/ustring.h"

namespace plat {

// Device power states.
inline constexpr int D0 = 0, D1 = 1, D2 = 2, D3 = 3, D4 = 4;
// Flags: the device is named by its name; the call acts whatever the
// device's own power policy says.
inline constexpr uint32_t POWER_NAME = 0x1, POWER_FORCE = 0x1000;

// 0 (success) and the state, or the system's error number.
uint32_t GetDevicePower(U16View device, uint32_t flags, int* state);
// A handle (never 0) for the requirement, or 0 when it cannot be set.
using PowerRequirement = uint32_t;
PowerRequirement SetPowerRequirement(U16View device, int state, uint32_t flags);
// 0, or the error number for a handle that is not held.
uint32_t ReleasePowerRequirement(PowerRequirement handle);

// Stand-in controls.
// Requirements held now for a device (name without case).
int PowerRequirementsHeld(U16View device);
// While set, GetDevicePower fails with ERROR_DEVICE_NOT_AVAILABLE.
void SetDevicePowerQueryFailure(bool fail);
// Drops every requirement and the failure switch (tests).
void ResetPowerManager();

}  // namespace plat
