/*
 * Emulates a telephony driver that reports call states through a hidden window for each
 * application. LineInitializeEx creates the window, LineOpen adds lines to the application, and
 * ReportCallState stores the call and posts a message to the windows of applications with an open
 * line. The callback then runs when the window's thread dispatches that message. The maps and
 * counters are shared under g_mutex, which is released before windows are created, posted to or
 * destroyed and before the callback is called.
 */
#include "platform/phone/telephony.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/phone/phone_setup.h"
#include "platform/window/window.h"

namespace plat {
namespace {

constexpr uint32_t kApiVersion = 0x20000;
constexpr uint32_t kMsgCallState = WM_USER + 1;
constexpr char16_t kHiddenClass[] = u"TapiHiddenWindow";

// The instance is the caller's own value, handed back unchanged to its callback.
struct OpenLine {
  LineHandle handle;
  uint32_t device;
  uintptr_t instance;
};

struct App {
  LineCallback callback = nullptr;
  Hwnd window = Hwnd::None;
  std::vector<OpenLine> lines;
};

struct Call {
  uint32_t mediaMode = kMediaModeInteractiveVoice;
  uint32_t fetches = 0;  // for a driver whose information never settles
};

std::mutex g_mutex;
std::map<LineApp, App> g_apps;
std::map<CallHandle, Call> g_calls;
// Applications and lines draw from the same counter, so a line handle cannot be mistaken for an
// application's.
uint32_t g_nextHandle = 1;
int g_reinitLeft = 0;
// False until the first LineInitializeEx after a reset copies reinitAnswers, so the setup can
// still be changed up to that point.
bool g_reinitLoaded = false;

uint32_t NewHandle() { return g_nextHandle++; }

bool Listed(const std::vector<uint32_t>& list, uint32_t device) {
  return std::find(list.begin(), list.end(), device) != list.end();
}

// The hidden window hands a reported call state to the application's
// callback, on the thread that owns the window.
LResult HiddenWindowProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
  if (message != kMsgCallState) return DefWindowProc(hwnd, message, wParam, lParam);
  LineCallback callback = nullptr;
  uintptr_t instance = 0;
  {
    std::lock_guard lock(g_mutex);
    for (auto& [handle, app] : g_apps) {
      // If the last line was closed after the message was posted, no callback is found and the
      // report is dropped.
      if (app.window != hwnd || app.lines.empty()) continue;
      callback = app.callback;
      // One report reaches an application once, with the instance of its oldest open line: lines
      // opened with 7 and 9 give 7, and 9 once the first is closed.
      instance = app.lines.front().instance;
    }
  }
  // Called with the mutex free, because the callback may well call LineGetCallInfo, which locks
  // it; std::mutex is not recursive.
  if (callback) callback(uint32_t(wParam), kLineCallState, instance, uintptr_t(lParam), 0, 0);
  return 0;
}

}  // namespace

int32_t LineInitializeEx(LineApp* app, void*, LineCallback callback, U16View, uint32_t* lineCount,
                         uint32_t* apiVersion, LineInitializeExParams* params) {
  const PhoneSetup& setup = GetPhoneSetup();
  if (!app || !callback || !lineCount || !apiVersion || !params || params->totalSize < sizeof(*params))
    return kLineErrInvalParam;
  // The sizes are filled in before the options are checked, so they are set even when the options
  // are refused.
  params->neededSize = params->usedSize = sizeof(*params);
  if (params->options != kLineInitUseHiddenWindow) return kLineErrInvalParam;
  if (!setup.telephony) return kLineErrNoDriver;
  {
    std::lock_guard lock(g_mutex);
    if (!g_reinitLoaded) {
      g_reinitLeft = setup.reinitAnswers;
      g_reinitLoaded = true;
    }
    // With reinitAnswers at 2, two calls answer re-init and the third goes on; -1 is never counted
    // down and so answers it every time.
    if (g_reinitLeft != 0) {
      if (g_reinitLeft > 0) g_reinitLeft--;
      return kLineErrReinit;
    }
  }
  // The window comes before the entry in g_apps, so a failed creation leaves no application
  // behind.
  RegisterWindowClass(kHiddenClass, HiddenWindowProc);
  Hwnd window = CreateWindow(kHiddenClass, u"", 0, 0, 0, 0, 0, Hwnd::None);
  if (window == Hwnd::None) return kLineErrOperationFailed;
  std::lock_guard lock(g_mutex);
  *app = NewHandle();
  // The version goes in as the caller's highest and comes back capped at kApiVersion: 0x30000
  // becomes 0x20000, while 0x10004 stays.
  g_apps[*app] = App{callback, window, {}};
  *lineCount = setup.lines;
  *apiVersion = std::min(*apiVersion, kApiVersion);
  return 0;
}

