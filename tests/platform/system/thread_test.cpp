#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/system/clock.h"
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

TEST(Threads, AJoinByTheVirtualClocksDriverLetsASleepingWorkerEnd) {
  // The virtual clock moves only while its driver waits; a worker that
  // sleeps on it until it sees its quit flag must still end when joined.
  UseVirtualClock(true);
  BindClockToThisThread();
  const uint64_t start = NowMs();
  std::atomic<bool> quit{false};
  std::atomic<int> naps{0};
  Thread t = StartThread(
      [&] {
        while (!quit) {
          Sleep(100);
          ++naps;
        }
        Sleep(250);  // one more after the request
        return 7u;
      },
      kThreadPriorityNormal);
  ASSERT_NE(t, nullptr);
  quit = true;
  EXPECT_EQ(JoinThread(t), 7u);
  // Time moved by the worker's own sleeps, no further.
  EXPECT_EQ(NowMs() - start, uint64_t(100 * naps + 250));

  // A timed wait moves it too, and still gives up at its real limit.
  Event never = CreateEvent(true, false);
  t = StartThread([&] { return uint32_t(WaitForEvent(never, kInfinite)); }, kThreadPriorityNormal);
  EXPECT_FALSE(WaitForThread(t, 20));
  SetEvent(never);
  EXPECT_EQ(JoinThread(t), 0u);
  DestroyEvent(never);
  UseVirtualClock(false);
}
