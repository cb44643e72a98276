// The operations of other steps that start-up and shutdown call, each a
// plain function defined by its step.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/text/ustring.h"
#include "platform/system/thread.h"
#include "platform/window/window.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/state/worker_events.h"

// --- interface objects, skin, texts, bars (touch interface) ---
// The scale shift and the interface sizes derived from it
// (orvan/ui/interface_objects.h).
void InitInterfaceSizes();
void ReadSystemStatusIcons();
// The skin pictures and the interface texts (orvan/ui/skin/).
int LoadGraphics();
int LoadLanguage();
void PlaceNowPlayingCover();
void ComputeLayout();
void UpdateClockText();
// The battery in percent (255 not reported) and the line status (0
// battery, 1 external power, 255 not reported): orvan/ui/bars/status_bar.h.
void SetBatteryStatus(uint8_t level, uint8_t acLine);
void UpdateOperatorName();
void BuildSongList();
// The first show (enable, show, raise, the regular timers, the resume of the
// last song) and, later, the redraw with a fade-in.
void ResumeDisplay();
// The redraw of the current screen when the window comes back (the screens
// fill it in): the screen state's page into the back buffer, no frame begun.
void RedrawScreenState(uint8_t screenState);
void WriteCurrentTrackInfo(plat::U16View title, plat::U16View artist, plat::U16View album);
void WriteCurrentAlbum(plat::U16View coverPath);
uint32_t AlbumFlowCacheThreadProc(WorkerEvents* pair);

// --- screen (graphics) ---
// The display's orientation code, and turning it (1 ok, 0 refused).
uint8_t GetDisplayOrientation();
int SetDisplayOrientation(uint8_t orientation);
// 1 when the screen is ready; sets the view size.
int ScreenOpen(plat::Hwnd window, int displayMode);
void ScreenViewSize(int* width, int* height);
void ScreenFadeOut(int step);
void ScreenClose();
void ScreenFadeIn(int step);

// --- media-player control bridge: media_bridge.h ---

// --- play queue ---
// The path of the play list's current entry; empty when it has none.
plat::U16 CurrentSongPath();

// --- phone, power, sensors, remotes ---
uint8_t HasGSensorEvent();
int StartGSensorService(plat::Hwnd window, uint8_t* orientation);
int StopGSensorService();
int LoadHtcSensorSdk();
int CloseHtcSensors();
// The tilt sensor's first and second angle, as read (0..359).
void ReadTiltSensor(int* firstAngle, int* secondAngle);
uint32_t GShakeThreadProc();
uint32_t PowerNotifyThreadProc();
// Telephony (phone/phone_calls.h): 0 or the telephony error.
int32_t InitTapi(plat::U16View appName);
int32_t ShutdownTapi();
// Remote keys (remotes/remote_keys.h): the Broadcom plug-in window (1 when
// made), the UI plug-ins with the dummy core, the AVRCP window's hook (1 when
// hooked).
int CreateBtPluginWindow();
void LoadWmpUiPlugins();
int HookAvrcpWindow(plat::U16View className, plat::U16View title);
// Gives every hooked window its window procedure back; the platform
// player's window when it was one of them, else none.
plat::Hwnd UnhookPlayerWindows();
// Releases the loaded plug-ins and deletes the dummy core.
void ReleaseWmpUiPlugins();

// --- the power and shake threads ---
extern plat::Event PowerQuitEvent;
extern plat::Thread PowerThread;
extern plat::Event ShakeQuitEvent;
extern plat::Thread ShakeThread;
extern std::atomic<uint8_t> ShakeStop;
extern int ShakePrevAngleX, ShakePrevAngleY;
