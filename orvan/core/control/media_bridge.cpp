// The control's life: hosted and connected at start-up, given its options,
// stopped and released at shutdown.
#include "orvan/core/control/media_bridge.h"

#include "orvan/core/control/player_module.h"
#include "orvan/core/control/wmp_event_sink.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "platform/media/control_host.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"

// Borrowed from Module.player, which owns the control. GetWmpControls sets it, and
// CloseMediaControl clears it before the owner lets go.
plat::MediaControl* WmpControls = nullptr;

namespace {

constexpr size_t kClassIdUnits = 260;
constexpr char16_t kSkinsKey[] = u"SOFTWARE\\Microsoft\\MediaPlayer\\Skins";

void Log(plat::U16View text) {
  if (DebugOn) DebugText(text);
}

// The key is closed before the result is judged, so no outcome leaves it open. An empty class id
// counts as failure, since the host window could name no control with it.
bool ReadControlClassId(plat::U16* classId) {
  plat::RegKey key;
  if (plat::RegOpenKey(plat::HKCR, u"WMPlayer.OCX\\CLSID", &key) != plat::kRegOk) return false;
  int rc = plat::RegGetString(key, u"", classId, kClassIdUnits);
  plat::RegCloseKey(key);
  return rc == plat::kRegOk && !classId->empty();
}

plat::Hwnd CreateHostWindow(plat::U16View classId, plat::Hwnd parent) {
  return plat::CreateWindow(plat::kControlHostClass, classId, plat::WS_DISABLED, 0, 0, 0, 0, parent);
}

// The control could not be made with its current skin: the portrait skin
// becomes the control's skin for the retry.
void UsePortraitSkin() {
  plat::RegKey key;
  if (plat::RegOpenKey(plat::HKLM, kSkinsKey, &key) != plat::kRegOk) return;
  plat::U16 skin;
  // The control's skin is replaced only when the portrait skin's name could be read; otherwise the
  // retry runs with the skin unchanged.
  if (plat::RegGetString(key, u"DefaultPortraitSkin", &skin) == plat::kRegOk) plat::RegSetString(key, u"OCXSkin", skin);
  plat::RegCloseKey(key);
}

int32_t Fail(uint32_t error) {
  plat::SetLastError(error);
  return -1;
}

}  // namespace

// The order matters: the host class comes before the window, the window before the control, and
// the control before the event connection. A failure after the control is taken leaves it in
// Module.player with advised still false; CloseMediaControl then skips Unadvise and releases only
// the control.
int32_t InitWMP(plat::Hwnd parent) {
  HideMediaLibrary();
  plat::PrepareControlHostClass();
  Log(u"Init WMP");

  plat::U16 classId;
  if (!ReadControlClassId(&classId)) return Fail(plat::ERROR_FILE_NOT_FOUND);
  Log(u"Init WMP 0");

  plat::Hwnd host = CreateHostWindow(classId, parent);
  if (host == plat::Hwnd::None) {
    UsePortraitSkin();
    host = CreateHostWindow(classId, parent);
    if (host == plat::Hwnd::None) return Fail(plat::ERROR_CLASS_DOES_NOT_EXIST);
  }
  Module.controlHostWindow = host;
  Log(u"Init WMP 1");

  Module.player = plat::TakeHostedControl(host);
  if (!Module.player) return Fail(plat::ERROR_CLASS_DOES_NOT_EXIST);
  Log(u"Init WMP 2");
  // The options and the connection points are calls of the same object.
  Log(u"Init WMP 3");

  std::shared_ptr<plat::MediaEventSink> sink;
  if (plat::Failed(CreateWMPEventSink(&sink))) return Fail(plat::ERROR_NOT_ENOUGH_MEMORY);
  plat::U16 version;
  // The version serves the log alone, so failing to get it does not stop the start.
  if (plat::Failed(Module.player->GetVersionInfo(&version))) version.clear();
  DebugPrint(u"WMP %s", version);
  Log(u"Init WMP 4");

  Log(u"Init WMP 5");
  plat::EventInterface events = plat::EventInterface::Direct;
  // The dispatch interface is the fallback. The sink serves either one, with direct methods and
  // with Invoke, which routes numbered calls to them.
  if (!Module.player->HasEventInterface(events)) {
    events = plat::EventInterface::Dispatch;
    if (!Module.player->HasEventInterface(events)) return Fail(plat::ERROR_INVALID_PARAMETER);
    Log(u"Init WMP 6");
  }

  uint32_t cookie = 0;
  if (plat::Failed(Module.player->Advise(events, std::move(sink), &cookie)))
    return Fail(plat::ERROR_INVALID_PARAMETER);
  // Cookie and flag are set only once Advise has succeeded, so shutdown does not try to end a
  // connection that was never made.
  Module.adviseCookie = cookie;
  Module.advised = true;
  Log(u"Init WMP 7");
  Log(u"Init WMP Finish");
  return 0;
}

// Has to run after InitWMP: before that the owner is empty, the pointer stays null and
// StopPlayback does nothing.
void GetWmpControls() { WmpControls = Module.player.get(); }

// The result speaks for the inspector alone: without a control the options are skipped and 1 is
// still possible. An existing inspector is kept on a repeated call.
int InitPlayerSettings() {
  if (Module.player) {
    Module.player->PutVolume(Settings.MusicVolume & 0xFF);
    Module.player->PutAutoStart(false);
    Module.player->PutEnableErrorDialogs(false);
  }
  if (!AudioInspector) AudioInspector = CreateAudioFileInfo();
  return AudioInspector ? 1 : 0;
}

void StopPlayback() {
  if (WmpControls) WmpControls->Stop();
}

void CloseMediaControl() {
  // Unadvise is a call on the control itself, so it comes before the release. A second call finds
  // nothing held and does nothing.
  if (Module.advised) {
    if (Module.player && Module.adviseCookie != 0) Module.player->Unadvise(Module.adviseCookie);
    Module.advised = false;
    Module.adviseCookie = 0;
  }
  if (Module.player) {
    Module.player->Close();
    WmpControls = nullptr;
    Module.player.reset();
  }
}

void CloseInspectorFile() {
  if (!AudioInspector) return;
  AudioSession session(*AudioInspector);
  CloseAudioFile(session);
}
