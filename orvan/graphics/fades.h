// The two blocking fades the interface runs when it leaves the display and
// when it comes back. They pace their frames to 50 ms and pump no messages.
#pragma once

#include <cstdint>

#include "orvan/graphics/screen.h"

namespace orvan {

// Darkens the frame in compounding steps (31, 25, 19, 13, 7 thirty-seconds
// with step 6), then presents black and leaves the back buffer black.
void ScreenFadeOut(Screen& screen, uint32_t step);
// Brings the frame up from 8/32 by `step` until 32/32; without memory for
// its copy of the frame it does nothing.
void ScreenFadeIn(Screen& screen, uint32_t step);

// The clock the fades pace themselves by: a wrapping millisecond tick and a
// sleep; the platform clock (real or virtual) unless a test sets another.
struct FadeClock {
  uint32_t (*tick)();
  void (*sleep)(uint32_t ms);
};
void SetFadeClock(FadeClock clock);

}  // namespace orvan
