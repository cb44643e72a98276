#include "platform/system/thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

#include "platform/system/clock.h"

namespace plat {
namespace {

// One lock and one condition for every event: waits on several events at
// once stay simple, and events change rarely. The condition is never
// destroyed: a thread still waiting on it when the process exits must not
// hold up the exit.
std::mutex g_mutex;
std::condition_variable& g_changed = *new std::condition_variable;
std::atomic<bool> g_failStart{false};

struct Waiter {
  int released = -1;  // index into the waiter's event list, once released
};

}  // namespace

struct EventRecord {
  bool manual;
  bool set;
  std::vector<std::pair<Waiter*, int>> waiters;  // in arrival order
  U16 name;      // folded; empty for an unnamed event
  int handles = 1;
};

namespace {
// Named events by folded name; guarded by g_mutex.
std::map<U16, EventRecord*> g_named;

U16 Folded(U16View name) {
  U16 folded(name);
  for (char16_t& c : folded) c = FoldAscii(c);
  return folded;
}
}  // namespace

struct ThreadRecord {
  std::thread thread;
  int priority;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  uint32_t exitCode = 0;
};

Event CreateEvent(bool manualReset, bool initiallySet) { return new EventRecord{manualReset, initiallySet, {}, {}, 1}; }

Event CreateNamedEvent(U16View name, bool manualReset, bool initiallySet, bool* existed) {
  if (existed) *existed = false;
  if (name.empty()) return nullptr;
  std::lock_guard lock(g_mutex);
  U16 key = Folded(name);
  auto it = g_named.find(key);
  if (it != g_named.end()) {
    it->second->handles++;
    if (existed) *existed = true;
    return it->second;
  }
  auto* event = new EventRecord{manualReset, initiallySet, {}, {}, 1};
  event->name = key;
  g_named[key] = event;
  return event;
}

void DestroyEvent(Event event) {
  if (!event) return;
  std::lock_guard lock(g_mutex);
  if (--event->handles > 0) return;
  if (!event->name.empty()) g_named.erase(event->name);
  delete event;
}

namespace {

void Release(EventRecord* e, size_t at) {
  auto [waiter, index] = e->waiters[at];
  waiter->released = index;
  e->waiters.erase(e->waiters.begin() + long(at));
}

// Releases waiters as a set or pulse does; returns whether anyone was there.
bool ReleaseWaiters(EventRecord* e) {
  if (e->waiters.empty()) return false;
  if (e->manual) {
    while (!e->waiters.empty()) Release(e, 0);
  } else {
    Release(e, 0);
  }
  g_changed.notify_all();
  return true;
}

}  // namespace

void SetEvent(Event e) {
  if (!e) return;
  std::lock_guard lock(g_mutex);
  if (e->manual) {
    e->set = true;
    ReleaseWaiters(e);
  } else if (!ReleaseWaiters(e)) {
    e->set = true;
  }
}

void ResetEvent(Event e) {
  if (!e) return;
  std::lock_guard lock(g_mutex);
  e->set = false;
}

void PulseEvent(Event e) {
  if (!e) return;
  std::lock_guard lock(g_mutex);
  ReleaseWaiters(e);
  e->set = false;
}

int WaitForAnyEvent(const Event* events, int count, uint32_t timeoutMs) {
  std::unique_lock lock(g_mutex);
  for (int i = 0; i < count; ++i) {
    if (events[i] && events[i]->set) {
      if (!events[i]->manual) events[i]->set = false;
      return i;
    }
  }
  if (timeoutMs == 0) return kWaitTimeout;
  Waiter waiter;
  for (int i = 0; i < count; ++i)
    if (events[i]) events[i]->waiters.push_back({&waiter, i});
  auto done = [&] { return waiter.released >= 0; };
  if (timeoutMs == kInfinite) {
    g_changed.wait(lock, done);
  } else {
    g_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
  }
  for (int i = 0; i < count; ++i) {
    if (!events[i]) continue;
    auto& list = events[i]->waiters;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& w) { return w.first == &waiter; }), list.end());
  }
  return waiter.released >= 0 ? waiter.released : kWaitTimeout;
}

int EventWaiterCount(Event event) {
  if (!event) return 0;
  std::lock_guard lock(g_mutex);
  return int(event->waiters.size());
}

int WaitForEvent(Event event, uint32_t timeoutMs) { return WaitForAnyEvent(&event, 1, timeoutMs); }

Thread StartThread(std::function<uint32_t()> body, int priority) {
  if (g_failStart) return nullptr;
  auto* record = new ThreadRecord;
  record->priority = priority;
  try {
    record->thread = std::thread([record, body = std::move(body)] {
      uint32_t code = body();
      std::lock_guard lock(record->mutex);
      record->exitCode = code;
      record->done = true;
      record->ended.notify_all();
    });
  } catch (...) {
    delete record;
    return nullptr;
  }
  return record;
}

bool WaitForThread(Thread t, uint32_t timeoutMs) {
  if (!t) return true;
  std::unique_lock lock(t->mutex);
  if (IsVirtualClock() && IsClockDriverThread()) {
    // The virtual clock moves only while this thread waits: a thread that
    // sleeps on it must see its time pass, or it never ends.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!t->done) {
      if (timeoutMs != kInfinite && std::chrono::steady_clock::now() >= limit) return false;
      if (t->ended.wait_for(lock, std::chrono::milliseconds(1), [&] { return t->done; })) break;
      lock.unlock();
      AdvanceClockToNextSleeper();
      lock.lock();
    }
    return true;
  }
  if (timeoutMs == kInfinite) {
    t->ended.wait(lock, [&] { return t->done; });
    return true;
  }
  return t->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return t->done; });
}

uint32_t JoinThread(Thread t) {
  if (!t) return 0;
  WaitForThread(t, kInfinite);
  if (t->thread.joinable()) t->thread.join();
  uint32_t code = t->exitCode;
  delete t;
  return code;
}

int GetThreadPriority(Thread t) { return t ? t->priority : -1; }

bool ThreadEnded(Thread t) {
  if (!t) return true;
  std::lock_guard lock(t->mutex);
  return t->done;
}

void SetThreadStartFailure(bool fail) { g_failStart = fail; }

}  // namespace plat
