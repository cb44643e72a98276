// Threads, events and waits with the semantics the player relies on.
//
// Events are manual-reset (stay set until reset) or auto-reset (one waiter
// takes the signal). A pulse releases only the threads waiting at that
// moment: with no waiter it is lost. Timeouts of waits are real time, also
// in virtual-clock runs, so a blocked worker is never mistaken for a
// finished one.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/text/ustring.h"

namespace plat {

inline constexpr uint32_t kInfinite = 0xFFFFFFFF;
inline constexpr int kWaitTimeout = -1;

// Priorities are recorded, not applied (0 highest .. 7 idle).
inline constexpr int kThreadPriorityNormal = 3;
inline constexpr int kThreadPriorityLowest = 5;

struct EventRecord;
using Event = EventRecord*;

Event CreateEvent(bool manualReset, bool initiallySet);
// A named event is shared by everyone in the process who opens the name
// (names compared without ASCII case): the first call creates it with the
// given kind and state, later calls open the same event, set *existed
// (may be null) and ignore the arguments. Each call's handle is closed by
// DestroyEvent; the event goes with its last handle. Null for an empty name.
Event CreateNamedEvent(U16View name, bool manualReset, bool initiallySet, bool* existed);
// Closes a handle; an unnamed event goes at once.
void DestroyEvent(Event event);
void SetEvent(Event event);
void ResetEvent(Event event);
void PulseEvent(Event event);
// 0 when signalled, kWaitTimeout otherwise.
int WaitForEvent(Event event, uint32_t timeoutMs);
// The threads waiting on the event now (stand-ins use it to hand a thread
// something and see it come back for more).
int EventWaiterCount(Event event);
// The index of the first signalled event (taking it when auto-reset), or
// kWaitTimeout.
int WaitForAnyEvent(const Event* events, int count, uint32_t timeoutMs);

struct ThreadRecord;
using Thread = ThreadRecord*;

// Starts body on a new thread. Returns null when the thread cannot start
// (also while the failure switch below is on).
Thread StartThread(std::function<uint32_t()> body, int priority);
// True when the thread has ended within the time. Called by the virtual
// clock's driver, the wait moves that clock on to each moment another
// thread sleeps until, so a worker that sleeps on it still ends.
bool WaitForThread(Thread thread, uint32_t timeoutMs);
// Waits without limit, then frees the record. Null is allowed.
uint32_t JoinThread(Thread thread);
int GetThreadPriority(Thread thread);
bool ThreadEnded(Thread thread);

// Test switch: StartThread fails while set.
void SetThreadStartFailure(bool fail);

// The player's critical sections may be entered again by their owner.
using CriticalSection = std::recursive_mutex;

}  // namespace plat
