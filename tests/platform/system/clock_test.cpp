#include <gtest/gtest.h>

#include "platform/system/clock.h"

using namespace plat;

TEST(Clock, VirtualTimeMovesOnlyWhenWaitedAndNeverRunsBackwards) {
  UseVirtualClock(true);
  BindClockToThisThread();
  uint64_t start = NowMs();
  Sleep(90000);  // the driver thread's sleep moves the clock at once
  EXPECT_EQ(NowMs(), start + 90000);
  uint32_t tick = GetTickCount();
  UseVirtualClock(false);
  // Real time goes on from the virtual moment, not from the real one.
  EXPECT_GE(NowMs(), start + 90000);
  EXPECT_LT(NowMs(), start + 90000 + 5000);
  EXPECT_LT(uint32_t(GetTickCount() - tick), 5000u);
  uint64_t real = NowMs();
  UseVirtualClock(true);
  EXPECT_GE(NowMs(), real);
  UseVirtualClock(false);
}

TEST(Clock, TickCountWrapsAt32Bits) {
  UseVirtualClock(true);
  BindClockToThisThread();
  SetTickBase(0xFFFFFFFFu - 100 - uint32_t(NowMs()));
  uint32_t before = GetTickCount();
  Sleep(1000);
  uint32_t after = GetTickCount();
  EXPECT_LT(after, before);           // wrapped
  EXPECT_EQ(uint32_t(after - before), 1000u);  // differences still work
  UseVirtualClock(false);
  SetTickBase(0);
}
