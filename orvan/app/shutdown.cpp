// ShutdownPlayer: undoes start-up in its own order and saves what must
// survive the run. It runs once; a later close only posts the quit again.
#include "orvan/app/phone/gsensor.h"
#include "orvan/app/player_window.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/lists/list_files.h"
#include "orvan/core/phone/shake.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/display_timers.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/core/state/worker_events.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"

namespace {

void Log(plat::U16View text) {
  if (DebugOn) DebugText(text);
}

void StopQuitEventThread(plat::Event* quit, plat::Thread* thread) {
  if (!*quit) return;
  plat::SetEvent(*quit);
  plat::JoinThread(*thread);
  *thread = nullptr;
  plat::DestroyEvent(*quit);
  *quit = nullptr;
}

}  // namespace

int ShutdownPlayer() {
  PlayerShutDown = true;
  Log(u"Unlock");
  KillAllTimer();

  SaveLastFolder();
  SaveLastMusicFile();
  if (Settings.Paused == 0) StopPlayback();
  WriteRegByte(u"LastShowSlide", ShowSlide);

  if (SaveLastSystemVolume) {
    uint32_t current = plat::GetWaveOutVolume();
    if (DebugOn) DebugPrint(u"LastSystemVolume %0X(%0X) P=%0X", current, SongStartVolume, PreVolume);
    WriteRegDword(u"LastSystemVolume", SongStartVolume);
    WriteRegDword(u"LastSystemVolumeState", SongStartSoundType);
    plat::SetWaveOutVolume(PreVolume);
    plat::SetSystemSoundType(PreSoundType);
  }

  WriteCurrentTrackInfo(u"", u"", u"");
  WriteCurrentAlbum(u"");
  Log(u"Closing 1");
  PostToTessary(kTessaryGoodbye);

  // The hooked windows get their procedures back before the player's code
  // goes away, with or without the G-sensor: the timer's hooks are placed
  // on both kinds of device.
  const plat::Hwnd platformPlayer = UnhookPlayerWindows();
  if (HasGSensor) {
    if (platformPlayer != plat::Hwnd::None) plat::PostMessage(platformPlayer, plat::WM_CLOSE, 0, 0);
    int sensors = 0;
    if (ShakeQuitEvent) {
      ShakeStop = 1;
      StopQuitEventThread(&ShakeQuitEvent, &ShakeThread);
      plat::DestroyEvent(ShakeStartEvent);
      ShakeStartEvent = nullptr;
      sensors = CloseHtcSensors();
    }
    int service = StopGSensorService();
    DebugPrint(u"Close GSensor %d %d", service, sensors);
  } else {
    plat::Hwnd avrcp = plat::FindWindow(u"MPPlugin_AVRCP_CW_ClassName", std::nullopt);
    if (avrcp != plat::Hwnd::None) plat::PostMessage(avrcp, plat::WM_CLOSE, 0, 0);
  }
  ReleaseWmpUiPlugins();

  CloseMediaControl();
  Log(u"Closing 2");
  Log(u"Closing 3");
  Module.controlHostWindow = plat::Hwnd::None;
  Log(u"Closing 4");
  ReleaseWavPowerRequirement();
  Log(u"Closing 5");

  StopQuitEventThread(&PowerQuitEvent, &PowerThread);
  Log(u"Closing 6");
  ShutdownTapi();
  Log(u"Closing 7");
  CloseInspectorFile();
  Log(u"Closing 8");

  AFAbort = 1;
  StopAFEvent(&AFEvent, &AFThread);
  StopAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread);
  RestoreMediaLibrary();
  Log(u"Closing 9");

  ScreenFadeOut(6);
  ScreenClose();
  plat::ShowWindow(MainWindow, plat::SW_MINIMIZE);
  SaveLists();
  Log(u"Closing 10");

  // The workers were asked to stop above; wait for them before anything
  // they use goes away.
  JoinStoppedWorkers();
  for (WorkerEvents* pair : {&AFEvent, &DrawMusicFileEvent}) {
    plat::DestroyEvent(pair->start);
    plat::DestroyEvent(pair->quit);
    *pair = {};
  }
  return 1;
}
