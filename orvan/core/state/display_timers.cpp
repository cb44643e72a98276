#include "orvan/core/state/display_timers.h"

#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"

void RestartOffLcdTimers() {
  if (Settings.OffLCD != 0) plat::SetTimer(MainWindow, kOffLcdTimer, uint32_t(Settings.OffLCD) * 1000);
  if (ACOffLCD != 0) plat::SetTimer(MainWindow, kACOffLcdTimer, uint32_t(ACOffLCD) * 1000);
}

void SetAllTimer() {
  plat::SetTimer(MainWindow, kFrameTimer, 60);
  plat::SetTimer(MainWindow, kClockTimer, 1000);
  // Start-up has set the period (at least half a second) before the first show.
  if (SuspendTimeout > 0) plat::SetTimer(MainWindow, kIdleResetTimer, uint32_t(SuspendTimeout));
  RestartOffLcdTimers();
  if (DebugOn) DebugPrint(u"SetAllTimer");
}

void KillAllTimer() {
  plat::KillTimer(MainWindow, kFrameTimer);
  plat::KillTimer(MainWindow, kClockTimer);
  plat::KillTimer(MainWindow, kOffLcdTimer);
  plat::KillTimer(MainWindow, kACOffLcdTimer);
  if (DebugOn) DebugPrint(u"KillAllTimer");
}
