#include "platform/window/window.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/system/clock.h"
#include "platform/window/window_remote.h"

namespace plat {
namespace {

// Requests of other processes about one of this process's windows, above the
// 16-bit range so no real message has their numbers: come to the front; show
// with the command in wParam; another window of the device took the front.
constexpr uint32_t kForegroundRequest = 0x10001, kShowRequest = 0x10002, kForegroundLost = 0x10003;

// Subclassing across processes. The hooking process tells the window's owner
// to hand it the window's messages; the owner sends each one and waits, at
// most kHookAnswerMs, for a result or for "pass on", which the hooking
// procedure gives by calling the procedure SetWindowProc returned to it. A
// hook whose process ended or that does not answer in time is dropped.
enum HookControl : uint32_t { kHookInstall = 1, kHookRemove = 2, kHookCall = 3, kHookAnswer = 4 };
constexpr uint32_t kHookAnswerMs = 1000;

struct RemoteHook {
  int pid;
  uint64_t window;  // the hooking process's handle for the window
};

struct HookCall {
  Hwnd hwnd;
  uint32_t message;
  WParam wParam;
  LParam lParam;
  int sender;
  uint64_t sequence;
};

struct HookAnswer {
  bool passOn;
  LResult result;
};

std::mutex g_answerMutex;
std::condition_variable g_answerArrived;
std::map<uint64_t, std::optional<HookAnswer>> g_answers;  // by sequence, while a call waits
std::atomic<uint64_t> g_hookSequence{0};
thread_local bool t_passedOn = false;

// What SetWindowProc returns for a window of another process: calling it
// hands the message back to the window's own procedure.
LResult PassOnToOwner(Hwnd, uint32_t, WParam, LParam) {
  t_passedOn = true;
  return 0;
}

struct WindowClass {
  U16 name;
  WndProc proc;
};

struct WindowRecord {
  uintptr_t id = 0;
  U16 className;
  U16 title;
  WndProc proc = nullptr;
  Hwnd parent = Hwnd::None;
  uint32_t style = 0;
  bool enabled = true;
  bool visible = false;
  bool minimized = false;
  bool needsPaint = false;
  bool destroyed = false;
  uint32_t fullScreen = 0;
  std::thread::id owner;
  std::optional<remote::RemoteWindow> remote;  // a window of another process
  std::vector<RemoteHook> hooks;  // processes subclassing this window, the last installed first asked
};

struct Timer {
  Hwnd hwnd;
  uintptr_t id;
  uint32_t period;
  uint64_t due;
};

struct SentMessage {
  Msg msg;
  std::promise<LResult> result;
};

struct Scheduled {
  uint64_t due;
  uint64_t order;
  std::function<void()> work;
};

struct Queue {
  std::deque<Msg> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::deque<HookCall> hookCalls;  // messages of other processes' windows this thread hooks
  std::vector<Timer> timers;
  std::vector<Scheduled> scheduled;
  bool quit = false;
  int quitCode = 0;
  std::condition_variable_any wake;
};

std::recursive_mutex g_mutex;
std::atomic<MinimizeHook> g_minimizeHook{nullptr};
std::vector<WindowClass> g_classes;
std::map<uintptr_t, WindowRecord> g_windows;
std::map<std::thread::id, Queue> g_queues;
uintptr_t g_nextId = 0x10;
uint64_t g_scheduleOrder = 0;
Hwnd g_foreground = Hwnd::None;
Hwnd g_focus = Hwnd::None;

Queue& QueueOf(std::thread::id thread) { return g_queues[thread]; }
Queue& MyQueue() { return QueueOf(std::this_thread::get_id()); }

uintptr_t Strip(Hwnd h) { return uintptr_t(h) & ~uintptr_t(3); }

WindowRecord* Find(Hwnd h) {
  auto it = g_windows.find(Strip(h));
  if (it == g_windows.end() || it->second.destroyed) return nullptr;
  return &it->second;
}

bool IsInput(uint32_t m) {
  return (m >= WM_KEYDOWN && m <= WM_CHAR) || (m >= WM_MOUSEMOVE && m <= WM_LBUTTONUP);
}

void PublishTopLevel();

// Posts to a window of another process, whose receiver hands the message to
// the window: only integers cross, and nothing waits. Called without the
// table lock.
bool PostToOwner(const remote::RemoteWindow& target, uint32_t message, uint64_t wParam = 0, int64_t lParam = 0,
                 uint32_t control = 0) {
  remote::Datagram datagram;
  datagram.message = message;
  datagram.wParam = wParam;
  datagram.lParam = lParam;
  datagram.control = control;
  return remote::Post(target, datagram);
}

void ReceiveHookControl(const remote::Datagram& d) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(Hwnd(d.window));
  if (d.control == kHookInstall || d.control == kHookRemove) {
    if (!w || w->remote) return;
    std::erase_if(w->hooks, [&](const RemoteHook& k) { return k.pid == d.sender && k.window == d.wParam; });
    if (d.control == kHookInstall) w->hooks.push_back({d.sender, d.wParam});
  } else if (d.control == kHookCall) {
    if (w && w->remote && w->proc) {
      Queue& q = QueueOf(w->owner);
      q.hookCalls.push_back({Hwnd(d.window), d.message, WParam(d.wParam), LParam(d.lParam), d.sender, d.sequence});
      q.wake.notify_all();
    } else {
      remote::Datagram answer;
      answer.control = kHookAnswer;
      answer.wParam = 1;
      answer.sequence = d.sequence;
      remote::Post({d.sender, 0}, answer);
    }
  } else if (d.control == kHookAnswer) {
    std::lock_guard answers(g_answerMutex);
    auto it = g_answers.find(d.sequence);
    if (it == g_answers.end()) return;  // too late: the call was given up
    it->second = HookAnswer{d.wParam != 0, LResult(d.lParam)};
    g_answerArrived.notify_all();
  }
}

void Receive(const remote::Datagram& d) {
  if (d.control != 0) ReceiveHookControl(d);
  else PostMessage(Hwnd(d.window), d.message, WParam(d.wParam), LParam(d.lParam));
}

// Asks a hooking process for its answer to one message; none when that
// process ended or stayed silent.
std::optional<HookAnswer> AskHook(const RemoteHook& hook, uint32_t message, WParam wParam, LParam lParam) {
  remote::RemoteWindow hooker{hook.pid, hook.window};
  if (!remote::IsAlive(hooker)) return std::nullopt;
  uint64_t sequence = ++g_hookSequence;
  {
    std::lock_guard lock(g_answerMutex);
    g_answers[sequence];
  }
  remote::Datagram call;
  call.message = message;
  call.wParam = uint64_t(wParam);
  call.lParam = int64_t(lParam);
  call.control = kHookCall;
  call.sequence = sequence;
  std::optional<HookAnswer> answer;
  if (remote::Post(hooker, call)) {
    std::unique_lock lock(g_answerMutex);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHookAnswerMs);
    while (!g_answers[sequence] && std::chrono::steady_clock::now() < deadline) {
      g_answerArrived.wait_for(lock, std::chrono::milliseconds(50));
      if (!g_answers[sequence] && !remote::IsAlive(hooker)) break;
    }
    answer = g_answers[sequence];
  }
  std::lock_guard lock(g_answerMutex);
  g_answers.erase(sequence);
  return answer;
}

