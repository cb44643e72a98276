// Script commands: one command a line, run on the UI thread between
// messages by the launcher's --script FILE. Each subsystem registers the
// commands it understands (a screenshot, a pen tap, a device event).
#pragma once

#include <functional>

#include "platform/window/window.h"
#include <string>
#include <vector>

namespace plat {

// Runs one command; returns "" on success, else the error text (the script
// then stops and the program exits with code 2). args excludes the name.
using ScriptHandler = std::function<std::string(const std::vector<std::string>& args)>;

// usage is shown by --help and in errors, e.g. "shot FILE.png".
void RegisterScriptCommand(const std::string& name, const std::string& usage, ScriptHandler handler);

}  // namespace plat

namespace plat {

// The window that `post` and `quit` address (the program's main window).
void SetScriptWindow(Hwnd hwnd);
Hwnd GetScriptWindow();

// Reads and checks a whole script (command names and argument counts)
// before anything runs. Returns "" or the error text with its line.
std::string LoadScript(const std::string& path);
// Runs the loaded script on the calling thread's message loop.
void StartScript();
// "" while no command failed; else the failure (the launcher exits with 2).
std::string ScriptFailure();
// Whether the loaded script holds a command of that name.
bool ScriptHasCommand(const std::string& name);
// Usage lines of every registered command, for --help.
std::string ScriptUsage();

// Parses a number the way scripts write them: decimal, or hex after "0x".
bool ParseScriptNumber(const std::string& text, long long* out);

// Called by a command's handler: the script's next command runs ms after
// this one instead of at once (a command that takes time, such as a tap
// held down). Work the handler schedules for the same moment runs first.
void DelayNextScriptCommand(uint32_t ms);

}  // namespace plat
