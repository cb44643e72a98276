// The one clock: 32-bit wrapping millisecond ticks, Sleep and local time.
//
// In virtual mode the clock moves only when the thread that drives it (the
// UI thread, bound with BindClockToThisThread) sleeps or its message loop
// waits for a timer: animations and timeouts then run instantly and always
// the same way. Other threads that Sleep in virtual mode wait until the
// driver has moved the clock far enough. Leaving virtual mode, the clock goes
// on in real time from where it stood: it never runs backwards.
#pragma once

#include <cstdint>

namespace plat {

void UseVirtualClock(bool on);
bool IsVirtualClock();
// The calling thread becomes the one whose waits move the virtual clock.
void BindClockToThisThread();
bool IsClockDriverThread();

// Milliseconds since the clock started (64-bit, never wraps).
uint64_t NowMs();
// The system tick count: NowMs plus a base (tests set it near the wrap).
uint32_t GetTickCount();
void SetTickBase(uint32_t base);

void Sleep(uint32_t ms);
// Virtual mode: moves the clock forward to at least t (driver thread only).
void AdvanceClockTo(uint64_t t);
// Virtual mode, driver thread: moves the clock to the earliest moment
// another thread sleeps until, so that thread wakes. False (nothing moved)
// when no other thread sleeps. Used while the driver waits for a thread.
bool AdvanceClockToNextSleeper();

struct LocalTime {
  int year, month, day, hour, minute, second, dayOfWeek;
};
LocalTime GetLocalTime();

}  // namespace plat