// Runs a message through the window's hooks in other processes, then (unless
// one of them answered it) through its own procedure.
LResult CallThroughHooks(Hwnd h, WndProc proc, uint32_t message, WParam wParam, LParam lParam) {
  std::vector<RemoteHook> hooks;
  {
    std::lock_guard lock(g_mutex);
    if (WindowRecord* w = Find(h)) hooks = w->hooks;
  }
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    std::optional<HookAnswer> answer = AskHook(*it, message, wParam, lParam);
    if (answer && !answer->passOn) return answer->result;
    if (answer) continue;
    std::fprintf(stderr, "window: the hook of process %d on window 0x%llx ended or stayed silent; dropped\n",
                 it->pid, (unsigned long long)Strip(h));
    std::lock_guard lock(g_mutex);
    if (WindowRecord* w = Find(h))
      std::erase_if(w->hooks, [&](const RemoteHook& k) { return k.pid == it->pid && k.window == it->window; });
  }
  return proc ? proc(h, message, wParam, lParam) : 0;
}

// Runs one message of a hooked window of another process through this
// thread's hooking procedure and tells the owner the result.
void DeliverHookCall(std::unique_lock<std::recursive_mutex>& lock, Queue& q) {
  HookCall call = q.hookCalls.front();
  q.hookCalls.pop_front();
  WindowRecord* w = Find(call.hwnd);
  WndProc proc = w && w->remote ? w->proc : nullptr;
  lock.unlock();
  bool outer = t_passedOn;
  t_passedOn = false;
  LResult result = proc ? proc(call.hwnd, call.message, call.wParam, call.lParam) : 0;
  remote::Datagram answer;
  answer.control = kHookAnswer;
  answer.wParam = !proc || t_passedOn;
  answer.lParam = int64_t(result);
  answer.sequence = call.sequence;
  t_passedOn = outer;
  remote::Post({call.sender, 0}, answer);
  lock.lock();
}

