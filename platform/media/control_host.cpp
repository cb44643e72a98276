/*
 * Creates a media control while its host window is being made and keeps it in a map under the
 * window's handle until it is collected. The hand-over or the window's destruction takes it out,
 * whichever comes first, and one mutex guards the map.
 */
#include "platform/media/control_host.h"

#include <map>
#include <mutex>

namespace plat {
namespace {

std::mutex g_mutex;
std::map<Hwnd, std::unique_ptr<MediaControl>>& Hosted() {
  static std::map<Hwnd, std::unique_ptr<MediaControl>> hosted;
  return hosted;
}

LResult ControlHostProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_CREATE: {
      std::unique_ptr<MediaControl> control = CreateMediaControl(GetWindowText(hwnd));
      if (!control) return -1;
      std::lock_guard lock(g_mutex);
      Hosted()[hwnd] = std::move(control);
      return 0;
    }
    case WM_DESTROY: {
      // Declared outside the lock's block, so a control nobody took is destroyed after g_mutex is
      // released; its destructor may have to join a thread.
      std::unique_ptr<MediaControl> control;
      {
        std::lock_guard lock(g_mutex);
        auto it = Hosted().find(hwnd);
        if (it != Hosted().end()) {
          control = std::move(it->second);
          Hosted().erase(it);
        }
      }
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void PrepareControlHostClass() { RegisterWindowClass(kControlHostClass, ControlHostProc); }

std::unique_ptr<MediaControl> TakeHostedControl(Hwnd host) {
  std::lock_guard lock(g_mutex);
  auto it = Hosted().find(host);
  if (it == Hosted().end()) return nullptr;
  std::unique_ptr<MediaControl> control = std::move(it->second);
  Hosted().erase(it);
  return control;
}

}  // namespace plat
