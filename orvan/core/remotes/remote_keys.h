// Remote keys: headsets and remotes talk to the platform media player's
// components, so the player subclasses those components' windows (the AVRCP
// plug-in's control window, the HTC remote plug-in's window, the platform
// player's own window), makes the hidden window the Broadcom Bluetooth stack
// talks to, and turns each key into a transport command posted to
// MainWindow. Those windows belong to other threads: the hook procedures only
// read settings and post; the UI thread does the rest.
//
// The start-up and shutdown steps (CreateBtPluginWindow, LoadWmpUiPlugins,
// HookAvrcpWindow, UnhookPlayerWindows, ReleaseWmpUiPlugins) are declared in
// startup_steps.h.
#pragma once

#include <atomic>
#include <memory>

#include "platform/components/wmp_interfaces.h"
#include "platform/text/ustring.h"
#include "platform/window/window.h"

class CDummyWMPCore;

// One hooked window: its handle and the procedure in place before (null:
// not hooked).
struct SubclassRecord {
  std::atomic<plat::Hwnd> window{plat::Hwnd::None};
  std::atomic<plat::WndProc> previous{nullptr};
};
extern SubclassRecord AvrcpSubclass, HtcSubclass, WmpSubclass;

// The UI plug-ins loaded, and the core they were handed.
inline constexpr int kMaxUiPlugins = 10;
extern plat::IWMPPluginUI* UiPlugins[kMaxUiPlugins];
extern int UiPluginCount;
extern std::unique_ptr<CDummyWMPCore> DummyCore;

// The calibrated HTC remote messages Remcal writes lie in this range; an
// offset outside it was never calibrated.
inline constexpr uint32_t kHtcOffsetMin = 0xC001, kHtcOffsetMax = 0xC0FE;
// A remote key within this long after the display came on switches it off
// again; the platform player showing up within this long after the player
// minimised itself is left alone.
inline constexpr uint32_t kRemoteKeyLcdMs = 2500, kMinimizeQuietMs = 2000;

plat::LResult AvrcpWindowHookProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult HtcRemoteWindowHookProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult WmpWindowHookProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult BtPluginWndProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam);
// 1 when the HTC plug-in window is hooked (now or before).
int HookHtcRemoteWindow(plat::U16View className, plat::U16View title);

// The HookWindowsTimer's work: hooks the AVRCP window, the platform player's
// window and, with HPconnectRunWMP, the HTC plug-in window; minimises the
// platform player.
void HookPlayerWindows();
// The HideWmpTimer's work (and the platform player's drawing): minimises
// the platform player's window and gives the foreground back.
void HideMediaPlayerWindow();
// The platform player drew itself (posted by its window's hook).
void OnMediaPlayerDrawn();
// The display off again when it came on less than 2.5 s ago.
void KeepLcdOffAfterRemoteKey();
// Posts (message, wParam, 0) to the window of class and title "Orvan".
void PostToPlayerWindow(uint32_t message, plat::WParam wParam);