void PublishTopLevel() {
  std::vector<remote::PublishedWindow> list;
  {
    std::lock_guard lock(g_mutex);
    for (const auto& [id, w] : g_windows)
      if (!w.destroyed && !w.remote && w.parent == Hwnd::None && !(w.style & WS_CHILD))
        list.push_back({id, w.className, w.title, w.visible, w.minimized});
  }
  remote::Publish(list, Receive);
}

void DeliverSent(std::unique_lock<std::recursive_mutex>& lock, Queue& q) {
  auto item = q.sent.front();
  q.sent.pop_front();
  lock.unlock();
  WindowRecord* w = nullptr;
  WndProc proc = nullptr;
  {
    std::lock_guard inner(g_mutex);
    w = Find(item->msg.hwnd);
    proc = w ? w->proc : nullptr;
  }
  item->result.set_value(CallThroughHooks(item->msg.hwnd, proc, item->msg.message, item->msg.wParam, item->msg.lParam));
  lock.lock();
}

}  // namespace

bool RegisterWindowClass(U16View className, WndProc proc) {
  std::lock_guard lock(g_mutex);
  if (!proc || className.empty()) return false;
  for (const auto& c : g_classes)
    if (EqualNoCase(c.name, className)) return false;
  g_classes.push_back({U16(className), proc});
  return true;
}

Hwnd CreateWindow(U16View className, U16View title, uint32_t style, int, int, int, int, Hwnd parent) {
  Hwnd h;
  WndProc proc = nullptr;
  {
    std::lock_guard lock(g_mutex);
    for (const auto& c : g_classes)
      if (EqualNoCase(c.name, className)) proc = c.proc;
    if (!proc) return Hwnd::None;
    uintptr_t id = g_nextId;
    g_nextId += 4;
    WindowRecord& w = g_windows[id];
    w.id = id;
    w.className = U16(className);
    w.title = U16(title);
    w.proc = proc;
    w.parent = parent;
    w.style = style;
    w.enabled = !(style & WS_DISABLED);
    w.visible = (style & WS_VISIBLE) != 0;
    w.owner = std::this_thread::get_id();
    h = Hwnd(id);
    MyQueue();
  }
  if (proc(h, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(h);
    return Hwnd::None;
  }
  if (parent == Hwnd::None && !(style & WS_CHILD)) PublishTopLevel();
  return h;
}

bool DestroyWindow(Hwnd h) {
  WndProc proc;
  {
    std::lock_guard lock(g_mutex);
    WindowRecord* w = Find(h);
    if (!w || w->remote) return false;
    proc = w->proc;
  }
  proc(h, WM_DESTROY, 0, 0);
  {
    std::lock_guard lock(g_mutex);
    WindowRecord* w = Find(h);
    if (!w) return true;
    w->destroyed = true;
    Queue& q = QueueOf(w->owner);
    std::erase_if(q.timers, [&](const Timer& t) { return Strip(t.hwnd) == Strip(h); });
    if (Strip(g_focus) == Strip(h)) g_focus = Hwnd::None;
    if (Strip(g_foreground) == Strip(h)) g_foreground = Hwnd::None;
  }
  PublishTopLevel();
  return true;
}

bool IsWindow(Hwnd h) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w) return false;
  return !w->remote || remote::IsAlive(*w->remote);
}

Hwnd FindWindow(std::optional<U16View> className, std::optional<U16View> title) {
  return FindWindowExcept(className, title, Hwnd::None);
}

