// Script commands: one command a line, run on the UI thread between
// messages by the launcher's --script FILE. Each subsystem registers the
// commands it understands (a screenshot, a pen tap, a device event).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

// Runs one command; returns "" on success, else the error text (the script
// then stops and the program exits with code 2). args excludes the name.
using ScriptHandler = std::function<std::string(const std::vector<std::string>& args)>;

// usage is shown by --help and in errors, e.g. "shot FILE.png".
void RegisterScriptCommand(const std::string& name, const std::string& usage, ScriptHandler handler);

}  // namespace plat
