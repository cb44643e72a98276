// The hidden window the Broadcom Bluetooth stack's media-player plug-in
// uses: the stack posts its headset keys to it as message 1524.
#include "orvan/core/remotes/remote_keys.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/window_ids.h"
#include "platform/components/components.h"
#include "platform/system/clock.h"

namespace {

constexpr char16_t kBtPluginClass[] = u"BROADCOM_BT_WMP_PLUGIN";
constexpr char16_t kBtPluginTitle[] = u"Media Player";
// The stack's wParam: play, pause, next, previous.
constexpr plat::WParam kBtPlay = 1, kBtPause = 2, kBtNext = 6, kBtPrevious = 7;

}  // namespace

plat::LResult BtPluginWndProc(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  switch (m) {
    case plat::kBroadcomPluginMessage:
      if (w == kBtPlay || w == kBtPause) PostToPlayerWindow(plat::WM_COMMAND, kCmdPlayPause);
      else if (w == kBtNext) PostToPlayerWindow(plat::WM_COMMAND, kCmdNext);
      else if (w == kBtPrevious) PostToPlayerWindow(plat::WM_COMMAND, kCmdPrevious);
      return 1;
    case plat::WM_CLOSE:
      plat::DestroyWindow(h);
      return 1;
    case plat::WM_DESTROY:  // the player keeps running
      return 1;
    default:
      return plat::DefWindowProc(h, m, w, l);
  }
}

int CreateBtPluginWindow() {
  plat::Hwnd old = plat::FindWindow(plat::U16View(kBtPluginClass), plat::U16View(kBtPluginTitle));
  if (old != plat::Hwnd::None) {
    plat::PostMessage(old, plat::WM_CLOSE, 0, 0);
    plat::DestroyWindow(old);
    plat::Sleep(100);
  }
  if (!plat::RegisterWindowClass(kBtPluginClass, BtPluginWndProc)) return 0;
  return plat::CreateWindow(kBtPluginClass, kBtPluginTitle, plat::WS_DISABLED, 0, 0, 0, 0, plat::Hwnd::None) !=
                 plat::Hwnd::None
             ? 1
             : 0;
}
