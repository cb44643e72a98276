// The calibration: the platform media player is started, its HTC plug-in
// window hooked, and the first remote message in range stored for the player.
#include <cstdio>

#include "platform/registry/registry.h"
#include "platform/run/shell.h"
#include "platform/system/system.h"
#include "remcal/dialog_box.h"
#include "remcal/remcal.h"

using namespace plat;

// State of one calibration, shared by the functions below; CalibrateDlgProc resets all three
// variables when the dialog ends.
Hwnd CalibrateDialog = Hwnd::None;
Hwnd HookedWindow = Hwnd::None;
WndProc PreviousProc = nullptr;

namespace {

// A value that cannot be flushed counts as not set; the opened key is closed either way.
bool SetDword(U16View keyPath, U16View name, uint32_t value) {
  RegKey key = 0;
  if (RegCreateKey(HKCU, keyPath, &key) != kRegOk) return false;
  bool set = RegSetDword(key, name, value) == kRegOk;
  if (set && RegFlushKey(key) != kRegOk) set = false;
  RegCloseKey(key);
  return set;
}

}  // namespace

intptr_t CalibrateDlgProc(Hwnd dialog, uint32_t message, WParam wParam, LParam) {
  switch (message) {
    case WM_INITDIALOG:
      SHInitDialog(dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_EMPTYMENU);
      CalibrateDialog = dialog;
      // CalibrateDialog must be set first, since StartCalibration hangs the timer on it.
      StartCalibration();
      return 1;
    case WM_TIMER:
      if (wParam != kHookTimer) return 0;
      // A window timer repeats until killed, so this makes the hook a single attempt.
      KillTimer(dialog, kHookTimer);
      HookRemotePlugin();
      return 1;
    case WM_COMMAND:
    case WM_CLOSE: {
      if (message == WM_COMMAND && (wParam & 0xFFFF) != IDOK_COMMAND) return 0;
      // Putting the saved procedure back also forgets it, so a later
      // calibration never puts back a procedure of a window that is gone.
      if (PreviousProc) SetWindowProc(HookedWindow, PreviousProc);
      PreviousProc = nullptr;
      HookedWindow = Hwnd::None;
      Hwnd player = FindWindow(kMediaPlayerClass, std::nullopt);
      if (player != Hwnd::None) PostMessage(player, WM_CLOSE, 0, 0);
      // Done can be pressed before the timer fires, so a pending hook attempt is cancelled here
      // too.
      KillTimer(dialog, kHookTimer);
      // Only marks the dialog as ended; DialogBox destroys the window once its loop sees the mark.
      EndDialog(dialog, message == WM_COMMAND ? IDOK_COMMAND : 16);
      CalibrateDialog = Hwnd::None;
      return 1;
    }
    default:
      return 0;
  }
}

void StartCalibration() {
  LaunchMediaPlayer();
  SetTimer(CalibrateDialog, kHookTimer, kHookDelayMs);
}

void LaunchMediaPlayer() {
  DisableWmpBrowseAtStartup();
  ShellExecuteInfo info;
  info.size = 60;
  info.mask = SEE_MASK_NOCLOSEPROCESS;
  info.file = kMediaPlayerPath;
  info.show = SW_MINIMIZE;
  ShellExecuteEx(&info);
}

void DisableWmpBrowseAtStartup() {
  SetDword(u"Software\\Microsoft\\MediaPlayer\\Preferences", u"BrowseAtStartup", 0);
}

void HookRemotePlugin() {
  HookWindow(kPlugInClass, u"");
  Hwnd player = FindWindow(kMediaPlayerClass, std::nullopt);
  if (player != Hwnd::None) ShowWindow(player, SW_MINIMIZE);
  SetForegroundWindow(CalibrateDialog);
}

// PreviousProc doubles as the success flag, so it must be null on entry; CalibrateDlgProc clears
// it at the end of each calibration.
bool HookWindow(U16View className, U16View title) {
  HookedWindow = FindWindow(className, title);
  if (HookedWindow != Hwnd::None) PreviousProc = SetWindowProc(HookedWindow, RemotePluginHookProc);
  if (!PreviousProc) {
    GetLastError();
    std::fprintf(stderr, "remcal: no \"%s\" window to hook\n", ToUtf8(className).c_str());
    return false;
  }
  std::fprintf(stderr, "remcal: hooked \"%s\"\n", ToUtf8(className).c_str());
  return true;
}

// Runs in place of the plug-in window's procedure: a message from kFirstRemoteMessage to
// kLastRemoteMessage, both included, is kept from the plug-in, and the rest go on to PreviousProc.
LResult RemotePluginHookProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
  if (message >= kFirstRemoteMessage && message <= kLastRemoteMessage) {
    // Posted, so the dialog closes only after this procedure has saved the message; it closes even
    // if saving fails.
    PostMessage(CalibrateDialog, WM_CLOSE, 0, 0);
    SaveCalibration(message);
    return 0;
  }
  return CallWindowProc(PreviousProc, hwnd, message, wParam, lParam);
}

// The second value is written only after the first succeeded, and the main window is told only
// when both are stored.
void SaveCalibration(uint32_t message) {
  std::fprintf(stderr, "remcal: remote message 0x%X\n", message);
  if (!WritePlayerSetting(u"HTCRemoteOffset", message)) return;
  if (!WritePlayerSetting(u"HPconnectRunWMP", 1)) return;
  PostMessage(MainWindow, WM_CALIBRATION_SAVED, 0, 0);
}

bool WritePlayerSetting(U16View name, uint32_t value) {
  bool set = SetDword(kPlayerKey, name, value);
  if (!set) std::fprintf(stderr, "remcal: could not write %s\n", ToUtf8(name).c_str());
  return set;
}
