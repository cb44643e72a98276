// The hooks on other components' windows and what the UI thread does after
// a remote key: the display kept off, the platform player minimised.
#include "orvan/core/phone/power_events.h"
#include "orvan/core/remotes/remote_keys.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "platform/system/clock.h"

SubclassRecord AvrcpSubclass, HtcSubclass, WmpSubclass;

namespace {

// The error numbers the logs give: no such window; a window whose procedure
// cannot be replaced (one of another process).
constexpr int kErrorNoWindow = 1400, kErrorAccessDenied = 5;
// An AVRCP pass-through operation, bit 7 set on release.
constexpr plat::WParam kAvrcpPlayReleased = 0xC4, kAvrcpPauseReleased = 0xC6, kAvrcpForwardReleased = 0xCB,
                       kAvrcpBackwardReleased = 0xCC;
// The platform player asks to be drawn by these besides WM_ERASEBKGND.
constexpr uint32_t kWmpDrawMessage1 = 0xC005, kWmpDrawMessage2 = 0xC006;

void PostCommand(uint32_t command) { plat::PostMessage(MainWindow, plat::WM_COMMAND, command, 0); }

plat::LResult Forward(const SubclassRecord& record, plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  plat::WndProc previous = record.previous;
  // Only in the instant of hooking is the previous procedure not yet known.
  if (!previous) return plat::DefWindowProc(h, m, w, l);
  return plat::CallWindowProc(previous, h, m, w, l);
}

// Hooks the window once: a window already hooked keeps the procedure saved
// the first time, so forwarding never reaches the hook itself. 0 hooked,
// else the error number.
int Subclass(SubclassRecord& record, plat::Hwnd h, plat::WndProc hook) {
  if (h == plat::Hwnd::None) return kErrorNoWindow;
  if (record.previous && record.window == h) return 0;
  plat::WndProc previous = plat::SetWindowProc(h, hook);
  if (!previous) return kErrorAccessDenied;
  record.window = h;
  record.previous = previous;
  return 0;
}

int HookAndLog(SubclassRecord& record, plat::U16View className, std::optional<plat::U16View> title,
               plat::WndProc hook, const char16_t* okText, const char16_t* failText) {
  int error = Subclass(record, plat::FindWindow(className, title), hook);
  if (DebugOn) {
    if (error == 0) DebugPrint(okText);
    else DebugPrint(failText, error);
  }
  return record.previous ? 1 : 0;
}

void Unhook(SubclassRecord& record) {
  plat::WndProc previous = record.previous;
  plat::Hwnd h = record.window;
  if (previous && plat::IsWindow(h)) plat::SetWindowProc(h, previous);
  record.previous = nullptr;
  record.window = plat::Hwnd::None;
}

}  // namespace

plat::LResult AvrcpWindowHookProc(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  if (DebugOn) DebugPrint(u"SCWMP:%d %d %d", m, uint32_t(w), int32_t(l));
  if (m != plat::WM_APP + 1) return Forward(AvrcpSubclass, h, m, w, l);
  switch (w) {
    case kAvrcpPlayReleased:
    case kAvrcpPauseReleased:
      PostCommand(kCmdPlayPause);
      break;
    case kAvrcpForwardReleased:
      PostCommand(kCmdNext);
      break;
    case kAvrcpBackwardReleased:
      PostCommand(kCmdPrevious);
      break;
    default:  // presses and the other operations
      break;
  }
  return 0;
}

plat::LResult HtcRemoteWindowHookProc(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  if (DebugOn) DebugPrint(u"HTC msg %0X %0X %0X", m, uint32_t(w), uint32_t(l));
  // The hook is installed only for a calibrated offset, so O-2 and O+2 do
  // not wrap.
  const uint32_t offset = uint32_t(Settings.HTCRemoteOffset);
  if (m >= offset - 2 && m <= offset + 2) {
    PostCommand(m - offset + kCmdRemotePlay);
    return 0;
  }
  return Forward(HtcSubclass, h, m, w, l);
}

