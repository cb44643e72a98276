// The media player's UI plug-ins for Bluetooth headsets (A2DP, AVRCP),
// loaded into the player and handed the dummy core, so their transport
// calls become the player's commands.
#include <cstring>

#include "orvan/core/remotes/dummy_wmp_core.h"
#include "orvan/core/remotes/remote_keys.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/components/components.h"
#include "platform/registry/registry.h"

plat::IWMPPluginUI* UiPlugins[kMaxUiPlugins];
int UiPluginCount = 0;
std::unique_ptr<CDummyWMPCore> DummyCore;

namespace {

constexpr char16_t kUiPluginsKey[] = u"Software\\Microsoft\\MediaPlayer\\UIPlugins";
// A plug-in's key name is its class id; names are read into a buffer of
// 260 units, its friendly name into one of 260 bytes.
constexpr size_t kMaxKeyName = 260;
constexpr uint32_t kFriendlyNameBytes = 260;

// The friendly name as text; false when it is missing, no text or too long.
bool ReadFriendlyName(plat::RegKey key, plat::U16* name) {
  uint8_t buffer[kFriendlyNameBytes];
  uint32_t type = 0, size = sizeof buffer;
  if (plat::RegQueryValue(key, u"FriendlyName", &type, buffer, &size) != plat::kRegOk) return false;
  if (type != plat::REG_SZ) return false;
  name->clear();
  for (uint32_t i = 0; i + 1 < size; i += 2) {
    char16_t unit;
    std::memcpy(&unit, buffer + i, 2);
    if (unit == 0) break;
    name->push_back(unit);
  }
  return true;
}

// Makes the plug-in of the key into the next slot and hands it the core.
void LoadPlugin(const plat::U16& keyName, plat::IWMPCore* core) {
  plat::Guid clsid;
  plat::HResult hr = plat::ClsidFromString(keyName, &clsid);
  void* object = nullptr;
  if (plat::Succeeded(hr)) hr = plat::CoCreateInstance(clsid, plat::IID_IWMPPluginUI, &object);
  if (!plat::Succeeded(hr) || !object) {
    DebugPrint(u"%s (%d) Error 0x%0X", keyName, UiPluginCount, uint32_t(hr));
    return;
  }
  auto* plugin = static_cast<plat::IWMPPluginUI*>(object);
  plat::Hwnd window = plat::Hwnd::None;
  plugin->Create(MainWindow, &window);
  plugin->SetCore(core);
  UiPlugins[UiPluginCount++] = plugin;
  if (DebugOn) DebugPrint(u"Plugin %d loaded", UiPluginCount);
}

}  // namespace

void LoadWmpUiPlugins() {
  plat::RegKey plugins;
  if (plat::RegOpenKey(plat::HKLM, kUiPluginsKey, &plugins) != plat::kRegOk) return;
  plat::CoInitializeEx();
  DummyCore = CreateDummyWMPCore();
  void* core = nullptr;
  DummyCore->QueryInterface(plat::IID_IWMPCore, &core);
  for (uint32_t index = 0; index < kMaxUiPlugins && UiPluginCount < kMaxUiPlugins; index++) {
    plat::U16 keyName;
    if (plat::RegEnumKey(plugins, index, &keyName) != plat::kRegOk || keyName.size() >= kMaxKeyName) break;
    plat::RegKey key;
    if (plat::RegOpenKey(plugins, keyName, &key) != plat::kRegOk) break;
    plat::U16 friendly;
    if (ReadFriendlyName(key, &friendly)) {
      if (DebugOn) DebugPrint(u"Plugin name:%s", friendly);
      if (friendly.find(u"A2DP") != plat::U16::npos || friendly.find(u"AVRCP") != plat::U16::npos)
        LoadPlugin(keyName, static_cast<plat::IWMPCore*>(core));
    }
    plat::RegCloseKey(key);
  }
  if (UiPluginCount == 0) {
    if (DebugOn) DebugPrint(u"No Plugin loaded");
    DummyCore.reset();
    plat::CoUninitialize();
  }
  plat::RegCloseKey(plugins);
}

void ReleaseWmpUiPlugins() {
  if (UiPluginCount == 0) return;
  for (int i = 0; i < UiPluginCount; i++) {
    UiPlugins[i]->Release();
    UiPlugins[i] = nullptr;
  }
  UiPluginCount = 0;
  DummyCore.reset();
  plat::CoUninitialize();
}
