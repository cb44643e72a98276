/*
 * Stands in for the phone's power manager: it sends state and battery changes to message queues
 * and records power requirements. A reader creates a queue, asks for notifications with a mask and
 * loops in ReadMsgQueue; Broadcast writes to the matching queues and waits for their readers.
 * g_mutex guards the shared tables, and each queue has its own mutex. Where both are needed,
 * g_broadcastMutex is taken before g_mutex.
 */
#include "platform/system/power.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/display/display_setup.h"
#include "platform/phone/phone_setup.h"
#include "platform/system/system.h"

namespace plat {
namespace {

struct Requirement {
  U16 device;
  int state;
};

std::mutex g_mutex;
std::map<PowerRequirement, Requirement> g_held;
PowerRequirement g_next = 1;
uint32_t g_idleResets = 0;
std::map<PowerNotification, std::pair<MsgQueue, uint32_t>> g_notifications;  // queue, mask
PowerNotification g_nextNotification = 1;
// Held by a broadcast for as long as it uses the queues, so none is closed
// under it.
std::mutex g_broadcastMutex;

}  // namespace

// A maxMessages of 0 means no limit. WriteMsgQueue and ReadMsgQueue change ready with mutex held,
// so it stays in step with messages.
struct MsgQueueRecord {
  std::mutex mutex;
  std::deque<std::vector<uint8_t>> messages;
  uint32_t maxMessages = 0;
  uint32_t maxMessageBytes = 0;
  Event ready = nullptr;  // manual reset, set while a message waits
};

// The caller owns the queue and ends it with CloseMsgQueue, which destroys the event too. A wrong
// size or a zero message length gives null.
MsgQueue CreateMsgQueue(const MsgQueueOptions& options) {
  if (options.size != 20 || options.maxMessageBytes == 0) return nullptr;
  auto* queue = new MsgQueueRecord;
  queue->maxMessages = options.maxMessages;
  queue->maxMessageBytes = options.maxMessageBytes;
  queue->ready = CreateEvent(true, false);
  return queue;
}

Event MsgQueueEvent(MsgQueue queue) { return queue ? queue->ready : nullptr; }

namespace {

// The power manager writes a message; a full queue or a message too long
// for it drops the message.
void WriteMsgQueue(MsgQueue queue, const void* data, uint32_t size) {
  std::lock_guard lock(queue->mutex);
  if (size > queue->maxMessageBytes) return;
  if (queue->maxMessages != 0 && queue->messages.size() >= queue->maxMessages) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  queue->messages.emplace_back(bytes, bytes + size);
  SetEvent(queue->ready);
}

bool Drained(MsgQueue queue) {
  std::lock_guard lock(queue->mutex);
  return queue->messages.empty();
}

// The power manager's change reaches every queue that asks for it, and each
// reader has taken it and come back to wait for the next (at most a second
// of real time): what the reader does with it has been done, so a script
// on the virtual clock sees the same thing every run.
void Broadcast(uint32_t kind, const PowerBroadcast& message, uint32_t size) {
  std::lock_guard broadcasting(g_broadcastMutex);
  std::vector<MsgQueue> queues;
  {
    // Released before the wait below, so readers can call the functions that take g_mutex while
    // they handle the message.
    std::lock_guard lock(g_mutex);
    for (const auto& [handle, n] : g_notifications)
      if (n.second & kind) queues.push_back(n.first);
  }
  for (MsgQueue queue : queues) WriteMsgQueue(queue, &message, size);
  // Real time, because a virtual clock could stand still here; the queues share this one deadline.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (MsgQueue queue : queues) {
    // An empty queue only shows that the message was taken; a waiter on the event shows that the
    // reader has come back.
    while (!(Drained(queue) && EventWaiterCount(queue->ready) > 0) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

bool ReadMsgQueue(MsgQueue queue, void* buffer, uint32_t size, uint32_t* bytesRead, uint32_t timeoutMs,
                  uint32_t* flags) {
  if (!queue || !buffer) return false;
  // A timeout of 0 only polls. After a wait another reader may have emptied the queue, hence the
  // check under the lock.
  if (timeoutMs != 0 && WaitForEvent(queue->ready, timeoutMs) != 0) return false;
  std::lock_guard lock(queue->mutex);
  // A message too large for the buffer stays queued, so a retry with more room can still read it.
  if (queue->messages.empty() || queue->messages.front().size() > size) return false;
  const std::vector<uint8_t>& message = queue->messages.front();
  std::memcpy(buffer, message.data(), message.size());
  if (bytesRead) *bytesRead = uint32_t(message.size());
  if (flags) *flags = 0;
  // message refers to the front entry, so the entry goes only after the copy. The event is
  // manual-reset and stays set while more messages wait.
  queue->messages.pop_front();
  if (queue->messages.empty()) ResetEvent(queue->ready);
  return true;
}

void CloseMsgQueue(MsgQueue queue) {
  if (!queue) return;
  std::lock_guard broadcasting(g_broadcastMutex);
  {
    std::lock_guard lock(g_mutex);
    // Requests for this queue go before it is deleted; a later broadcast would otherwise write to
    // freed memory.
    for (auto it = g_notifications.begin(); it != g_notifications.end();)
      it = it->second.first == queue ? g_notifications.erase(it) : std::next(it);
  }
  DestroyEvent(queue->ready);
  delete queue;
}

PowerNotification RequestPowerNotifications(MsgQueue queue, uint32_t mask) {
  if (!queue || mask == 0 || !GetPhoneSetup().powerNotifications) return 0;
  std::lock_guard lock(g_mutex);
  PowerNotification handle = g_nextNotification++;
  g_notifications[handle] = {queue, mask};
  return handle;
}

bool StopPowerNotifications(PowerNotification handle) {
  std::lock_guard lock(g_mutex);
  return g_notifications.erase(handle) != 0;
}

// An on flag wins over an off flag, and with neither the display is left alone. The display is
// switched before the message goes out.
void BroadcastPowerTransition(uint32_t flags) {
  if (flags & (POWER_STATE_ON | POWER_STATE_BACKLIGHTON)) SwitchDisplayPower(true);
  else if (flags & (POWER_STATE_IDLE | POWER_STATE_UNATTENDED | POWER_STATE_SUSPEND)) SwitchDisplayPower(false);
  PowerBroadcast message;
  message.message = PBT_TRANSITION;
  message.flags = flags;
  // The state's name, as the power manager gives it.
  const char16_t* name = (flags & POWER_STATE_ON) ? u"on" : (flags & POWER_STATE_UNATTENDED) ? u"unattended"
                         : (flags & POWER_STATE_IDLE) ? u"useridle" : u"other";
  // Counted in bytes with the terminator: "on" gives (2 + 1) * 2 = 6, so 18 bytes are sent.
  message.length = uint32_t(std::char_traits<char16_t>::length(name) + 1) * 2;
  std::memcpy(message.data, name, message.length);
  Broadcast(PBT_TRANSITION, message, 12 + message.length);
}

void PressPowerButton() {
  BroadcastPowerTransition(DisplayPoweredOn() ? POWER_STATE_IDLE
                                              : POWER_STATE_PASSWORD | POWER_STATE_BACKLIGHTON | POWER_STATE_ON);
}

void BroadcastPowerInfo(uint8_t acLineStatus, uint8_t batteryPercent) {
  SetPowerStatus(PowerStatus{acLineStatus, batteryPercent});
  PowerInfo info;
  info.numLevels = 4;
  info.acLineStatus = acLineStatus;
  info.batteryLifePercent = batteryPercent;
  // 255 is tested first, as it would also pass for above 65. For example, 80 percent with line
  // status 1 gives 0x1 | 0x8 = 0x9, and 20 percent with line status 0 gives 0x2.
  info.batteryFlag = batteryPercent == 255 ? 0xFF : batteryPercent > 65 ? 0x1 : batteryPercent > 20 ? 0x0 : 0x2;
  if (acLineStatus == 1) info.batteryFlag |= 0x8;
  PowerBroadcast message;
  message.message = PBT_POWERINFOCHANGE;
  message.length = sizeof(info);
  std::memcpy(message.data, &info, sizeof(info));
  Broadcast(PBT_POWERINFOCHANGE, message, uint32_t(12 + sizeof(info)));
}

void SystemIdleTimerReset() {
  std::lock_guard lock(g_mutex);
  g_idleResets++;
}

uint32_t SystemIdleTimerResets() {
  std::lock_guard lock(g_mutex);
  return g_idleResets;
}

int PowerNotificationsHeld() {
  std::lock_guard lock(g_mutex);
  return int(g_notifications.size());
}

// Reports D0 for any non-empty device name; requirements held don't change the answer.
uint32_t GetDevicePower(U16View device, uint32_t, int* state) {
  std::lock_guard lock(g_mutex);
  if (device.empty() || !state) return ERROR_INVALID_PARAMETER;
  *state = D0;
  return ERROR_SUCCESS;
}

PowerRequirement SetPowerRequirement(U16View device, int state, uint32_t) {
  std::lock_guard lock(g_mutex);
  if (device.empty() || state < D0 || state > D4) return 0;
  PowerRequirement handle = g_next++;
  // 0 means failure, so a wrapped counter skips it.
  if (g_next == 0) g_next = 1;
  g_held[handle] = {U16(device), state};
  return handle;
}

uint32_t ReleasePowerRequirement(PowerRequirement handle) {
  std::lock_guard lock(g_mutex);
  return g_held.erase(handle) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

int PowerRequirementsHeld(U16View device) {
  std::lock_guard lock(g_mutex);
  int n = 0;
  for (const auto& [handle, r] : g_held)
    if (EqualNoCase(r.device, device)) ++n;
  return n;
}

// The handle counters run on, so an old handle doesn't match a new request. Queues stay open and
// are still their owners' to close.
void ResetPowerManager() {
  std::lock_guard lock(g_mutex);
  g_held.clear();
  g_idleResets = 0;
  g_notifications.clear();
}

}  // namespace plat
