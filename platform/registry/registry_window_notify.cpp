// Registry notifications that post a value's changes to a window. Changes
// made in this process are looked at right after each write; a watcher
// thread looks every 100 ms for changes made by other processes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

namespace plat {
namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(100);

struct WindowNotify {
  RegKey root;
  U16 subKey;
  U16 valueName;
  Hwnd window;
  uint32_t message;
  uint32_t id;
  bool present;
  uint32_t value;
};

// Never destroyed: a watcher still running at exit finds it in place.
struct State {
  std::mutex mutex;  // the notifications; taken before the registry's own
  std::map<RegWindowNotify, WindowNotify> notifies;
  RegWindowNotify next = 1;
  std::thread watcher;
  std::condition_variable wake;
  bool stopWatcher = false;
};
State& S() {
  static State* state = new State;
  return *state;
}

// The value as a window is told of it: present and its DWORD.
std::pair<bool, uint32_t> Read(const WindowNotify& n) {
  RegKey key;
  if (RegOpenKey(n.root, n.subKey, &key) != kRegOk) return {false, 0};
  uint32_t value = 0;
  bool present = RegGetDword(key, n.valueName, &value) == kRegOk;
  RegCloseKey(key);
  return {present, present ? value : 0};
}

void CheckLocked() {
  for (auto& [handle, n] : S().notifies) {
    auto [present, value] = Read(n);
    if (present == n.present && value == n.value) continue;
    n.present = present;
    n.value = value;
    PostMessage(n.window, n.message, WParam(value), LParam(n.id));
  }
}

void Watch() {
  State& s = S();
  std::unique_lock lock(s.mutex);
  while (!s.stopWatcher) {
    s.wake.wait_for(lock, kWatchPeriod);
    if (!s.stopWatcher) CheckLocked();
  }
}

}  // namespace

void RegCheckWindowNotifications() {
  std::lock_guard lock(S().mutex);
  CheckLocked();
}

int RegistryNotifyWindow(RegKey root, U16View subKey, U16View valueName, Hwnd window, uint32_t message,
                         uint32_t id, RegWindowNotify* notify) {
  if (!notify || !IsWindow(window) || (root != HKCR && root != HKCU && root != HKLM)) return kRegInvalidParameter;
  State& s = S();
  std::lock_guard lock(s.mutex);
  WindowNotify n{root, U16(subKey), U16(valueName), window, message, id, false, 0};
  std::tie(n.present, n.value) = Read(n);
  *notify = s.next++;
  s.notifies[*notify] = std::move(n);
  if (!s.watcher.joinable()) {
    s.stopWatcher = false;
    s.watcher = std::thread(Watch);
  }
  return kRegOk;
}

int RegistryCloseNotification(RegWindowNotify notify) {
  State& s = S();
  std::thread ending;
  {
    std::lock_guard lock(s.mutex);
    if (!s.notifies.erase(notify)) return kRegInvalidHandle;
    if (!s.notifies.empty()) return kRegOk;
    s.stopWatcher = true;
    s.wake.notify_all();
    ending = std::move(s.watcher);
  }
  if (ending.joinable()) ending.join();
  return kRegOk;
}

}  // namespace plat
