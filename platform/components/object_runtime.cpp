// The object runtime's stand-in: entering and leaving it, class ids in text
// form, and the classes it can make (the UI plug-in stand-ins).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "platform/components/components.h"

namespace plat {
namespace {

std::atomic<int> g_entered{0};

// Gives -1 for a character that is no hex digit, so callers test for a negative result.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// A UI plug-in with a thread of its own, as the real ones have: the calls it
// makes on its core run there.
class FakeUiPlugin final : public IWMPPluginUI {
 public:
  explicit FakeUiPlugin(bool avrcp) : avrcp_(avrcp), thread_([this] { Run(); }) {}

  HResult QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IWMPPluginUI) {
      *out = static_cast<IWMPPluginUI*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override;
  // Takes no reference on the core: whoever hands it over must keep it alive while calls can reach
  // it. A null core makes CallUiPlugins pass this plug-in over.
  HResult SetCore(IWMPCore* core) override {
    core_ = core;
    return S_OK;
  }
  HResult Create(Hwnd, Hwnd* window) override {
    if (!window) return E_POINTER;
    *window = avrcp_ ? OpenForeignWindow(ForeignWindowRole::Avrcp) : Hwnd::None;
    return S_OK;
  }
  HResult Destroy() override { return S_OK; }
  HResult DisplayPropertyPage(Hwnd) override { return E_NOTIMPL; }
  HResult GetProperty(const char16_t*, Variant* value) override {
    if (value) *value = {};
    return E_NOTIMPL;
  }
  HResult SetProperty(const char16_t*, const Variant*) override { return E_NOTIMPL; }
  HResult TranslateAccelerator(Msg*) override { return S_FALSE; }

  IWMPCore* Core() const { return core_; }
  bool IsAvrcp() const { return avrcp_; }
  // Runs work on the plug-in's thread and waits for it.
  std::string RunOnThread(std::function<std::string()> work) {
    std::packaged_task<std::string()> task(std::move(work));
    auto result = task.get_future();
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(task));
    }
    wake_.notify_all();
    return result.get();
  }

 private:
  // Private, so the object can end only through Release. The join means the last reference must
  // not be dropped on the plug-in's own thread.
  ~FakeUiPlugin() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
      // Tests the queue and not quit_, so jobs queued before the end still run and nobody is left
      // waiting on a future.
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // Unlocked while the job runs, so other threads can queue work meanwhile.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const bool avrcp_;
  // Starts at 1 for the maker's reference, which CoCreateInstance drops once it has asked for the
  // interface.
  std::atomic<uint32_t> references_{1};
  IWMPCore* core_ = nullptr;  // set and read on the caller's thread
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<std::string()>> jobs_;
  bool quit_ = false;
  // Declared last because members are initialised in declaration order: Run starts at once and
  // uses the mutex, the queue and quit_, which must exist by then.
  std::thread thread_;
};

std::mutex g_pluginsMutex;
std::set<FakeUiPlugin*> g_plugins;

// Takes the plug-in out of the set before deleting it, so neither the count nor CallUiPlugins
// finds a dead one. The lock is released before the delete, which waits for the thread to finish
// its jobs.
uint32_t FakeUiPlugin::Release() {
  uint32_t left = --references_;
  if (left == 0) {
    {
      std::lock_guard lock(g_pluginsMutex);
      g_plugins.erase(this);
    }
    delete this;
  }
  return left;
}

// A listed class whose object answers no interface a caller asks for.
class BrokenObject final : public IUnknown {
 public:
  // IUnknown itself is answered; a request for another interface, IWMPPluginUI included, fails and
  // leaves a null pointer.
  HResult QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown) {
      *out = this;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The one instance is static, so the count is a constant and Release never deletes it.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
};
BrokenObject g_broken;

// The flag tells an unknown name apart from a known call that itself answered E_INVALIDARG.
HResult TransportCall(IWMPControls* controls, const std::string& method, bool* known) {
  *known = true;
  if (method == "play") return controls->play();
  if (method == "stop") return controls->stop();
  if (method == "pause") return controls->pause();
  if (method == "next") return controls->next();
  if (method == "previous") return controls->previous();
  if (method == "fastForward") return controls->fastForward();
  if (method == "fastReverse") return controls->fastReverse();
  *known = false;
  return E_INVALIDARG;
}

std::string Hex(HResult hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", uint32_t(hr));
  return text;
}

// Runs on the plug-in's thread and stops at the first call that fails, naming that call and its
// result. An empty string means success.
std::string CallCore(IWMPCore* core, const std::string& method) {
  if (method == "playlist") {
    IWMPPlaylist* playlist = nullptr;
    if (HResult hr = core->get_currentPlaylist(&playlist); hr != S_OK || !playlist)
      return "get_currentPlaylist answered " + Hex(hr);
    IWMPMedia* media = nullptr;
    if (HResult hr = playlist->get_Item(7, &media); hr != S_OK || !media) return "get_Item answered " + Hex(hr);
    // Neither true (-1) nor false (0), so finding -2 afterwards shows that the call succeeded
    // without writing an answer. Which answer it wrote is not judged.
    VariantBool same = -2;
    if (HResult hr = media->get_isIdentical(media, &same); hr != S_OK) return "get_isIdentical answered " + Hex(hr);
    if (same == -2) return "get_isIdentical wrote no answer";
    return "";
  }
  IWMPControls* controls = nullptr;
  if (HResult hr = core->get_controls(&controls); hr != S_OK || !controls)
    return "get_controls answered " + Hex(hr);
  bool known = false;
  HResult hr = TransportCall(controls, method, &known);
  if (!known) return "unknown method " + method;
  return hr == S_OK ? "" : method + " answered " + Hex(hr);
}

}  // namespace

