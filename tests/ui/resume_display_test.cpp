/*
 * Drives ResumeDisplay twice on one window, with KillAllTimer between the calls, to tell the first
 * show from a later return. The calls share their state through globals such as MainWindow and
 * Settings, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "orvan/core/startup_steps.h"
#include "orvan/core/state/display_timers.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/ui/resume_display.h"
#include "platform/window/window.h"

namespace {

// Answering WM_CREATE with 0 lets window creation go on; other messages get the default handling.
plat::LResult Quiet(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  return m == plat::WM_CREATE ? 0 : plat::DefWindowProc(h, m, w, l);
}

}  // namespace

TEST(ResumeDisplay, FirstShowEnablesShowsRaisesAndStartsTheTimers) {
  plat::ResetWindowSystem();
  plat::RegisterWindowClass(u"ResumeTest", Quiet);
  // Starts disabled and without the visible style, so the enabled and visible checks below depend
  // on ResumeDisplay.
  MainWindow = plat::CreateWindow(u"ResumeTest", u"ResumeTest", plat::WS_DISABLED, 0, 0, 10, 10, plat::Hwnd::None);
  Settings = SettingsRecord{};
  ACOffLCD = 0;
  SuspendTimeout = 59500;
  LastMusic = u"\\Storage Card\\A\\01.mp3";

  ResumeDisplay();
  EXPECT_TRUE(plat::IsWindowEnabled(MainWindow));
  EXPECT_TRUE(plat::IsWindowVisible(MainWindow));
  EXPECT_EQ(plat::GetForegroundWindow(), MainWindow);
  EXPECT_EQ(Settings.FirstShow, 0);
  EXPECT_EQ(Settings.ScreenState, 4);  // the last song is resumed on Now Playing
  for (uint32_t timer : {kFrameTimer, kClockTimer, kIdleResetTimer, kOffLcdTimer, kReloadTimer})
    EXPECT_TRUE(plat::TimerRunning(MainWindow, timer)) << timer;
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kACOffLcdTimer));  // ACOffLCD 0: never

  KillAllTimer();
  for (uint32_t timer : {kFrameTimer, kClockTimer, kOffLcdTimer})
    EXPECT_FALSE(plat::TimerRunning(MainWindow, timer)) << timer;
  // KillAllTimer spares the idle reset timer, despite its name.
  EXPECT_TRUE(plat::TimerRunning(MainWindow, kIdleResetTimer));

  // Coming back later redraws and starts the timers again; no second reload.
  plat::KillTimer(MainWindow, kReloadTimer);
  ResumeDisplay();
  EXPECT_TRUE(plat::TimerRunning(MainWindow, kFrameTimer));
  // This timer was killed by hand before the second call, so finding it running would mean that
  // call had started it.
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kReloadTimer));

  // These globals outlive the test and would otherwise carry over into later tests in the same
  // process.
  LastMusic.clear();
  Settings = SettingsRecord{};
  MainWindow = plat::Hwnd::None;
  plat::ResetWindowSystem();
}
