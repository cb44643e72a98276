// wmplayer: the stand-in for the phone's own media player, what
// "\windows\wmplayer.exe" starts here. Its window has the class
// "WMP for Mobile Devices" and the title "Windows Media"; after a delay it
// adds the HTC remote's plug-in window (class "HTC WMP Control Plug-in", no
// title). Every message that reaches either is said on stderr; a WM_CLOSE to
// the player's window ends it.
//
//   wmplayer [--show N] [--plugin-delay MS|never] [launcher options]
//
// The delay defaults to ORVAN_WMP_PLUGIN_DELAY, else 500 ms.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/run/launcher.h"
#include "platform/run/script.h"
#include "platform/window/window.h"

using namespace plat;

namespace {

constexpr uintptr_t kPlugInTimer = 1;
constexpr char16_t kPlayerClass[] = u"WMP for Mobile Devices";
constexpr char16_t kPlugInClass[] = u"HTC WMP Control Plug-in";

int g_show = SW_SHOW;
long long g_plugInDelay = 500;  // < 0: never
Hwnd g_player = Hwnd::None, g_plugIn = Hwnd::None;

bool Quiet(uint32_t message) {
  return message == WM_PAINT || message == WM_ERASEBKGND || message == WM_CREATE || message == WM_DESTROY ||
         message == WM_NULL;
}

void Log(const char* who, uint32_t message, WParam wParam, LParam lParam) {
  if (Quiet(message)) return;
  std::fprintf(stderr, "wmplayer: %s got 0x%04X %llu %lld\n", who, message, (unsigned long long)wParam,
               (long long)lParam);
}

LResult PlugInProc(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  Log("plug-in", message, wParam, lParam);
  if (message == WM_CLOSE) return 0;  // the plug-in ends with the player
  return DefWindowProc(h, message, wParam, lParam);
}

LResult PlayerProc(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_TIMER && wParam == kPlugInTimer) {
    KillTimer(h, kPlugInTimer);
    g_plugIn = CreateWindow(kPlugInClass, u"", 0, 0, 0, 0, 0, Hwnd::None);
    std::fprintf(stderr, "wmplayer: plug-in window up\n");
    return 0;
  }
  Log("player", message, wParam, lParam);
  if (message == WM_CLOSE) {
    if (g_plugIn != Hwnd::None) DestroyWindow(g_plugIn);
    DestroyWindow(h);
    PostQuitMessage(0);
    std::fprintf(stderr, "wmplayer: closed\n");
    return 0;
  }
  return DefWindowProc(h, message, wParam, lParam);
}

int PlayerMain() {
  RegisterWindowClass(kPlayerClass, PlayerProc);
  RegisterWindowClass(kPlugInClass, PlugInProc);
  g_player = CreateWindow(kPlayerClass, u"Windows Media", WS_VISIBLE, 0, 0, 0, 0, Hwnd::None);
  if (g_player == Hwnd::None) return 1;
  SetScriptWindow(g_player);
  ShowWindow(g_player, g_show);
  std::fprintf(stderr, "wmplayer: started%s\n", g_show == SW_MINIMIZE ? " minimised" : "");
  if (g_plugInDelay >= 0) SetTimer(g_player, kPlugInTimer, uint32_t(g_plugInDelay));
  Msg msg;
  while (GetMessage(&msg)) DispatchMessage(msg);
  return 0;
}

bool ParseDelay(const std::string& text) {
  if (text == "never") {
    g_plugInDelay = -1;
    return true;
  }
  long long v;
  if (!ParseScriptNumber(text, &v) || v < 0 || v > 600000) return false;
  g_plugInDelay = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* env = std::getenv("ORVAN_WMP_PLUGIN_DELAY"); env && *env && !ParseDelay(env)) {
    std::fprintf(stderr, "wmplayer: ORVAN_WMP_PLUGIN_DELAY needs milliseconds or never\n");
    return 2;
  }
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    long long v;
    if (arg == "--show" && i + 1 < argc && ParseScriptNumber(argv[i + 1], &v) && v >= 0 && v <= 11) {
      g_show = int(v);
      ++i;
    } else if (arg == "--plugin-delay" && i + 1 < argc) {
      if (!ParseDelay(argv[++i])) {
        std::fprintf(stderr, "wmplayer: --plugin-delay needs milliseconds or never\n");
        return 2;
      }
    } else {
      rest.push_back(argv[i]);
    }
  }
  ProgramInfo info{"wmplayer", "1.0", "stands in for the phone's media player and its HTC remote plug-in"};
  return RunLauncher(int(rest.size()), rest.data(), info, PlayerMain);
}
