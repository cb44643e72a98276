/*
 * Serves time from a steady real clock or from a virtual counter that moves only when told to.
 * UseVirtualClock carries the reading across a switch. In virtual mode the bound driver thread
 * jumps ahead in Sleep, while other threads list their wake-up time in sleepers and wait on moved
 * until the counter gets there.
 */
#include "platform/system/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

namespace plat {
namespace {

using Steady = std::chrono::steady_clock;

struct ClockState {
  std::mutex mutex;
  std::condition_variable moved;
  std::atomic<bool> virtualMode{false};
  std::atomic<uint64_t> virtualNow{0};
  std::atomic<uint32_t> tickBase{0};
  // Real time continues from where virtual time stood when it was left.
  std::atomic<int64_t> realOffset{0};
  std::thread::id driver;
  std::multiset<uint64_t> sleepers;  // wake-up times of other threads' virtual sleeps
  Steady::time_point realStart = Steady::now();
  std::time_t wallStart = std::time(nullptr);
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

namespace {

int64_t RealElapsed(const ClockState& s) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - s.realStart).count();
}

}  // namespace

void UseVirtualClock(bool on) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (on && !s.virtualMode) s.virtualNow = uint64_t(RealElapsed(s) + s.realOffset);
  // With virtual time at 60000 and 2000 ms really elapsed the offset becomes 58000, so NowMs goes
  // on from 60000.
  if (!on && s.virtualMode) s.realOffset = int64_t(s.virtualNow) - RealElapsed(s);
  s.virtualMode = on;
  // Leaving virtual mode also ends the waits in Sleep, whatever their targets.
  s.moved.notify_all();
}

bool IsVirtualClock() { return State().virtualMode; }

void BindClockToThisThread() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.driver = std::this_thread::get_id();
}

bool IsClockDriverThread() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.driver == std::this_thread::get_id();
}

uint64_t NowMs() {
  ClockState& s = State();
  if (s.virtualMode) return s.virtualNow;
  return uint64_t(RealElapsed(s) + s.realOffset);
}

// The sum wraps at 32 bits: 5000 ms on a base of 0xFFFFF000 reads 904.
uint32_t GetTickCount() { return uint32_t(NowMs()) + State().tickBase; }

void SetTickBase(uint32_t base) { State().tickBase = base; }

void AdvanceClockTo(uint64_t t) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.virtualMode && t > s.virtualNow) {
    s.virtualNow = t;
    s.moved.notify_all();
  }
}

void Sleep(uint32_t ms) {
  ClockState& s = State();
  if (!s.virtualMode) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  uint64_t target = s.virtualNow + ms;
  if (IsClockDriverThread()) {
    AdvanceClockTo(target);
    return;
  }
  std::unique_lock lock(s.mutex);
  // The iterator is kept so that erase removes this entry alone when two threads share a wake-up
  // time.
  auto sleeper = s.sleepers.insert(target);
  s.moved.wait(lock, [&] { return !s.virtualMode || s.virtualNow >= target; });
  s.sleepers.erase(sleeper);
}

bool AdvanceClockToNextSleeper() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.virtualMode || s.sleepers.empty() || s.driver != std::this_thread::get_id()) return false;
  uint64_t next = *s.sleepers.begin();
  // A sleeper already due stays listed until it wakes and removes itself; the clock then stands
  // still and the call still returns true.
  if (next > s.virtualNow) s.virtualNow = next;
  s.moved.notify_all();
  return true;
}

LocalTime GetLocalTime() {
  ClockState& s = State();
  // Virtual seconds are added to the wall time at start; in real time the system's own clock
  // replaces the result.
  std::time_t now = s.wallStart + std::time_t(NowMs() / 1000);
  if (!s.virtualMode) now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

}  // namespace plat