Hwnd FindWindowExcept(std::optional<U16View> className, std::optional<U16View> title, Hwnd skip) {
  {
    std::lock_guard lock(g_mutex);
    for (const auto& [id, w] : g_windows) {
      if (w.destroyed || w.remote || id == Strip(skip)) continue;
      if (className && !EqualNoCase(w.className, *className)) continue;
      if (title && w.title != *title) continue;
      return Hwnd(id);
    }
  }
  auto found = remote::Find(className, title);
  if (!found) return Hwnd::None;
  std::lock_guard lock(g_mutex);
  for (const auto& [id, w] : g_windows)
    if (w.remote && w.remote->pid == found->pid && w.remote->id == found->id) return Hwnd(id);
  uintptr_t id = g_nextId;
  g_nextId += 4;
  WindowRecord& w = g_windows[id];
  w.id = id;
  w.className = className ? U16(*className) : U16();
  w.title = title ? U16(*title) : U16();
  w.remote = found;
  return Hwnd(id);
}

bool TakeSingleInstance(U16View className, U16View title, Hwnd* running) {
  // One lock per program (its class name) and device.
  std::string lockName;
  for (char c : ToUtf8(className))
    lockName += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : std::isalnum((unsigned char)c) ? c : '_';
  constexpr auto kWaitForWindow = std::chrono::seconds(10);
  const auto deadline = std::chrono::steady_clock::now() + kWaitForWindow;
  for (;;) {
    // The holder is the one instance. A window found while holding the lock
    // is one of a process that never takes it: handed over to as well.
    const bool first = remote::HoldInstanceLock(lockName);
    *running = FindWindow(className, title);
    if (*running != Hwnd::None) return false;
    if (first) return true;
    if (std::chrono::steady_clock::now() >= deadline) {
      std::fprintf(stderr, "%s: another start holds the device and has shown no window; ending\n",
                   program_invocation_short_name);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

U16 GetWindowText(Hwnd h) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  return w ? w->title : U16();
}

U16 GetClassName(Hwnd h) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  return w ? w->className : U16();
}

LResult SendMessage(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  std::unique_lock lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w) return 0;
  if (w->remote) {
    lock.unlock();
    PostMessage(h, message, wParam, lParam);  // only integers cross processes, and never wait
    return 0;
  }
  if (w->owner == std::this_thread::get_id()) {
    WndProc proc = w->proc;
    lock.unlock();
    return CallThroughHooks(h, proc, message, wParam, lParam);
  }
  auto item = std::make_shared<SentMessage>();
  item->msg = {h, message, wParam, lParam, GetTickCount()};
  auto future = item->result.get_future();
  Queue& q = QueueOf(w->owner);
  q.sent.push_back(item);
  q.wake.notify_all();
  lock.unlock();
  return future.get();
}

bool PostMessage(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  std::unique_lock lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w) return false;
  if (w->remote) {
    remote::RemoteWindow target = *w->remote;
    lock.unlock();
    return PostToOwner(target, message, uint64_t(wParam), int64_t(lParam));
  }
  Queue& q = QueueOf(w->owner);
  q.posted.push_back({Hwnd(Strip(h)), message, wParam, lParam, GetTickCount()});
  q.wake.notify_all();
  return true;
}