HResult CoInitializeEx() {
  ++g_entered;
  return S_OK;
}

// Lowers the count only while it is above zero, so an unmatched leave changes nothing. A failed
// exchange reloads count, and the loop tests it again.
void CoUninitialize() {
  int count = g_entered.load();
  while (count > 0 && !g_entered.compare_exchange_weak(count, count - 1)) {
  }
}

int CoInitializedCount() { return g_entered; }

// Clears the result before parsing, so malformed text leaves GUID_NULL and never a half-read id.
// FuzzClsidFromString relies on this.
HResult ClsidFromString(U16View text, Guid* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = {};
  // {8-4-4-4-12}
  static constexpr int kGroups[] = {8, 4, 4, 4, 12};
  // 32 digits, 4 dashes and 2 braces make 38. Checking the length first keeps every index below in
  // range.
  if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') return CO_E_CLASSSTRING;
  uint8_t bytes[16] = {};
  size_t at = 1;
  int byte = 0;
  for (int g = 0; g < 5; g++) {
    // The first group follows the brace directly: it fills positions 1 to 8, the dash is at 9, and
    // the second group starts at 10.
    if (g > 0 && text[at++] != u'-') return CO_E_CLASSSTRING;
    for (int i = 0; i < kGroups[g]; i += 2) {
      int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
      if (high < 0 || low < 0) return CO_E_CLASSSTRING;
      // Two digits make a byte: "6E" gives 6 << 4 | 14 = 0x6E.
      bytes[byte++] = uint8_t(high << 4 | low);
      at += 2;
    }
  }
  Guid g;
  // The bytes stand in written order, highest first, so "6E1F0A01" becomes 0x6E1F0A01 on any
  // machine. The last two groups go into data4 unchanged.
  g.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
  g.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
  g.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; i++) g.data4[i] = bytes[8 + i];
  *clsid = g;
  return S_OK;
}

U16 StringFromClsid(const Guid& g) {
  // Room for the 38 characters and the terminator, which the returned string leaves out. Letters
  // come out in upper case.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return U16(text, text + 38);
}

HResult CoCreateInstance(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Tested before the class is looked at, so even an unknown class answers CO_E_NOTINITIALIZED
  // until the runtime has been entered.
  if (g_entered == 0) return CO_E_NOTINITIALIZED;
  if (clsid == kBrokenPluginClsid) return g_broken.QueryInterface(iid, out);
  if (clsid != kFakeA2dpPluginClsid && clsid != kFakeAvrcpPluginClsid) return REGDB_E_CLASSNOTREG;
  auto* plugin = new FakeUiPlugin(clsid == kFakeAvrcpPluginClsid);
  {
    std::lock_guard lock(g_pluginsMutex);
    g_plugins.insert(plugin);
  }
  HResult hr = plugin->QueryInterface(iid, out);
  // Drops the maker's reference. After a successful query the caller's reference is the one left;
  // after a refused one the count reaches 0 and the plug-in deletes itself, with *out already
  // null.
  plugin->Release();
  return hr;
}

int LiveUiPluginCount() {
  std::lock_guard lock(g_pluginsMutex);
  return int(g_plugins.size());
}

// Collects the plug-ins under the lock but runs the calls without it, so a call may make or count
// plug-ins. The collected ones must stay referenced until this returns. They run one after
// another, and the first error ends the round.
std::string CallUiPlugins(const std::string& method) {
  std::vector<FakeUiPlugin*> plugins;
  {
    std::lock_guard lock(g_pluginsMutex);
    for (FakeUiPlugin* p : g_plugins)
      if (p->Core() && p->IsAvrcp()) plugins.push_back(p);
  }
  if (plugins.empty()) return "no AVRCP plug-in holds a player core";
  for (FakeUiPlugin* p : plugins) {
    IWMPCore* core = p->Core();
    std::string error = p->RunOnThread([core, method] { return CallCore(core, method); });
    if (!error.empty()) return error;
  }
  return "";
}

// Clears just the entry count; plug-ins still referenced live on until they are released.
void ResetObjectRuntime() { g_entered = 0; }

}  // namespace plat

namespace plat {

int FuzzClsidFromString(const uint8_t* data, size_t size) {
  U16 text;
  // Joins byte pairs low byte first; an odd last byte is dropped.
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(char16_t(data[i] | (data[i + 1] << 8)));
  Guid clsid;
  if (ClsidFromString(text, &clsid) == S_OK) {
    // A name that reads as a class id is one, up to the case of its digits.
    const U16 back = StringFromClsid(clsid);
    // Compared before the loop, which indexes both strings by the same position.
    if (back.size() != text.size()) __builtin_trap();
    for (size_t i = 0; i < back.size(); i++) {
      // Folds only a to f to upper case, the one difference allowed between the input and what
      // StringFromClsid writes.
      char16_t c = text[i] >= u'a' && text[i] <= u'f' ? char16_t(text[i] - u'a' + u'A') : text[i];
      if (c != back[i]) __builtin_trap();
    }
  } else if (!(clsid == GUID_NULL)) {
    __builtin_trap();
  }
  return 0;
}

}  // namespace plat
