// The regular timers of the shown window: the frame tick, the clock, the
// idle reset and the two display-off timers.
#pragma once

// Starts FrameTimer (60 ms), ClockTimer (1 s), IdleResetTimer
// (SuspendTimeout) and the display-off timers.
void SetAllTimer();
// Kills the frame, clock and display-off timers.
void KillAllTimer();
// (Re)starts OffLcdTimer with OffLCD seconds and ACOffLcdTimer with
// ACOffLCD seconds, each only when its setting is not 0.
void RestartOffLcdTimers();