int32_t LineNegotiateApiVersion(LineApp app, uint32_t device, uint32_t lowVersion, uint32_t highVersion,
                                uint32_t* apiVersion, void*) {
  const PhoneSetup& setup = GetPhoneSetup();
  std::lock_guard lock(g_mutex);
  if (!g_apps.count(app)) return kLineErrInvalAppHandle;
  if (!apiVersion) return kLineErrInvalParam;
  if (device >= setup.lines) return kLineErrBadDeviceId;
  // Only the low end can rule a range out: 0x10003 to 0x30000 settles on 0x20000, but a low
  // version above that fails.
  if (Listed(setup.unnegotiableLines, device) || lowVersion > kApiVersion) return kLineErrIncompatibleApiVersion;
  *apiVersion = std::min(highVersion, kApiVersion);
  return 0;
}

int32_t LineOpen(LineApp app, uint32_t device, LineHandle* line, uint32_t apiVersion, uint32_t, uintptr_t instance,
                 uint32_t privileges, uint32_t, const void*) {
  const PhoneSetup& setup = GetPhoneSetup();
  std::lock_guard lock(g_mutex);
  auto it = g_apps.find(app);
  if (it == g_apps.end()) return kLineErrInvalAppHandle;
  if (!line || privileges == 0) return kLineErrInvalParam;
  if (device >= setup.lines) return kLineErrBadDeviceId;
  if (apiVersion > kApiVersion) return kLineErrIncompatibleApiVersion;
  if (Listed(setup.unopenableLines, device)) return kLineErrOperationFailed;
  *line = NewHandle();
  it->second.lines.push_back({*line, device, instance});
  return 0;
}

int32_t LineGetCallInfo(CallHandle call, LineCallInfo* info) {
  if (!info || info->totalSize < sizeof(LineCallInfo)) return kLineErrStructureTooSmall;
  std::lock_guard lock(g_mutex);
  auto it = g_calls.find(call);
  if (it == g_calls.end()) return kLineErrInvalCallHandle;
  // With callInfoBytes at 0 the answer outgrows each offer: a first fetch with 1328 bytes is told
  // 1840, and a second with 1840 is told 2864.
  const uint32_t setupBytes = GetPhoneSetup().callInfoBytes;
  // A driver that never settles asks for more than was offered every time.
  uint32_t needed = setupBytes != 0 ? std::max<uint32_t>(setupBytes, sizeof(LineCallInfo))
                                    : std::max<uint32_t>(info->totalSize, 1328) + 512 * ++it->second.fetches;
  info->neededSize = needed;
  // A buffer that is too small still returns 0. The caller has to compare neededSize with
  // totalSize and fetch again with a larger one; until then only the size fields are filled.
  if (info->totalSize < needed) {
    info->usedSize = sizeof(uint32_t) * 3;
    return 0;
  }
  info->usedSize = needed;
  info->line = 0;
  info->lineDeviceId = 0;
  info->addressId = 0;
  info->bearerMode = 1;
  info->rate = 0;
  info->mediaMode = it->second.mediaMode;
  return 0;
}

int32_t LineClose(LineHandle line) {
  std::lock_guard lock(g_mutex);
  for (auto& [handle, app] : g_apps) {
    auto at = std::find_if(app.lines.begin(), app.lines.end(), [&](const OpenLine& l) { return l.handle == line; });
    if (at != app.lines.end()) {
      // The application and its window remain after its last line closes; it just gets no more
      // reports until it opens another.
      app.lines.erase(at);
      return 0;
    }
  }
  return kLineErrInvalParam;
}

int32_t LineShutdown(LineApp app) {
  Hwnd window;
  {
    std::lock_guard lock(g_mutex);
    auto it = g_apps.find(app);
    if (it == g_apps.end()) return kLineErrInvalAppHandle;
    window = it->second.window;
    // The entry goes first, taking its open lines with it, so a report still queued for the window
    // finds no application.
    g_apps.erase(it);
  }
  DestroyWindow(window);
  return 0;
}

void ReportCallState(CallHandle call, uint32_t state, uint32_t mediaMode) {
  std::vector<Hwnd> windows;
  {
    std::lock_guard lock(g_mutex);
    // Creates the call if its handle is new and otherwise overwrites its mode. It is stored before
    // the messages go out, so the callback can fetch its information at once. A disconnected call
    // stays known until ResetTelephony.
    g_calls[call].mediaMode = mediaMode;
    for (auto& [handle, app] : g_apps)
      if (!app.lines.empty()) windows.push_back(app.window);
  }
  for (Hwnd window : windows) PostMessage(window, kMsgCallState, WParam(call), LParam(state));
}

int OpenLineCount() {
  std::lock_guard lock(g_mutex);
  int n = 0;
  for (auto& [handle, app] : g_apps) n += int(app.lines.size());
  return n;
}

int TelephonyApps() {
  std::lock_guard lock(g_mutex);
  return int(g_apps.size());
}

void ResetTelephony() {
  std::vector<Hwnd> windows;
  {
    std::lock_guard lock(g_mutex);
    for (auto& [handle, app] : g_apps) windows.push_back(app.window);
    g_apps.clear();
    g_calls.clear();
    // Makes the next LineInitializeEx read reinitAnswers again. g_nextHandle runs on, so handles
    // from before the reset stay invalid.
    g_reinitLoaded = false;
  }
  // The windows are destroyed from a copied list after unlocking, and one that has already gone is
  // passed over.
  for (Hwnd window : windows)
    if (IsWindow(window)) DestroyWindow(window);
}

}  // namespace plat
