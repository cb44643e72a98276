// The display's script commands.
#include "platform/display/display_shot.h"
#include "platform/script.h"

namespace plat {

void RegisterDisplayScriptCommands() {
  RegisterScriptCommand("shot", "shot FILE.png", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || args[0].empty()) return "shot needs one file name";
    return SaveDisplayShot(args[0]);
  });
}

}  // namespace plat
