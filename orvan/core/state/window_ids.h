// The numbers the main window's messages share: command ids, timer ids and
// the private application messages. The control's play states (1 to 11)
// are command ids as they stand.
#pragma once

#include <cstdint>

// WM_COMMAND ids.
inline constexpr uint32_t kCmdPaused = 2, kCmdPlaying = 3, kCmdBuffering = 6, kCmdMediaEnded = 8;
inline constexpr uint32_t kCmdPlayPause = 101, kCmdNext = 102, kCmdPrevious = 103, kCmdNextUnlessPaused = 104,
                          kCmdRandom = 105, kCmdFastReverse = 106;
inline constexpr uint32_t kCmdEverySecondPlaying = 201, kCmdAfterStopped = 204;
inline constexpr uint32_t kCmdPause2 = 301, kCmdNext2 = 302, kCmdPrevious2 = 303, kCmdSetVolume = 304,
                          kCmdSaveVolume = 305;
inline constexpr uint32_t kCmdRemoteNext = 400, kCmdRemotePrevious = 401, kCmdRemotePlay = 402,
                          kCmdRemoteVolumeUp = 403, kCmdRemoteVolumeDown = 404;

// Timers on MainWindow.
inline constexpr uint32_t kFrameTimer = 1029, kQuitTimer = 1030, kClockTimer = 1031, kShowTimer = 1032,
                          kPositionTimer = 1034, kIdleResetTimer = 1035, kOffLcdTimer = 1036,
                          kACOffLcdTimer = 1037, kTapiRestartTimer = 1038, kResumeTimer = 1039,
                          kAlbumFlowEntryTimer = 1040, kReloadTimer = 1041, kKeyBlockTimer = 1043,
                          kGSensorTimer = 1045, kHookWindowsTimer = 1046, kShakeStartTimer = 1047,
                          kHideWmpTimer = 1048, kRestoreVolumeTimer = 1049, kRotationTimer = 1050;
// How long after the first show the remote hooks are installed.
inline constexpr uint32_t kHookWindowsDelayMs = 3000;

// Private application messages: WM_APP + n.
inline constexpr uint32_t kAppSignal = 10, kAppOperator = 19, kAppSoundProfile = 30, kAppBluetooth = 31,
                          kAppWifi = 32, kAppAudioDevice = 39, kAppDataConnection = 44, kAppBluetoothState = 52,
                          kAppGSensor = 60, kAppCellularType = 66, kAppHeadset = 79;
// Posted by the player's own threads: a power state (wParam: its flags), the
// battery (wParam: percent, lParam: the AC line status byte), a shake that
// switches shuffle on before its next song; the platform player's window
// drew itself (posted by its hook, remotes/remote_keys.h).
inline constexpr uint32_t kAppPowerTransition = 90, kAppPowerInfo = 91, kAppShakeShuffle = 92,
                          kAppMediaPlayerDrawn = 93;

// WM_SETTINGCHANGE: the display settings changed.
inline constexpr uint32_t kDisplaySettingsChanged = 0x3002;