bool PostInputMessage(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  {
    std::lock_guard lock(g_mutex);
    WindowRecord* w = Find(h);
    if (!w || !w->enabled) return false;
  }
  return PostMessage(h, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  std::lock_guard lock(g_mutex);
  Queue& q = MyQueue();
  q.quit = true;
  q.quitCode = exitCode;
  q.wake.notify_all();
}

namespace {

// One step of the loop: takes the next message in the documented order, or
// tells how long to wait. Runs sent messages and scheduled work itself.
enum class Step { Message, Quit, Wait };

Step NextMessage(std::unique_lock<std::recursive_mutex>& lock, Queue& q, Msg* msg, bool remove,
                 std::optional<uint64_t>* wakeAt) {
  for (;;) {
    if (!q.sent.empty()) {
      if (!remove) return Step::Wait;  // peeking never runs handlers
      DeliverSent(lock, q);
      continue;
    }
    if (!q.hookCalls.empty()) {
      if (!remove) return Step::Wait;
      DeliverHookCall(lock, q);
      continue;
    }
    while (!q.posted.empty()) {
      Msg m = q.posted.front();
      WindowRecord* w = Find(m.hwnd);
      if (IsInput(m.message) && (!w || !w->enabled)) {
        q.posted.pop_front();
        continue;
      }
      if (remove) q.posted.pop_front();
      *msg = m;
      return Step::Message;
    }
    if (q.quit) {
      msg->hwnd = Hwnd::None;
      msg->message = WM_QUIT;
      msg->wParam = WParam(q.quitCode);
      msg->lParam = 0;
      if (remove) q.quit = false;
      return Step::Quit;
    }
    for (auto& [id, w] : g_windows) {
      if (w.needsPaint && !w.destroyed && !w.remote && w.owner == std::this_thread::get_id()) {
        *msg = {Hwnd(id), WM_PAINT, 0, 0, GetTickCount()};
        return Step::Message;
      }
    }
    uint64_t now = NowMs();
    Timer* dueTimer = nullptr;
    for (auto& t : q.timers)
      if (t.due <= now && (!dueTimer || t.due < dueTimer->due)) dueTimer = &t;
    if (dueTimer) {
      *msg = {dueTimer->hwnd, WM_TIMER, dueTimer->id, 0, GetTickCount()};
      if (remove) dueTimer->due = now + dueTimer->period;
      return Step::Message;
    }
    auto dueWork = std::min_element(q.scheduled.begin(), q.scheduled.end(), [](const auto& a, const auto& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (dueWork != q.scheduled.end() && dueWork->due <= now) {
      if (!remove) return Step::Wait;
      auto work = std::move(dueWork->work);
      q.scheduled.erase(dueWork);
      lock.unlock();
      work();
      lock.lock();
      continue;
    }
    std::optional<uint64_t> next;
    for (const auto& t : q.timers) next = next ? std::min(*next, t.due) : t.due;
    for (const auto& s : q.scheduled) next = next ? std::min(*next, s.due) : s.due;
    *wakeAt = next;
    return Step::Wait;
  }
}

}  // namespace

bool GetMessage(Msg* msg) {
  std::unique_lock lock(g_mutex);
  Queue& q = MyQueue();
  for (;;) {
    std::optional<uint64_t> wakeAt;
    Step step = NextMessage(lock, q, msg, true, &wakeAt);
    if (step == Step::Message) return true;
    if (step == Step::Quit) return false;
    if (IsVirtualClock() && IsClockDriverThread()) {
      if (wakeAt) {
        AdvanceClockTo(*wakeAt);
        continue;
      }
      q.wake.wait(lock);
      continue;
    }
    if (wakeAt) {
      uint64_t now = NowMs();
      if (*wakeAt > now) q.wake.wait_for(lock, std::chrono::milliseconds(*wakeAt - now));
    } else {
      q.wake.wait(lock);
    }
  }
}

bool PeekMessage(Msg* msg, bool remove) {
  std::unique_lock lock(g_mutex);
  Queue& q = MyQueue();
  std::optional<uint64_t> wakeAt;
  Step step = NextMessage(lock, q, msg, remove, &wakeAt);
  return step != Step::Wait;
}

void TranslateMessage(const Msg&) {}

LResult DispatchMessage(const Msg& msg) {
  if (msg.message == kForegroundRequest) {
    SetForegroundWindow(msg.hwnd);
    return 0;
  }
  if (msg.message == kShowRequest) {
    ShowWindow(msg.hwnd, int(msg.wParam));
    return 0;
  }
  if (msg.message == kForegroundLost) {
    {
      std::lock_guard lock(g_mutex);
      if (Strip(g_foreground) != Strip(msg.hwnd)) return 0;
      g_foreground = Hwnd::None;
    }
    if (Strip(GetFocus()) == Strip(msg.hwnd)) SetFocus(Hwnd::None);
    return 0;
  }
  WndProc proc;
  {
    std::lock_guard lock(g_mutex);
    WindowRecord* w = Find(msg.hwnd);
    if (!w || w->remote) return 0;
    proc = w->proc;
  }
  return CallThroughHooks(msg.hwnd, proc, msg.message, msg.wParam, msg.lParam);
}

LResult DefWindowProc(Hwnd h, uint32_t message, WParam, LParam) {
  switch (message) {
    case WM_PAINT:
      ValidateWindow(h);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      DestroyWindow(h);
      return 0;
    default:
      return 0;
  }
}

WndProc SetWindowProc(Hwnd h, WndProc proc) {
  std::unique_lock lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w || !proc) return nullptr;
  if (!w->remote) {
    WndProc previous = w->proc;
    w->proc = proc;
    return previous;
  }
  // A window of another process: its messages come to this thread's proc.
  remote::RemoteWindow target = *w->remote;
  WndProc previous = w->proc ? w->proc : PassOnToOwner;
  const bool install = proc != PassOnToOwner;
  if (!install) {
    w->proc = nullptr;
  } else {
    if (!remote::IsAlive(target)) return nullptr;
    w->proc = proc;
    w->owner = std::this_thread::get_id();
  }
  lock.unlock();
  if (!PostToOwner(target, 0, Strip(h), 0, install ? kHookInstall : kHookRemove) && install) {
    std::lock_guard relock(g_mutex);
    if (WindowRecord* again = Find(h)) again->proc = previous == PassOnToOwner ? nullptr : previous;
    return nullptr;
  }
  return previous;
}

LResult CallWindowProc(WndProc proc, Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  return proc ? proc(h, message, wParam, lParam) : 0;
}

uint32_t RegisterWindowMessage(U16View name) {
  if (name.empty()) return 0;
  return remote::RegisteredMessage(name);
}

uintptr_t SetTimer(Hwnd h, uintptr_t id, uint32_t periodMs) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w || w->remote) return 0;
  Queue& q = QueueOf(w->owner);
  uint64_t due = NowMs() + periodMs;
  for (auto& t : q.timers) {
    if (Strip(t.hwnd) == Strip(h) && t.id == id) {
      t.period = periodMs;
      t.due = due;
      q.wake.notify_all();
      return id;
    }
  }
  q.timers.push_back({Hwnd(Strip(h)), id, periodMs, due});
  q.wake.notify_all();
  return id;
}