plat::LResult WmpWindowHookProc(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  if (DebugOn) DebugPrint(u"WMP msg %0X %0X %0X", m, uint32_t(w), uint32_t(l));
  if (m == plat::WM_ERASEBKGND || m == kWmpDrawMessage1 || m == kWmpDrawMessage2) {
    // The display and the windows are the UI thread's: it hides the player.
    plat::PostMessage(MainWindow, plat::WM_APP + kAppMediaPlayerDrawn, 0, 0);
    return 0;
  }
  return Forward(WmpSubclass, h, m, w, l);
}

int HookAvrcpWindow(plat::U16View className, plat::U16View title) {
  return HookAndLog(AvrcpSubclass, className, title, AvrcpWindowHookProc, u"SC OK", u"SC fail:%d");
}

int HookHtcRemoteWindow(plat::U16View className, plat::U16View title) {
  const uint32_t offset = uint32_t(Settings.HTCRemoteOffset);
  if (offset < kHtcOffsetMin || offset > kHtcOffsetMax) {
    // Not calibrated: the five messages around it would be ordinary ones.
    if (DebugOn) DebugPrint(u"SC HTC fail: offset %0X", offset);
    return HtcSubclass.previous ? 1 : 0;
  }
  return HookAndLog(HtcSubclass, className, title, HtcRemoteWindowHookProc, u"SC HTC OK", u"SC HTC fail:%d");
}

void HookPlayerWindows() {
  HookAvrcpWindow(u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName");
  HookAndLog(WmpSubclass, u"WMP for Mobile Devices", plat::U16View(u"Windows Media"), WmpWindowHookProc,
             u"SC WMP OK", u"SC WMP fail:%d");
  if (HPconnectRunWMP) HookHtcRemoteWindow(u"HTC WMP Control Plug-in", u"");
  plat::Hwnd player = plat::FindWindow(plat::U16View(u"WMP for Mobile Devices"), std::nullopt);
  if (player != plat::Hwnd::None) plat::ShowWindow(player, plat::SW_MINIMIZE);
}

plat::Hwnd UnhookPlayerWindows() {
  Unhook(AvrcpSubclass);
  Unhook(HtcSubclass);
  plat::Hwnd player = WmpSubclass.previous ? WmpSubclass.window.load() : plat::Hwnd::None;
  Unhook(WmpSubclass);
  return player;
}

void KeepLcdOffAfterRemoteKey() {
  const uint32_t on = LcdOnTick;
  if (on != 0 && plat::GetTickCount() - on < kRemoteKeyLcdMs) SetLcdPower(1);
}

void OnMediaPlayerDrawn() {
  KeepLcdOffAfterRemoteKey();
  HideMediaPlayerWindow();
}

void HideMediaPlayerWindow() {
  if (plat::GetTickCount() - MinimizeTick < kMinimizeQuietMs) return;
  // The player's own Broadcom window is titled "Media Player" too.
  const plat::Hwnd own = plat::FindWindow(plat::U16View(u"BROADCOM_BT_WMP_PLUGIN"), plat::U16View(u"Media Player"));
  plat::Hwnd player = plat::FindWindowExcept(std::nullopt, plat::U16View(u"Media Player"), own);
  if (player == plat::Hwnd::None) player = plat::FindWindow(std::nullopt, plat::U16View(u"Windows Media"));
  if (player == plat::Hwnd::None) return;
  if (plat::IsWindowVisible(player)) {
    const bool wasMinimised = plat::IsIconic(player);
    plat::ShowWindow(player, plat::SW_MINIMIZE);
    if (DebugOn && !wasMinimised) DebugPrint(u"WMP minimised");
  }
  if (MinimizeTick != 0) return;
  if (plat::GetForegroundWindow() == MainWindow) return;
  plat::Hwnd lumet = plat::FindWindow(plat::U16View(u"Lumet"), plat::U16View(u"Lumet"));
  plat::SetForegroundWindow(lumet != plat::Hwnd::None ? lumet : MainWindow);
}

void PostToPlayerWindow(uint32_t message, plat::WParam wParam) {
  plat::Hwnd player = plat::FindWindow(plat::U16View(u"Orvan"), plat::U16View(u"Orvan"));
  if (player != plat::Hwnd::None) plat::PostMessage(player, message, wParam, 0);
}
