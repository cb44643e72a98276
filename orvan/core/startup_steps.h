// The core's operations that start-up and shutdown call, each a plain
// function defined by its step: the screen, the play queue, the phone,
// power, sensors and remotes, and the worker threads they run.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/system/thread.h"
#include "platform/text/ustring.h"
#include "platform/window/window.h"

// --- screen (orvan/core/state/screen_steps.cpp) ---
// The display's orientation code, and turning it (1 ok, 0 refused).
uint8_t GetDisplayOrientation();
int SetDisplayOrientation(uint8_t orientation);
// 1 when the screen is ready; sets the view size.
int ScreenOpen(plat::Hwnd window, int displayMode);
// The screen's own code for its last failure (100 no display access, ...).
int ScreenLastError();
void ScreenViewSize(int* width, int* height);
void ScreenFadeOut(int step);
void ScreenClose();
void ScreenFadeIn(int step);

// --- play queue (orvan/core/queue/play_queue.cpp) ---
// The path of the play list's current entry; empty when it has none.
plat::U16 CurrentSongPath();

// --- phone, power, sensors, remotes (orvan/core/phone/, remotes/) ---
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