bool KillTimer(Hwnd h, uintptr_t id) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w) return false;
  Queue& q = QueueOf(w->owner);
  size_t before = q.timers.size();
  std::erase_if(q.timers, [&](const Timer& t) { return Strip(t.hwnd) == Strip(h) && t.id == id; });
  return q.timers.size() != before;
}

bool TimerRunning(Hwnd h, uintptr_t id) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w) return false;
  for (const auto& t : QueueOf(w->owner).timers)
    if (Strip(t.hwnd) == Strip(h) && t.id == id) return true;
  return false;
}

bool EnableWindow(Hwnd h, bool enable) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w || w->remote) return false;
  bool wasDisabled = !w->enabled;
  w->enabled = enable;
  return wasDisabled;
}

bool IsWindowEnabled(Hwnd h) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  return w && w->enabled;
}

bool ShowWindow(Hwnd h, int command) {
  bool wasVisible;
  bool activate = false, deactivate = false, published = false, wasFront = false;
  std::optional<bool> minimizeChange;
  {
    std::unique_lock lock(g_mutex);
    WindowRecord* w = Find(h);
    if (!w) return false;
    if (w->remote) {
      remote::RemoteWindow target = *w->remote;
      lock.unlock();
      auto state = remote::State(target);
      if (!state) return false;
      PostToOwner(target, kShowRequest, uint64_t(command));
      return state->visible && !state->minimized;
    }
    published = w->parent == Hwnd::None && !(w->style & WS_CHILD);
    wasVisible = w->visible && !w->minimized;
    const bool wasMinimized = w->minimized;
    if (command == SW_HIDE) {
      w->visible = false;
      deactivate = true;
    } else if (command == SW_MINIMIZE) {
      w->minimized = true;
      deactivate = true;
    } else {
      w->visible = true;
      w->minimized = false;
      activate = w->parent == Hwnd::None;
    }
    if (published && w->minimized != wasMinimized) minimizeChange = w->minimized;
    wasFront = Strip(g_foreground) == Strip(h);
  }
  if (deactivate) {
    if (wasFront) SendMessage(h, WM_ACTIVATE, WParam(WA_INACTIVE | (command == SW_MINIMIZE ? 0x10000 : 0)), 0);
    if (Strip(GetFocus()) == Strip(h)) SetFocus(Hwnd::None);
    std::lock_guard lock(g_mutex);
    if (Strip(g_foreground) == Strip(h)) g_foreground = Hwnd::None;
  }
  if (activate) SetForegroundWindow(h);
  if (published) PublishTopLevel();
  if (MinimizeHook hook = g_minimizeHook; minimizeChange && hook) hook(Hwnd(Strip(h)), *minimizeChange);
  return wasVisible;
}

void SetMinimizeHook(MinimizeHook hook) { g_minimizeHook = hook; }

