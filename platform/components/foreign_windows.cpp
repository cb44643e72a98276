// Windows of other components, each created by and owned by a thread of its
// own, so whatever runs in their window procedures (a hook included) runs
// off the player's UI thread, as on the phone.
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/components/components.h"

namespace plat {

// Defined in the object runtime's source and absent from components.h. It must be declared outside
// the unnamed namespace to link with that definition.
void ResetObjectRuntime();

namespace {

// Asks the platform player's window to draw itself now.
constexpr uint32_t kDrawNow = WM_USER + 1;

struct RoleInfo {
  const char* scriptName;
  const char16_t* className;
  const char16_t* title;
};
// Indexed by the value of ForeignWindowRole, and ParseForeignWindowRole casts an index back to a
// role, so the rows must keep the enum's order.
constexpr RoleInfo kRoles[] = {
    {"avrcp", u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName"},
    {"htc", u"HTC WMP Control Plug-in", u""},
    {"wmp", u"WMP for Mobile Devices", u"Windows Media"},
    {"lumet", u"Lumet", u"Lumet"},
};

// One window with its thread. The thread holds a plain pointer to this record, so it must be
// joined before the record is destroyed. The window handle is stored under g_mutex, the received
// messages under the record's own mutex.
struct Foreign {
  ForeignWindowRole role;
  Hwnd hwnd = Hwnd::None;
  std::thread thread;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<uint32_t> received;
};

std::mutex g_mutex;
std::map<ForeignWindowRole, std::unique_ptr<Foreign>> g_windows;

Foreign* ByWindow(Hwnd h) {
  std::lock_guard lock(g_mutex);
  for (auto& [role, f] : g_windows)
    if (f->hwnd == h) return f.get();
  return nullptr;
}

// Records a message before handling it, so the drawing request itself is listed too. A message
// that arrives before RunWindow has stored the handle finds no record and is not listed.
LResult ForeignWndProc(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  Foreign* f = ByWindow(h);
  if (f) {
    std::lock_guard lock(f->mutex);
    f->received.push_back(message);
  }
  if (message == kDrawNow) {
    // The player erases its background and paints, each through the
    // window's procedure in place now.
    SendMessage(h, WM_ERASEBKGND, 0, 0);
    SendMessage(h, WM_PAINT, 0, 0);
    return 0;
  }
  return DefWindowProc(h, message, wParam, lParam);
}

void RunWindow(Foreign* f, std::promise<Hwnd>* created) {
  const RoleInfo& info = kRoles[int(f->role)];
  RegisterWindowClass(info.className, ForeignWndProc);
  Hwnd h = CreateWindow(info.className, info.title, 0, 0, 0, 0, 0, Hwnd::None);
  {
    // The handle is stored before the promise is fulfilled, so once OpenForeignWindow returns,
    // ForeignWindow can find it. The promise lives in the opener's frame and must not be used
    // after that.
    std::lock_guard lock(g_mutex);
    f->hwnd = h;
  }
  created->set_value(h);
  if (h == Hwnd::None) return;
  while (!f->stop) {
    Msg m;
    // Blocks until a message comes, so setting stop is not enough to end the loop; ResetComponents
    // also posts a WM_NULL.
    if (!GetMessage(&m)) break;
    DispatchMessage(m);
    if (!IsWindow(h)) break;  // closed
  }
}

}  // namespace

bool ParseForeignWindowRole(const std::string& name, ForeignWindowRole* role) {
  for (int i = 0; i < 4; i++) {
    if (name == kRoles[i].scriptName) {
      *role = ForeignWindowRole(i);
      return true;
    }
  }
  return false;
}

Hwnd ForeignWindow(ForeignWindowRole role) {
  Hwnd h = Hwnd::None;
  {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(role);
    if (it != g_windows.end()) h = it->second->hwnd;
  }
  // A record outlives its closed window, so the handle is checked before it is given out.
  return IsWindow(h) ? h : Hwnd::None;
}

Hwnd OpenForeignWindow(ForeignWindowRole role) {
  if (Hwnd h = ForeignWindow(role); h != Hwnd::None) return h;
  std::unique_ptr<Foreign> ended;
  auto f = std::make_unique<Foreign>();
  f->role = role;
  Foreign* raw = f.get();
  {
    std::lock_guard lock(g_mutex);
    auto& slot = g_windows[role];
    ended = std::move(slot);  // a window that was closed: its thread has ended
    slot = std::move(f);
  }
  // Joined after g_mutex is released, because the old thread may still need that mutex in its
  // window procedure. Destroying a record whose thread is still joinable would end the process.
  if (ended && ended->thread.joinable()) ended->thread.join();
  std::promise<Hwnd> created;
  auto result = created.get_future();
  raw->thread = std::thread(RunWindow, raw, &created);
  return result.get();
}

void ShowForeignWindow(ForeignWindowRole role, bool show) {
  Hwnd h = show ? OpenForeignWindow(role) : ForeignWindow(role);
  if (h == Hwnd::None) return;
  ShowWindow(h, show ? SW_SHOW : SW_HIDE);
  if (show && role == ForeignWindowRole::Wmp) SendMessage(h, kDrawNow, 0, 0);
}

bool DeliverToForeignWindow(ForeignWindowRole role, uint32_t message, WParam wParam, LParam lParam) {
  Hwnd h = ForeignWindow(role);
  if (h == Hwnd::None) return false;
  SendMessage(h, message, wParam, lParam);
  return true;
}

std::vector<uint32_t> ForeignWindowMessages(ForeignWindowRole role) {
  std::lock_guard lock(g_mutex);
  auto it = g_windows.find(role);
  if (it == g_windows.end()) return {};
  // Takes g_mutex first, then the record's mutex. ForeignWndProc releases the first before taking
  // the second, so the two cannot block each other.
  std::lock_guard own(it->second->mutex);
  return it->second->received;
}

// Moves the records out under the lock and joins without it, since the window threads take g_mutex
// for each message. From the swap on, every role counts as not open.
void ResetComponents() {
  std::map<ForeignWindowRole, std::unique_ptr<Foreign>> windows;
  {
    std::lock_guard lock(g_mutex);
    windows.swap(g_windows);
  }
  for (auto& [role, f] : windows) {
    // Set before the post, so the loop sees it when the message wakes it.
    f->stop = true;
    PostMessage(f->hwnd, WM_NULL, 0, 0);
    if (f->thread.joinable()) f->thread.join();
    DestroyWindow(f->hwnd);
  }
  ResetObjectRuntime();
}

}  // namespace plat
