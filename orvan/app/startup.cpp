// InitPlayer: everything the player sets up while its window is created,
// in an order where each step finds what it needs.
#include <algorithm>

#include "orvan/app/phone/gsensor.h"
#include "orvan/app/player_window.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/lists/list_files.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/resume_display.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/view_binding.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/text/format.h"

namespace {

// A step that ends the start-up: the text goes to the log and to a message
// box.
void ReportStartupError(plat::U16View text) {
  DebugText(text);
  plat::MessageBox(plat::Hwnd::None, text, u"Orvan", plat::MB_OK);
}

void ComputeLayoutMetrics() {
  const int s = ScreenScaleShift;
  const int w = ScreenWidth, h = ScreenHeight;
  const int longer = std::max(w, h), shorter = std::min(w, h);
  if (w == h) Settings.FullScreenAlbum = 0;  // for this run; the registry keeps its value
  if (Settings.FullScreenAlbum) {
    CoverSize = shorter;
  } else {
    CoverSize = std::min(longer - (110 << s), shorter);
    if (w == h) CoverSize += 80 << s;
  }
  ThumbSize = uint8_t(33 << s);
  TextHeight = uint8_t(13 << s);
  TitleTextHeight = uint8_t(15 << s);
  RowTextHeight = uint8_t(14 << s);
  FlowCoverSize = CoverSize - (78 << s);
  FlowSideWidth = (20 << s) + FlowCoverSize / 2;
  ThirdWidth = w / 3;
  TwoThirdsWidth = w - w / 3;
  ThirdHeight = h / 3;
  TwoThirdsHeight = h - h / 3;
  RowRingMax = TrackRowHeight > 0 ? longer / TrackRowHeight - 1 : 0;
}

// The shorter of the two power timeouts (seconds; missing or 0 counts as
// 999) in milliseconds less half a second, computed wide and kept in range.
int32_t ReadSuspendTimeout() {
  uint32_t battery = 0, ac = 0;
  plat::RegKey key;
  if (plat::RegOpenKey(plat::HKLM, u"System\\CurrentControlSet\\Control\\Power\\Timeouts", &key) == plat::kRegOk) {
    plat::RegGetDword(key, u"BattSuspendTimeout", &battery);
    plat::RegGetDword(key, u"ACSuspendTimeout", &ac);
    plat::RegCloseKey(key);
  }
  if (battery == 0) battery = 999;
  if (ac == 0) ac = 999;
  int64_t ms = int64_t(std::min(battery, ac)) * 1000 - 500;
  return int32_t(std::clamp<int64_t>(ms, 500, INT32_MAX));
}

}  // namespace

int InitPlayer() {
  // The screens hear from the core from the first step on.
  BindPlayerView();
  SystemOrientation = GetDisplayOrientation();
  if (SystemOrientation != 0) {
    if (!SetDisplayOrientation(0)) return 0;
    SystemOrientation = 0;
  }
  ViewRotation = 0;
  LayoutRotation = 0;

  ReadSystemStatusIcons();
  LoadSettings();
  PanelStripHeight = uint8_t(Settings.AlbumLayout == 2 ? 60 << ScreenScaleShift : TopBarHeight);
  DebugPrint(u"Orvan v0.72 beta by Halvex");
  HasGSensor = HasGSensorEvent();

  if (InitWMP(MainWindow) < 0) {
    // The control's failure is the thread's last error.
    ReportStartupError(plat::FormatErrorText(plat::GetLastError()));
    return 0;
  }
  GetWmpControls();

  plat::OsVersion os = plat::GetOsVersion();
  OsMajorVersion = os.major;
  OsMinorVersion = os.minor;

  if (ScreenOpen(MainWindow, Settings.DisplayMode + 1) != 1) {
    // The screen keeps its own code; the thread's last error says nothing
    // about it.
    ReportStartupError(plat::Format(u"The display could not be opened (%d)", ScreenLastError()));
    return 0;
  }
  ScreenViewSize(&ScreenWidth, &ScreenHeight);
  DebugPrint(u"WM%d.%d sysWidth=%d sysHeight=%d A=%d D=%d", os.major, os.minor, ScreenWidth, ScreenHeight,
             ViewRotation, Settings.DisplayMode + 1);
  ComputeLayoutMetrics();

  if (DebugOn) DebugPrint(u"<%s>", BrowsePath);
  LibraryRoot = BrowsePath;
  size_t slash = BrowsePath.rfind(u'\\');
  // Cut at the last backslash; when that is the first unit, "\" remains.
  if (slash != plat::U16::npos) BrowsePath.resize(slash == 0 ? 1 : slash);
  BrowseStart = BrowsePath;

  LoadGraphics();
  LoadLanguage();
  PlaceNowPlayingCover();
  ComputeLayout();
  UpdateClockText();
  plat::PowerStatus power = plat::GetPowerStatus();
  SetBatteryStatus(power.batteryPercent > 100 ? 100 : power.batteryPercent, power.acLine ? 1 : 0);
  UpdateOperatorName();
  if (DebugOn) DebugPrint(u"<%s>", BrowsePath);

  LoadLibraryOnStart();
  // NowPlayingAlpha stays 10 until a song is really handed to the control
  // (Reload, at the first show): a stored LastMusic alone loads nothing.
  BuildSongList();

  if (!InitPlayerSettings()) return 0;

  LcdOffSupported = plat::DisplayEscapeSupported(6147) ? 1 : 0;
  SuspendTimeout = ReadSuspendTimeout();
  if (DebugOn) DebugPrint(u"suspendTimout %d", SuspendTimeout);

  InitTapi(u"Orvan");
  if (DebugOn) DebugPrint(u"BT=%d BTHd=%d", StatusIcons[1], StatusIcons[3]);

  if (StatusIcons[3] != 0 && (StatusIcons[1] != 0 || HPconnectRunWMP != 0)) {
    plat::RegKey bluetooth;
    if (plat::RegOpenKey(plat::HKLM, u"SOFTWARE\\Microsoft\\Bluetooth", &bluetooth) != plat::kRegOk) {
      CreateBtPluginWindow();
    } else {
      plat::RegCloseKey(bluetooth);
      LoadWmpUiPlugins();
      if (HasGSensor && !plat::FileExists(u"\\windows\\bthci.dll"))
        HookAvrcpWindow(u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName");
    }
  }

  ResumeDisplay();
  // With the HTC remote turned on, its hooks go on the platform player's
  // window and the remote's plug-in window once the first show has settled
  // and both windows exist.
  if (HPconnectRunWMP) plat::SetTimer(MainWindow, kHookWindowsTimer, kHookWindowsDelayMs);
  return 1;
}
