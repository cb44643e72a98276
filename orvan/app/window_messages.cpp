#include "orvan/app/player_window.h"
#include "orvan/app/window_messages.h"

#include <algorithm>

#include "orvan/app/pen_input.h"
#include "orvan/app/phone/gsensor.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/phone/phone_calls.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/core/phone/shake.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/queue/queue_moves.h"
#include "orvan/core/remotes/remote_keys.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/display_timers.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/resume_display.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/system/clock.h"

uint8_t KeyBlock = 0;

namespace {

// The end of a song on the older platform shows only as a stop; one that
// comes this soon after a hand-over belongs to the hand-over.
constexpr uint32_t kStopAfterHandOverMs = 1500;

void StartTimer(uint32_t id, uint32_t ms) { plat::SetTimer(MainWindow, id, ms); }
void StopTimer(uint32_t id) { plat::KillTimer(MainWindow, id); }

// After a transport command the platform player's window is hidden again.
void Hide() { StartTimer(kHideWmpTimer, 250); }

void PutVolume(int32_t volume) {
  if (WmpControls) WmpControls->PutVolume(volume & 0xFF);
}

void SetMusicVolume(int64_t volume, bool save) {
  Settings.MusicVolume = int32_t(std::clamp<int64_t>(volume, 0, 100));
  PutVolume(Settings.MusicVolume);
  if (save) WriteRegDword(u"MusicVolume", uint32_t(Settings.MusicVolume));
}

bool WindowInFront() { return plat::GetForegroundWindow() == MainWindow; }

// The audio device went away: its icon goes, and the music pauses.
void AudioDeviceGone() {
  StatusIcons[3] = 0;
  if (!Settings.Paused) PauseMusic();
}

void GSensorReport(plat::WParam code) {
  if (DebugOn)
    DebugPrint(u"GSensor %0x %d %d", uint32_t(code), int(Settings.ScreenState), int(LcdOff));
  if (code == 0) {
    Settings.SensorOrientation = 0xFF;
  } else if (Settings.SensorOrientation == 0xFF) {
    // The first report after start only records where the phone points.
    Settings.SensorOrientation = uint8_t(code & 0xF);
  } else if (LcdOff == 0 && WindowInFront()) {
    PendingOrientation = uint8_t(code & 0xF);
    StartTimer(kGSensorTimer, 500);
  }
}

}  // namespace

void HandleCommand(plat::WParam id, plat::LParam lParam) {
  if (DebugOn) DebugPrint(u"WM_COMMAND %d", int64_t(id));
  const bool wm5 = OsMinorVersion == 1, wm6 = OsMinorVersion > 1;
  switch (id) {
    case kCmdPaused:
      if (!wm5) break;
      ReadNowPlayingInfo();
      if (SeekPending) {
        if (!Settings.Paused && WmpControls) WmpControls->Play();
        SeekPending = 0;
      }
      break;
    case kCmdPlaying:
      if (!Settings.Paused) StartTimer(kPositionTimer, 1000);
      break;
    case kCmdBuffering:
      if (!wm6) break;
      ApplyPendingSeek();
      ReadNowPlayingInfo();
      break;
    case kCmdMediaEnded:
      if (wm6 && !Settings.Paused) LoadNorRMusic();
      break;
    case kCmdPlayPause:
      KeepLcdOffAfterRemoteKey();
      PauseMusic();
      Hide();
      break;
    case kCmdNext:
      KeepLcdOffAfterRemoteKey();
      LoadNorRMusic();
      Hide();
      break;
    case kCmdPrevious:
      KeepLcdOffAfterRemoteKey();
      Prev();
      Hide();
      break;
    case kCmdNextUnlessPaused:
      KeepLcdOffAfterRemoteKey();
      if (!Settings.Paused) LoadNorRMusic();
      break;
    case kCmdRandom:
      KeepLcdOffAfterRemoteKey();
      if (const ListEntry* current = CurrentEntry()) PlayRandomSong(current->Number, 1, 0);
      break;
    case kCmdEverySecondPlaying:
      if (wm5) ApplyPendingSeek();
      break;
    case kCmdAfterStopped:
      if (!wm5) break;
      if (SkipNextStop) SkipNextStop = 0;
      else if (plat::GetTickCount() - PlayStartTick > kStopAfterHandOverMs && !Settings.Paused) LoadNorRMusic();
      break;
    case kCmdPause2:
    case kCmdRemotePlay:
      PauseMusic();
      Hide();
      break;
    case kCmdNext2:
    case kCmdRemoteNext:
      LoadNorRMusic();
      Hide();
      break;
    case kCmdPrevious2:
    case kCmdRemotePrevious:
      Prev();
      Hide();
      break;
    case kCmdSetVolume:
      SetMusicVolume(lParam, false);
      break;
    case kCmdSaveVolume:
      WriteRegDword(u"MusicVolume", uint32_t(std::clamp(Settings.MusicVolume, 0, 100)));
      break;
    case kCmdRemoteVolumeUp:
      SetMusicVolume(int64_t(Settings.MusicVolume) + 5, true);
      Hide();
      break;
    case kCmdRemoteVolumeDown:
      SetMusicVolume(int64_t(Settings.MusicVolume) - 5, true);
      Hide();
      break;
    default:  // the other play states, 106, and ids without a rule
      break;
  }
}

