// orvan-windows: the windows that the programs running on a device publish,
// and messages posted to them, as another program on the phone would.
//
//   orvan-windows --device DIR list
//   orvan-windows --device DIR post CLASS TITLE MSG [WPARAM [LPARAM]]
//
// CLASS or TITLE "-" matches any; numbers are decimal or 0x hex. Exit 0 on
// success, 1 when no window matches or the post fails, 2 on bad usage.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/run/config.h"
#include "platform/run/script.h"
#include "platform/window/window.h"
#include "platform/window/window_remote.h"

using namespace plat;

namespace {

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "orvan-windows: %s\n", why.c_str());
  std::fputs(
      "usage: orvan-windows --device DIR list\n"
      "       orvan-windows --device DIR post CLASS TITLE MSG [WPARAM [LPARAM]]\n"
      "CLASS or TITLE - matches any; numbers decimal or 0x hex.\n",
      stderr);
  return 2;
}

std::optional<U16> Pattern(const std::string& text) {
  if (text == "-") return std::nullopt;
  return FromUtf8(text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != "--device") return Usage("");
  GetConfig().deviceDir = argv[2];
  if (remote::RuntimeFolder().empty()) return 1;
  std::string command = argv[3];
  if (command == "list" && argc == 4) {
    for (const auto& [pid, w] : remote::List())
      std::printf("%d\t%llu\t%s\t%s\t%s%s\n", pid, (unsigned long long)w.id, ToUtf8(w.className).c_str(),
                  ToUtf8(w.title).c_str(), w.visible ? "visible" : "hidden", w.minimized ? " minimised" : "");
    return 0;
  }
  if (command == "post" && argc >= 7 && argc <= 9) {
    long long message = 0, wParam = 0, lParam = 0;
    if (!ParseScriptNumber(argv[6], &message) || message < 0 || message > 0xFFFF) return Usage("bad message");
    if (argc > 7 && !ParseScriptNumber(argv[7], &wParam)) return Usage("bad wParam");
    if (argc > 8 && !ParseScriptNumber(argv[8], &lParam)) return Usage("bad lParam");
    auto cls = Pattern(argv[4]), title = Pattern(argv[5]);
    std::optional<U16View> c, t;
    if (cls) c = *cls;
    if (title) t = *title;
    Hwnd target = FindWindow(c, t);
    if (target == Hwnd::None) {
      std::fprintf(stderr, "orvan-windows: no such window\n");
      return 1;
    }
    if (!PostMessage(target, uint32_t(message), WParam(wParam), LParam(lParam))) {
      std::fprintf(stderr, "orvan-windows: the post failed\n");
      return 1;
    }
    return 0;
  }
  return Usage("unknown command");
}
