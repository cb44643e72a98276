// The display's script commands.
#include "platform/display/display.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_shot.h"
#include "platform/display/display_window.h"
#include "platform/run/script.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/display/display_panel.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace plat {
namespace {

// Input reaches the program as the window's own does: through the
// display's message sink, so it goes to the window in front.
std::string SendInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  DisplayMessageSink sink = panel::MessageSink();
  if (!sink) return "no window takes input";
  sink(message, wParam, lParam);
  return "";
}

// A pen point of the screen as the user sees it (the turned display).
struct Point {
  int32_t x = 0, y = 0;
  intptr_t Param() const { return intptr_t((uint32_t(y) << 16) | uint32_t(x)); }
};

std::string ParsePoint(const std::string& xText, const std::string& yText, Point* out) {
  long long x, y;
  const ScreenMetrics screen = GetScreenMetrics();
  if (!ParseScriptNumber(xText, &x) || !ParseScriptNumber(yText, &y) || x < 0 || y < 0 || x >= screen.width ||
      y >= screen.height)
    return "X Y must lie on the " + std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen";
  *out = {int32_t(x), int32_t(y)};
  return "";
}

std::string ParseMs(const std::string& text, uint32_t* out) {
  long long ms;
  if (!ParseScriptNumber(text, &ms) || ms < 0 || ms > 60000) return "milliseconds must be 0 to 60000";
  *out = uint32_t(ms);
  return "";
}

// Runs at `ms` from now; the next script command waits for it.
void At(uint32_t ms, std::function<void()> work) { ScheduleOnThisThread(NowMs() + ms, std::move(work)); }

// How long a tap is held when the script does not say: longer than a list
// row needs to tell a tap from the start of a drag.
constexpr uint32_t kDefaultTapHoldMs = 200;
// Pen moves of a drag come this often, as a touch panel reports them.
constexpr uint32_t kDragMoveMs = 10;

}  // namespace

void RegisterDisplayScriptCommands() {
  RegisterScriptCommand("shot", "shot FILE.png", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || args[0].empty()) return "shot needs one file name";
    return SaveDisplayShot(args[0]);
  });
  // Every frame shown from now on saved as DIR/0001.png, 0002.png, ...:
  // an animation frame by frame, and how many frames were shown.
  RegisterScriptCommand("frames", "frames DIR|off", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || args[0].empty()) return "frames needs a folder or off";
    if (args[0] == "off") {
      SetFrameWatcher({});
      return "";
    }
    const std::string folder = args[0];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "frames cannot make " + folder;
    auto count = std::make_shared<int>(0);
    SetFrameWatcher([folder, count] {
      char name[16];
      std::snprintf(name, sizeof name, "/%04d.png", ++*count);
      SaveDisplayShot(folder + name);
    });
    return "";
  });
  RegisterScriptCommand("window-shot", "window-shot FILE.png", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || args[0].empty()) return "window-shot needs one file name";
    return SaveWindowShot(args[0]);
  });
  // What the window did with its frames so far, on stdout.
  RegisterScriptCommand("window-counts", "window-counts", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "window-counts takes no arguments";
    if (!DisplayWindowOpen()) return "window-counts needs the window";
    const DisplayWindowCounts counts = GetDisplayWindowCounts();
    std::printf("window: %u frames, %u presented, %llu rows uploaded\n", counts.frames, counts.presents,
                static_cast<unsigned long long>(counts.rowsUploaded));
    std::fflush(stdout);
    return "";
  });
  // The user turns the phone: the display's orientation changes and the
  // change is announced, as the window's rotate key does.
  RegisterScriptCommand("rotate", "rotate DEGREES", [](const std::vector<std::string>& args) -> std::string {
    static const struct {
      const char* degrees;
      uint8_t code;
    } kTurns[] = {{"0", kOrientation0}, {"90", kOrientation90}, {"180", kOrientation180}, {"270", kOrientation270}};
    for (const auto& turn : kTurns) {
      if (args.size() == 1 && args[0] == turn.degrees) {
        SetDisplayOrientation(turn.code);
        return "";
      }
    }
    return "rotate needs 0, 90, 180 or 270";
  });
  RegisterScriptCommand("pen", "pen down|move|up X Y", [](const std::vector<std::string>& args) -> std::string {
    Point p;
    if (std::string error = ParsePoint(args[1], args[2], &p); !error.empty()) return error;
    if (args[0] == "down") return SendInput(kMsgLButtonDown, kMkLButton, p.Param());
    if (args[0] == "move") return SendInput(kMsgMouseMove, kMkLButton, p.Param());
    if (args[0] == "up") return SendInput(kMsgLButtonUp, 0, p.Param());
    return "pen needs down, move or up";
  });
  RegisterScriptCommand("tap", "tap X Y [HOLD_MS]", [](const std::vector<std::string>& args) -> std::string {
    Point p;
    if (std::string error = ParsePoint(args[0], args[1], &p); !error.empty()) return error;
    uint32_t hold = kDefaultTapHoldMs;
    if (args.size() == 3) {
      if (std::string error = ParseMs(args[2], &hold); !error.empty()) return error;
    }
    if (std::string error = SendInput(kMsgLButtonDown, kMkLButton, p.Param()); !error.empty()) return error;
    At(hold, [p] { SendInput(kMsgLButtonUp, 0, p.Param()); });
    DelayNextScriptCommand(hold);
    return "";
  });
  RegisterScriptCommand("drag", "drag X1 Y1 X2 Y2 MS", [](const std::vector<std::string>& args) -> std::string {
    Point from, to;
    uint32_t ms;
    if (std::string error = ParsePoint(args[0], args[1], &from); !error.empty()) return error;
    if (std::string error = ParsePoint(args[2], args[3], &to); !error.empty()) return error;
    if (std::string error = ParseMs(args[4], &ms); !error.empty()) return error;
    if (std::string error = SendInput(kMsgLButtonDown, kMkLButton, from.Param()); !error.empty()) return error;
    // Moves along the straight line every 10 ms, the last one on the end
    // point, and the pen lifts there.
    const uint32_t moves = std::max<uint32_t>(1, ms / kDragMoveMs);
    for (uint32_t k = 1; k <= moves; k++) {
      const Point at{from.x + int32_t((int64_t(to.x) - from.x) * k / moves),
                     from.y + int32_t((int64_t(to.y) - from.y) * k / moves)};
      At(k == moves ? ms : k * kDragMoveMs, [at] { SendInput(kMsgMouseMove, kMkLButton, at.Param()); });
    }
    At(ms, [to] { SendInput(kMsgLButtonUp, 0, to.Param()); });
    DelayNextScriptCommand(ms);
    return "";
  });
  RegisterScriptCommand("key", "key down|up VK", [](const std::vector<std::string>& args) -> std::string {
    long long vk;
    if (!ParseScriptNumber(args[1], &vk) || vk < 1 || vk > 254) return "VK must be a key code 1 to 254";
    // lParam as the window gives it: a repeat count of 1, and for a release
    // the previous-state and transition bits.
    if (args[0] == "down") return SendInput(kMsgKeyDown, uintptr_t(vk), 1);
    if (args[0] == "up") return SendInput(kMsgKeyUp, uintptr_t(vk), intptr_t(0xC0000001u));
    return "key needs down or up";
  });
}

}  // namespace plat
