// Remcal: learns the message number of the HTC wired remote's PLAY key and
// stores it for the player.
#pragma once

#include <cstdint>

#include "platform/text/ustring.h"
#include "platform/window/window.h"

// Command, string and resource numbers.
inline constexpr uint32_t IDS_APP_TITLE = 1, IDC_REMCAL = 2, IDS_QUIT = 103, IDS_MENU = 104;
inline constexpr uint32_t IDR_MENU = 102, IDD_ABOUTBOX = 105, IDD_CALIBRATE = 107, IDC_ACCELERATORS = 2;
inline constexpr uint32_t IDM_QUIT = 40000, IDM_HELP_ABOUT = 40002, IDM_CALIBRATE = 32771;
inline constexpr uintptr_t kHookTimer = 1046;
inline constexpr uint32_t kHookDelayMs = 2500;
// The registered-message range the remote's keys use, less its first and
// last number.
inline constexpr uint32_t kFirstRemoteMessage = 0xC001, kLastRemoteMessage = 0xC0FE;

inline constexpr char16_t kPlayerKey[] = u"Software\\Halvex\\Orvan";
inline constexpr char16_t kPlugInClass[] = u"HTC WMP Control Plug-in";
inline constexpr char16_t kMediaPlayerClass[] = u"WMP for Mobile Devices";
inline constexpr char16_t kMediaPlayerPath[] = u"\\windows\\wmplayer.exe";

extern plat::Hwnd MainWindow;
extern plat::Hwnd MenuBar;          // the two-key menu bar, or none
extern plat::Hwnd CalibrateDialog;  // while dialog 107 is open
extern plat::Hwnd HookedWindow;     // the plug-in window found by HookWindow
extern plat::WndProc PreviousProc;  // the plug-in's procedure before ours; null: not hooked

int WinMain(int showCommand);
bool InitInstance(int showCommand);
bool RegisterMainClass(plat::U16View className);
plat::LResult MainWndProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);
intptr_t AboutDlgProc(plat::Hwnd dialog, uint32_t message, plat::WParam wParam, plat::LParam lParam);
intptr_t CalibrateDlgProc(plat::Hwnd dialog, uint32_t message, plat::WParam wParam, plat::LParam lParam);

void StartCalibration();
void LaunchMediaPlayer();
void DisableWmpBrowseAtStartup();
void HookRemotePlugin();
bool HookWindow(plat::U16View className, plat::U16View title);
plat::LResult RemotePluginHookProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);
void SaveCalibration(uint32_t message);
bool WritePlayerSetting(plat::U16View name, uint32_t value);

// Posted by the hook to the main window once both values are written: the
// confirmation is shown by the UI thread, never inside the plug-in's procedure.
inline constexpr uint32_t WM_CALIBRATION_SAVED = plat::WM_APP + 1;