void HandleTimer(plat::WParam id) {
  switch (id) {
    case kFrameTimer:
      UpdateFrame();
      KineticStep();
      break;
    case kClockTimer:
      UpdateClockText();
      break;
    case kShowTimer:
      StopTimer(kShowTimer);
      ResumeDisplay();
      break;
    case kPositionTimer:
      PlayPosition = GetPlayPosition();
      if (!orvan::MainScreen.Suspended && ShowSlide && !SeekPreviewShown()) UpdateTimeTexts(PlayPosition);
      break;
    case kIdleResetTimer:
      if (!Settings.Paused) ResetSystemIdleTimer();
      break;
    case kOffLcdTimer:
      DisplayOffTimer(kOffLcdTimer, 0);
      break;
    case kACOffLcdTimer:
      // Not with a full battery (2): on external power it stays on then.
      DisplayOffTimer(kACOffLcdTimer, 1);
      break;
    case kTapiRestartTimer:
      StopTimer(kTapiRestartTimer);
      ShutdownTapi();
      plat::Sleep(500);
      InitTapi(u"Orvan");
      break;
    case kResumeTimer:
      ResumeAfterCall();
      break;
    case kAlbumFlowEntryTimer:
      AlbumFlowEntryTick();
      break;
    case kReloadTimer:
      StopTimer(kReloadTimer);
      Reload();
      break;
    case kKeyBlockTimer:
      StopTimer(kKeyBlockTimer);
      KeyBlock = 0;
      break;
    case kGSensorTimer:
      StopTimer(kGSensorTimer);
      PollGSensorOrientation();
      break;
    case kHookWindowsTimer:
      StopTimer(kHookWindowsTimer);
      HookPlayerWindows();
      break;
    case kShakeStartTimer:
      StopTimer(kShakeStartTimer);
      if (DebugOn) DebugPrint(u"Start GS polling");
      SignalShakeStart();
      break;
    case kHideWmpTimer:
      StopTimer(kHideWmpTimer);
      HideMediaPlayerWindow();
      break;
    case kRestoreVolumeTimer:
      StopTimer(kRestoreVolumeTimer);
      RestoreLastSystemVolume();
      break;
    case kRotationTimer:
      StopTimer(kRotationTimer);
      // Entering or leaving the album flow animates in the view it starts
      // from and turns the view itself; any other change turns it first.
      if (!OrientationChangeMovesFlow(ViewRotation, SystemOrientation))
        orvan::ScreenApplyRotation(orvan::MainScreen, SystemOrientation);
      HandleOrientationChange(ViewRotation, SystemOrientation);
      break;
    default:
      break;
  }
}

bool HandleAppMessage(uint32_t n, plat::WParam wParam, plat::LParam lParam) {
  switch (n) {
    case kAppSignal:
      SetPhoneSignal(uint8_t(wParam));
      return true;
    case kAppOperator:
      UpdateOperatorName();
      return true;
    case kAppSoundProfile:
      ReadSoundProfile();
      return true;
    case kAppBluetooth:
      StatusIcons[1] = (wParam & 1) ? 4 : 0;
      return true;
    case kAppWifi:
      StatusIcons[2] = (wParam & 2) ? 5 : 0;
      return true;
    case kAppAudioDevice:
      if (wParam) StatusIcons[3] = 8;
      else AudioDeviceGone();
      return true;
    case kAppDataConnection:
      StatusIcons[4] = wParam ? 7 : 0;
      UpdateOperatorName();
      return true;
    case kAppBluetoothState:
      if (wParam == 0) AudioDeviceGone();
      else if (wParam & 0x10) StatusIcons[3] = 8;
      else if (wParam & 0x04) StatusIcons[3] = 9;
      return true;
    case kAppGSensor:
      GSensorReport(wParam);
      return true;
    case kAppCellularType:
      SetCellularDataType(uint8_t(wParam));
      UpdateOperatorName();
      return true;
    case kAppHeadset:
      if (wParam) StatusIcons[3] = 6;
      else AudioDeviceGone();
      return true;
    case kAppPowerTransition:
      HandlePowerTransition(uint32_t(wParam));
      return true;
    case kAppPowerInfo:
      HandlePowerInfo(wParam, lParam);
      return true;
    case kAppShakeShuffle:
      ShakeShuffleOn();
      return true;
    case kAppMediaPlayerDrawn:
      OnMediaPlayerDrawn();
      return true;
    default:
      return false;
  }
}

