// The blocking fades.
#include "orvan/graphics/fades.h"

#include <cstdlib>
#include <cstring>

#include "orvan/graphics/primitives.h"
#include "platform/system/clock.h"

namespace orvan {
namespace {

constexpr uint32_t kFrameMs = 50;

FadeClock g_clock{plat::GetTickCount, plat::Sleep};

// Waits until a frame's 50 ms since `start` have passed.
void PaceFrame(uint32_t start) {
  const uint32_t spent = g_clock.tick() - start;
  if (spent < kFrameMs) g_clock.sleep(kFrameMs - spent);
}

}  // namespace

void SetFadeClock(FadeClock clock) { g_clock = clock.tick && clock.sleep ? clock : FadeClock{plat::GetTickCount, plat::Sleep}; }

// A step above 32 runs exactly like 32 (one frame), so steps are kept to
// 1..32 and the brightness arithmetic cannot overflow.
static uint32_t ClampStep(uint32_t step) { return step == 0 ? 1 : (step > kOpaque ? kOpaque : step); }

void ScreenFadeOut(Screen& s, uint32_t step) {
  step = ClampStep(step);
  ScreenBeginDraw(s);
  int32_t b = 31;
  while (b > 5) {
    const uint32_t start = g_clock.tick();
    ScreenDarken(s, uint32_t(b));
    ScreenPresent(s);
    const int32_t next = b - int32_t(step);
    if (next >= 0 && next <= 4) break;
    PaceFrame(start);
    b = next;
  }
  ScreenClear(s, 0);
  ScreenPresent(s);
  ScreenEndDraw(s);
}

void ScreenFadeIn(Screen& s, uint32_t step) {
  if (!s.BackBuffer) return;
  uint16_t* copy = static_cast<uint16_t*>(std::malloc(s.ByteCount ? s.ByteCount : 1));
  if (!copy) return;
  step = ClampStep(step);
  ScreenBeginDraw(s);
  std::memcpy(copy, s.BackBuffer, s.ByteCount);
  for (uint32_t b = 8; b <= kOpaque; b += step) {
    const uint32_t start = g_clock.tick();
    ScalePixels(s, s.BackBuffer, copy, s.PixelCount, b);
    ScreenPresent(s);
    PaceFrame(start);
  }
  ScreenEndDraw(s);
  std::free(copy);
}

}  // namespace orvan