namespace {

std::optional<remote::PublishedWindow> RemoteState(Hwnd h, bool* local, bool* visible, bool* minimized) {
  std::unique_lock lock(g_mutex);
  WindowRecord* w = Find(h);
  *local = w && !w->remote;
  if (!w) return std::nullopt;
  if (!w->remote) {
    *visible = w->visible;
    *minimized = w->minimized;
    return std::nullopt;
  }
  remote::RemoteWindow target = *w->remote;
  lock.unlock();
  return remote::State(target);
}

}  // namespace

bool IsWindowVisible(Hwnd h) {
  bool local = false, visible = false, minimized = false;
  auto state = RemoteState(h, &local, &visible, &minimized);
  return local ? visible : state && state->visible;
}

bool IsIconic(Hwnd h) {
  bool local = false, visible = false, minimized = false;
  auto state = RemoteState(h, &local, &visible, &minimized);
  return local ? minimized : state && state->minimized;
}

bool SetForegroundWindow(Hwnd h) {
  Hwnd target = Hwnd(Strip(h));
  Hwnd previous = Hwnd::None;
  bool restored = false;
  {
    std::unique_lock lock(g_mutex);
    WindowRecord* w = Find(target);
    if (!w) return false;
    if (w->remote) {
      remote::RemoteWindow r = *w->remote;
      lock.unlock();
      return PostToOwner(r, kForegroundRequest);
    }
    restored = w->minimized && w->parent == Hwnd::None && !(w->style & WS_CHILD);
    w->minimized = false;
    if (g_foreground == target) {
      lock.unlock();
      if (MinimizeHook hook = g_minimizeHook; restored && hook) hook(target, false);
      return true;
    }
    previous = g_foreground;
    g_foreground = target;
    WindowRecord* old = previous == Hwnd::None ? nullptr : Find(previous);
    if (!old || old->remote) previous = Hwnd::None;
  }
  // One foreground window on the device: the process that held it lets go.
  if (auto lost = remote::ClaimForeground(uintptr_t(target))) {
    remote::Datagram message;
    message.message = kForegroundLost;
    remote::Post(*lost, message);
  }
  // The window that had the front hears that it lost it, the new one that
  // it has it; then the focus moves.
  if (previous != Hwnd::None) SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, LParam(target));
  SendMessage(target, WM_ACTIVATE, WA_ACTIVE, LParam(previous));
  SetFocus(target);
  PublishTopLevel();
  if (MinimizeHook hook = g_minimizeHook; restored && hook) hook(target, false);
  return true;
}

Hwnd GetForegroundWindow() {
  std::lock_guard lock(g_mutex);
  return g_foreground;
}

Hwnd SetFocus(Hwnd h) {
  Hwnd previous;
  {
    std::lock_guard lock(g_mutex);
    if (h != Hwnd::None && (!Find(h) || Find(h)->remote)) return Hwnd::None;
    previous = g_focus;
    if (Strip(previous) == Strip(h)) return previous;
    g_focus = Hwnd(Strip(h));
  }
  if (previous != Hwnd::None) SendMessage(previous, WM_KILLFOCUS, WParam(h), 0);
  if (h != Hwnd::None) SendMessage(h, WM_SETFOCUS, WParam(previous), 0);
  return previous;
}

Hwnd GetFocus() {
  std::lock_guard lock(g_mutex);
  return g_focus;
}

void InvalidateWindow(Hwnd h) {
  std::lock_guard lock(g_mutex);
  if (WindowRecord* w = Find(h)) {
    w->needsPaint = true;
    QueueOf(w->owner).wake.notify_all();
  }
}

void ValidateWindow(Hwnd h) {
  std::lock_guard lock(g_mutex);
  if (WindowRecord* w = Find(h)) w->needsPaint = false;
}

bool SetFullScreen(Hwnd h, uint32_t flags) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  if (!w || w->remote) return false;
  w->fullScreen = flags;
  return true;
}

uint32_t GetFullScreenState(Hwnd h) {
  std::lock_guard lock(g_mutex);
  WindowRecord* w = Find(h);
  return w ? w->fullScreen : 0;
}

void ScheduleOnThisThread(uint64_t dueMs, std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  Queue& q = MyQueue();
  q.scheduled.push_back({dueMs, g_scheduleOrder++, std::move(work)});
  q.wake.notify_all();
}

void ResetWindowSystem() {
  {
    std::lock_guard lock(g_mutex);
    g_classes.clear();
    g_windows.clear();
    g_queues.clear();
    g_foreground = g_focus = Hwnd::None;
  }
  remote::Withdraw();
}

}  // namespace plat
