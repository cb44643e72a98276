/*
 * Tracks whether the display is on and stops the frame timer when it goes off. SetLcdPower changes
 * the display on request, while HandlePowerTransition records changes the system reports.
 * PowerNotifyThreadProc waits for those reports on its own thread and posts them to the main
 * window, so that timers and battery state are handled on the UI thread. LcdOff and LcdOnTick are
 * atomic because they are shared between threads.
 */
#include "orvan/core/phone/power_events.h"

#include <cstring>

#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/display_timers.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "platform/display/display.h"
#include "platform/system/clock.h"
#include "platform/system/power.h"

std::atomic<uint8_t> LcdOff{0};
std::atomic<uint32_t> LcdOnTick{0};
uint8_t BatteryLevel = 255;
uint8_t ACStatus = 255;
plat::Event PowerQuitEvent = nullptr;
plat::Thread PowerThread = nullptr;

namespace {

bool WindowInFront() { return plat::GetForegroundWindow() == MainWindow; }

void StartFrameTimer() { plat::SetTimer(MainWindow, kFrameTimer, 60); }

}  // namespace

void SetLcdPower(int off) {
  if (!LcdOffSupported) {
    if (DebugOn) DebugPrint(u"h/w not support off LCD");
    return;
  }
  plat::VideoPowerManagement record;
  record.powerState = off ? plat::kVideoPowerOff : plat::kVideoPowerOn;
  // Returning before the state is touched keeps LcdOff and the frame timer in step with the real
  // display.
  if (plat::ExtEscapeVideoPower(record) <= 0) {
    // The display stays as it was, and so does what follows it.
    if (DebugOn) DebugPrint(u"Off LCD %d failed", record.powerState);
    return;
  }
  if (off) {
    LcdOff = 1;
    plat::KillTimer(MainWindow, kFrameTimer);
  } else {
    LcdOff = 0;
    LcdOnTick = plat::GetTickCount();
    StartFrameTimer();
  }
  if (DebugOn) DebugPrint(u"Off LCD %d", record.powerState);
}

void ResetSystemIdleTimer() { plat::SystemIdleTimerReset(); }

void DisplayOffTimer(uint32_t timerId, uint8_t acStatus) {
  plat::KillTimer(MainWindow, timerId);
  // acStatus names the power source the timer was set for: a battery timer (0) that fires after
  // ACStatus has become 1 does nothing. Nor does one that fires while the music is paused or
  // another window is in front.
  if (ACStatus == acStatus && Settings.Paused == 0 && WindowInFront() && LcdOff == 0) SetLcdPower(1);
}

void HandlePowerTransition(uint32_t flags) {
  if (DebugOn) DebugPrint(u"Power State: 0x%0X LCD %d", flags, int(LcdOff));
  // The whole flags value is compared, not single bits: POWER_STATE_PASSWORD with just one of the
  // other two flags falls to default and changes nothing.
  switch (flags) {
    case plat::POWER_STATE_PASSWORD:
    case plat::POWER_STATE_PASSWORD | plat::POWER_STATE_BACKLIGHTON | plat::POWER_STATE_ON:
      LcdOff = 0;
      if (DebugOn) DebugPrint(u"LCD ON");
      LcdOnTick = plat::GetTickCount();
      if (WindowInFront()) {
        RestartOffLcdTimers();
        StartFrameTimer();
      }
      break;
    case plat::POWER_STATE_UNATTENDED:
      // Reset at once, since the timer set next first fires only after SuspendTimeout; the
      // display-off steps of the idle state then apply here too.
      plat::SystemIdleTimerReset();
      if (SuspendTimeout > 0) plat::SetTimer(MainWindow, kIdleResetTimer, uint32_t(SuspendTimeout));
      [[fallthrough]];
    case plat::POWER_STATE_IDLE:
      LcdOff = 1;
      plat::KillTimer(MainWindow, kFrameTimer);
      break;
    default:
      break;
  }
}

void HandlePowerInfo(plat::WParam batteryPercent, plat::LParam acLineStatus) {
  // Posted numbers are only ever bytes.
  View.SetBatteryStatus(uint8_t(batteryPercent & 0xFF), uint8_t(acLineStatus & 0xFF));
}

uint32_t PowerNotifyThreadProc() {
  plat::MsgQueueOptions options;  // 20, no flags, no limit, 44 bytes, read access
  plat::MsgQueue queue = plat::CreateMsgQueue(options);
  plat::PowerNotification notifications =
      queue ? plat::RequestPowerNotifications(queue, plat::PBT_TRANSITION | plat::PBT_POWERINFOCHANGE) : 0;
  if (!queue || !notifications) {
    if (DebugOn) DebugPrint(u"Error: couldn't create MsgQueue or request PowerNotifications");
    plat::CloseMsgQueue(queue);
    return 0;
  }
  const plat::Event events[2] = {plat::MsgQueueEvent(queue), PowerQuitEvent};
  constexpr uint32_t kHeaderBytes = 12;
  // Index 0 is the queue; any other result, such as the quit event at index 1, ends the loop and
  // reaches the clean-up below.
  while (plat::WaitForAnyEvent(events, 2, plat::kInfinite) == 0) {
    plat::PowerBroadcast message;
    uint32_t read = 0, flags = 0;
    // The zero timeout keeps the thread from blocking here, where it would not notice
    // PowerQuitEvent. A read under 12 bytes leaves the header fields incomplete and is dropped.
    if (!plat::ReadMsgQueue(queue, &message, sizeof(message), &read, 0, &flags) || read < kHeaderBytes) continue;
    if (message.message == plat::PBT_TRANSITION && message.length != 0) {
      plat::PostMessage(MainWindow, plat::WM_APP + kAppPowerTransition, message.flags, 0);
    } else if (message.message == plat::PBT_POWERINFOCHANGE && read >= kHeaderBytes + sizeof(plat::PowerInfo)) {
      plat::PowerInfo info;
      // Copied only once read is known to cover the header and a whole PowerInfo; a shorter
      // message would put unset bytes into the copy.
      std::memcpy(&info, message.data, sizeof(info));
      plat::PostMessage(MainWindow, plat::WM_APP + kAppPowerInfo, info.batteryLifePercent, info.acLineStatus);
    }
  }
  plat::StopPowerNotifications(notifications);
  plat::CloseMsgQueue(queue);
  return 0;
}
