// The display's script commands.
#include "platform/display/display.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_shot.h"
#include "platform/display/display_window.h"
#include "platform/script.h"

namespace plat {

void RegisterDisplayScriptCommands() {
  RegisterScriptCommand("shot", "shot FILE.png", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || args[0].empty()) return "shot needs one file name";
    return SaveDisplayShot(args[0]);
  });
  RegisterScriptCommand("window-shot", "window-shot FILE.png", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || args[0].empty()) return "window-shot needs one file name";
    return SaveWindowShot(args[0]);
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
}

}  // namespace plat