void HandleSetFocus(plat::WParam lostFocus) {
  if (DebugOn) DebugPrint(u"WM_SETFOCUS %d", int(Settings.FirstShow));
  ClearMinimizeTick();
  plat::SetFullScreen(MainWindow, plat::SHFS_HIDETASKBAR | plat::SHFS_HIDESIPBUTTON | plat::SHFS_HIDESTARTICON);
  if (Settings.FirstShow) return;
  orvan::ScreenResume(orvan::MainScreen);
  plat::ShowWindow(MainWindow, plat::SW_SHOW);
  plat::SetForegroundWindow(MainWindow);
  RestartSongMarquees();
  UpdateClockText();
  StartTimer(kShowTimer, 80);
  if (lostFocus == 1) {
    KeyBlock = 1;
    StartTimer(kKeyBlockTimer, 1000);
  }
}

void HandleKillFocus() {
  if (DebugOn) DebugPrint(u"WM_KILLFOCUS");
  plat::SetFullScreen(MainWindow, plat::SHFS_SHOWTASKBAR | plat::SHFS_SHOWSTARTICON);
  orvan::ScreenSuspend(orvan::MainScreen);
  KillAllTimer();
}

void HandleSettingChange(plat::WParam what) {
  if (what != kDisplaySettingsChanged) return;
  uint8_t orientation = GetDisplayOrientation();
  if (DebugOn) DebugPrint(u"WM_SETTINGCHANGE: OA = %d, NA=%d", int(SystemOrientation), int(orientation));
  if (orientation == SystemOrientation) return;
  SystemOrientation = orientation;
  if (HasGSensor || Settings.IgnoreScreenRotation) orvan::ScreenSetOrientation(orvan::MainScreen, orientation);
  else StartTimer(kRotationTimer, 500);
}

plat::LResult WindowMessage(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  // After shutdown the lists are saved and the control is closed: the stop
  // it reported on its way out, a timer or a late command must not move the
  // queue or play again.
  if (PlayerShutDown && (message == plat::WM_COMMAND || message == plat::WM_TIMER || message >= plat::WM_APP))
    return 0;
  switch (message) {
    case plat::WM_COMMAND:
      HandleCommand(wParam, lParam);
      return 0;
    case plat::WM_TIMER:
      HandleTimer(wParam);
      return 0;
    case plat::WM_SETFOCUS:
      HandleSetFocus(wParam);
      return 0;
    case plat::WM_KILLFOCUS:
      HandleKillFocus();
      return 0;
    case plat::WM_PAINT:
      plat::ValidateWindow(hwnd);
      return 0;
    case plat::WM_ERASEBKGND:
      return 1;
    case plat::WM_SETTINGCHANGE:
      HandleSettingChange(wParam);
      return 0;
    case plat::WM_KEYDOWN:
      if (!PlayerShutDown) HandleKeyDown(uint32_t(wParam));
      return 0;
    case plat::WM_KEYUP:
      if (!PlayerShutDown) HandleKeyUp(uint32_t(wParam));
      return 0;
    case plat::WM_LBUTTONDOWN:
      if (!PlayerShutDown) HandlePenDown(lParam);
      return 0;
    case plat::WM_MOUSEMOVE:
      if (!PlayerShutDown) HandlePenMove(lParam);
      return 0;
    case plat::WM_LBUTTONUP:
      if (!PlayerShutDown) HandlePenUp(lParam);
      return 0;
    default:
      break;
  }
  if (message >= plat::WM_APP && HandleAppMessage(message - plat::WM_APP, wParam, lParam)) return 0;
  return plat::DefWindowProc(hwnd, message, wParam, lParam);
}
