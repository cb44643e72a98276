// The power manager's calls: the power state of a named device and power
// requirements that keep one at a state; the system idle timer's reset; and
// power notifications through a message queue. The stand-in keeps every
// device at full power and counts the requirements held and the idle
// resets, so tests can see what the program asked for and that it let go;
// BroadcastPowerTransition and BroadcastPowerInfo (the script's `power`
// command) are the power manager's changes of state.
#pragma once

#include <cstdint>

#include "platform/system/thread.h"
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

// The system idle timer: a reset keeps the device from suspending.
void SystemIdleTimerReset();

// Message queues (the power manager writes, the program reads).
struct MsgQueueOptions {
  uint32_t size = 20;           // the record's size
  uint32_t flags = 0;
  uint32_t maxMessages = 0;     // 0: no limit
  uint32_t maxMessageBytes = 44;
  bool readAccess = true;
};
struct MsgQueueRecord;
using MsgQueue = MsgQueueRecord*;
// Null when the options are not valid (size 20, a message size above 0).
MsgQueue CreateMsgQueue(const MsgQueueOptions& options);
// Signalled while a message waits in the queue: wait on it with the others.
Event MsgQueueEvent(MsgQueue queue);
// Takes the first message (at most size bytes; a longer one is refused and
// stays); false when none came within the time.
bool ReadMsgQueue(MsgQueue queue, void* buffer, uint32_t size, uint32_t* bytesRead, uint32_t timeoutMs,
                  uint32_t* flags);
void CloseMsgQueue(MsgQueue queue);

// Power notifications into a queue: a handle, 0 when refused.
inline constexpr uint32_t PBT_TRANSITION = 0x1, PBT_POWERINFOCHANGE = 0x8;
inline constexpr uint32_t POWER_STATE_ON = 0x00010000, POWER_STATE_IDLE = 0x00100000,
                          POWER_STATE_SUSPEND = 0x00200000, POWER_STATE_UNATTENDED = 0x00400000,
                          POWER_STATE_BACKLIGHTON = 0x02000000, POWER_STATE_PASSWORD = 0x10000000;
using PowerNotification = uint32_t;
PowerNotification RequestPowerNotifications(MsgQueue queue, uint32_t mask);
bool StopPowerNotifications(PowerNotification handle);

// A notification as read from the queue: message, flags (the new state's
// flags for a transition), the length of what follows, then that: the
// state's name (UTF-16) for a transition, a PowerInfo for a change of
// power information. At most 44 bytes.
struct PowerBroadcast {
  uint32_t message = 0;
  uint32_t flags = 0;
  uint32_t length = 0;
  uint8_t data[32] = {};
};
static_assert(sizeof(PowerBroadcast) == 44);
struct PowerInfo {
  uint32_t numLevels = 0;
  uint32_t batteryLifeTime = 0xFFFFFFFF;
  uint32_t batteryFullLifeTime = 0xFFFFFFFF;
  uint32_t backupBatteryLifeTime = 0xFFFFFFFF;
  uint32_t backupBatteryFullLifeTime = 0xFFFFFFFF;
  uint8_t acLineStatus = 0;  // 0 battery, 1 external power, 255 unknown
  uint8_t batteryFlag = 0;
  uint8_t batteryLifePercent = 0;  // 255 unknown
  uint8_t backupBatteryFlag = 0;
  uint8_t backupBatteryLifePercent = 0;
};
static_assert(sizeof(PowerInfo) <= sizeof(PowerBroadcast::data));

// Stand-in controls.
// The system moves to a power state: the display follows it (on with
// POWER_STATE_ON or the backlight, off when idle, unattended or suspended)
// and every queue asking for transitions hears of it.
void BroadcastPowerTransition(uint32_t flags);
// The battery or the power line changed (system.h's SetPowerStatus is
// called with it): every queue asking for power information hears of it.
void BroadcastPowerInfo(uint8_t acLineStatus, uint8_t batteryPercent);
// The phone's power button: the display goes dark when it is on (the idle
// state), else it comes back (password, backlight on, on).
void PressPowerButton();
uint32_t SystemIdleTimerResets();
int PowerNotificationsHeld();
// Requirements held now for a device (name without case).
int PowerRequirementsHeld(U16View device);
// Drops every requirement, notification and idle reset (tests).
void ResetPowerManager();

}  // namespace plat
