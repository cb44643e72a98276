#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/system/thread.h"

using namespace plat;

TEST(Events, PulseWithoutWaiterIsLost) {
  for (bool manual : {true, false}) {
    Event e = CreateEvent(manual, false);
    PulseEvent(e);
    EXPECT_EQ(WaitForEvent(e, 0), kWaitTimeout);
    DestroyEvent(e);
  }
}

TEST(Events, ManualStaysSetAutoIsTakenOnce) {
  Event manual = CreateEvent(true, false), automatic = CreateEvent(false, false);
  SetEvent(manual);
  SetEvent(automatic);
  EXPECT_EQ(WaitForEvent(manual, 0), 0);
  EXPECT_EQ(WaitForEvent(manual, 0), 0);
  EXPECT_EQ(WaitForEvent(automatic, 0), 0);
  EXPECT_EQ(WaitForEvent(automatic, 0), kWaitTimeout);
  ResetEvent(manual);
  EXPECT_EQ(WaitForEvent(manual, 0), kWaitTimeout);
  DestroyEvent(manual);
  DestroyEvent(automatic);
}

TEST(Events, PulseWakesTheCurrentWaitersOnly) {
  Event start = CreateEvent(true, false), quit = CreateEvent(true, false);
  std::atomic<int> woken{0};
  std::atomic<int> waiting{0};
  std::thread a([&] {
    Event both[] = {start, quit};
    ++waiting;
    if (WaitForAnyEvent(both, 2, kInfinite) == 0) ++woken;
  });
  while (waiting == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  PulseEvent(start);
  a.join();
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(WaitForEvent(start, 0), kWaitTimeout);  // nothing left set
  DestroyEvent(start);
  DestroyEvent(quit);
}

TEST(Threads, WaitWithLimitThenJoin) {
  Event go = CreateEvent(true, false);
  Thread t = StartThread([&] { return uint32_t(WaitForEvent(go, kInfinite) == 0 ? 9 : 0); }, kThreadPriorityLowest);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(GetThreadPriority(t), kThreadPriorityLowest);
  EXPECT_FALSE(WaitForThread(t, 30));
  SetEvent(go);
  EXPECT_TRUE(WaitForThread(t, kInfinite));
  EXPECT_EQ(JoinThread(t), 9u);
  SetThreadStartFailure(true);
  EXPECT_EQ(StartThread([] { return 0u; }, 3), nullptr);
  SetThreadStartFailure(false);
  DestroyEvent(go);
}
