/*
 * Checks a text script whole, then plays it one command at a time from the message loop.
 * LoadScript tests each line against the command table and fills g_lines; StartScript schedules
 * RunNext, which runs one line and schedules itself again until Finish or Fail ends the run.
 * Commands must be registered before loading, since an unknown name rejects the script. g_mutex
 * guards the command table.
 */
#include "platform/run/script.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/system/clock.h"

namespace plat {
namespace {

struct Command {
  std::string usage;
  ScriptHandler handler;
  size_t minArgs = 0;
  size_t maxArgs = 0;  // SIZE_MAX: any number
};

struct Line {
  int number;
  std::string name;
  std::vector<std::string> args;
};

std::mutex g_mutex;
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> commands;
  return commands;
}
std::vector<Line> g_lines;
std::string g_path;
size_t g_next = 0;
bool g_running = false;
std::string g_failure;
uint32_t g_delay = 0;  // set by the running command's handler
// Read by the launcher's signal thread too.
std::atomic<Hwnd> g_window{Hwnd::None};

// "shot FILE.png" takes one argument, "[X]" is optional, "..." any number.
void CountArguments(Command& c) {
  // For "post MSG WPARAM LPARAM" both counts become 3, while "[X]" raises only the maximum. Once
  // "..." has set SIZE_MAX the maximum is left alone, as one more increment would wrap it to 0.
  std::istringstream words(c.usage);
  std::string word;
  words >> word;  // the name
  while (words >> word) {
    if (word == "...") {
      c.maxArgs = SIZE_MAX;
    } else if (word.front() == '[') {
      if (c.maxArgs != SIZE_MAX) ++c.maxArgs;
    } else {
      ++c.minArgs;
      if (c.maxArgs != SIZE_MAX) ++c.maxArgs;
    }
  }
}

void Fail(const Line& line, const std::string& error) {
  g_failure = g_path + ":" + std::to_string(line.number) + ": " + line.name + ": " + error;
  std::fprintf(stderr, "orvan: script %s\n", g_failure.c_str());
  g_running = false;
  if (Hwnd window = g_window; window != Hwnd::None) PostMessage(window, WM_CLOSE, 0, 0);
}

// After its last command a script hands the program back to real time:
// a virtual clock with nothing left to wait for would only race ahead.
void Finish() {
  g_running = false;
  UseVirtualClock(false);
}

void RunNext();

void Continue(uint64_t at) { ScheduleOnThisThread(at, RunNext); }

void RunNext() {
  while (g_running && g_next < g_lines.size()) {
    Line line = g_lines[g_next++];
    Command command;
    {
      // The entry is copied so the handler runs unlocked: it may call ScriptHasCommand, which
      // takes this non-recursive mutex itself.
      std::lock_guard lock(g_mutex);
      command = Commands()[line.name];
    }
    // The waiting is done here; the registered handler only makes the name and usage known.
    // LoadScript has already checked the number.
    if (line.name == "wait") {
      long long ms = 0;
      ParseScriptNumber(line.args[0], &ms);
      Continue(NowMs() + uint64_t(ms));
      return;
    }
    // Cleared first, so an earlier command's delay doesn't carry over.
    g_delay = 0;
    // Taken before the handler so the delay counts from the command's start: 1000 plus 300 gives
    // 1300 even if the handler took 40 ms.
    const uint64_t start = NowMs();
    std::string error = command.handler(line.args);
    if (!error.empty()) {
      Fail(line, error);
      return;
    }
    // Let the messages the command caused be handled before the next one.
    Continue(g_delay ? start + g_delay : NowMs());
    return;
  }
  Finish();
}

// Call with g_mutex held. It runs before another entry is added, so a later registration under the
// same name replaces the built-in.
void RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& commands = Commands();
  auto add = [&](const std::string& name, const std::string& usage, ScriptHandler handler) {
    Command c{usage, std::move(handler)};
    CountArguments(c);
    commands[name] = std::move(c);
  };
  add("wait", "wait MS", [](const std::vector<std::string>&) { return std::string(); });
  add("post", "post MSG WPARAM LPARAM", [](const std::vector<std::string>& a) -> std::string {
    long long m, w, l;
    if (!ParseScriptNumber(a[0], &m) || !ParseScriptNumber(a[1], &w) || !ParseScriptNumber(a[2], &l))
      return "expects three numbers";
    if (!PostMessage(g_window, uint32_t(m), WParam(w), LParam(l))) return "no main window";
    return "";
  });
  add("quit", "quit", [](const std::vector<std::string>&) -> std::string {
    if (!PostMessage(g_window, WM_CLOSE, 0, 0)) return "no main window";
    return "";
  });
}

}  // namespace

void RegisterScriptCommand(const std::string& name, const std::string& usage, ScriptHandler handler) {
  std::lock_guard lock(g_mutex);
  RegisterBuiltins();
  Command c{usage, std::move(handler)};
  CountArguments(c);
  Commands()[name] = std::move(c);
}

void SetScriptWindow(Hwnd hwnd) { g_window = hwnd; }

void DelayNextScriptCommand(uint32_t ms) { g_delay = ms; }
Hwnd GetScriptWindow() { return g_window; }

// Base 0 lets the prefix choose: "0x1F" is 31 and "010" is octal 8. Trailing characters fail the
// length check, so "12ab" returns false although out already holds 12.
bool ParseScriptNumber(const std::string& text, long long* out) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    *out = std::stoll(text, &used, 0);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

// An unreadable file leaves the earlier script in place, and a bad line leaves the lines before it
// loaded; start only after an empty result.
std::string LoadScript(const std::string& path) {
  std::lock_guard lock(g_mutex);
  RegisterBuiltins();
  std::ifstream in(path);
  if (!in) return path + ": cannot read the script";
  g_lines.clear();
  g_path = path;
  g_next = 0;
  g_failure.clear();
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    Line line{number, {}, {}};
    // Skipped lines are still counted, so reported numbers match the file.
    if (!(words >> line.name) || line.name[0] == '#') continue;
    std::string word;
    while (words >> word) line.args.push_back(word);
    auto it = Commands().find(line.name);
    std::string where = path + ":" + std::to_string(number) + ": ";
    if (it == Commands().end()) return where + "unknown command \"" + line.name + "\"";
    const Command& c = it->second;
    if (line.args.size() < c.minArgs || line.args.size() > c.maxArgs) return where + "usage: " + c.usage;
    if (line.name == "wait") {
      long long ms;
      // RunNext relies on this range when it adds the wait to the clock.
      if (!ParseScriptNumber(line.args[0], &ms) || ms < 0 || ms > 0x7FFFFFFF)
        return where + "wait expects milliseconds";
    }
    g_lines.push_back(std::move(line));
  }
  return "";
}

// The first command is scheduled, not run here. An empty script still goes through Finish, which
// leaves virtual time.
void StartScript() {
  g_running = !g_lines.empty();
  if (g_running) Continue(NowMs());
  else Finish();
}

std::string ScriptFailure() { return g_failure; }

bool ScriptHasCommand(const std::string& name) {
  std::lock_guard lock(g_mutex);
  return std::any_of(g_lines.begin(), g_lines.end(), [&](const Line& line) { return line.name == name; });
}

std::string ScriptUsage() {
  std::lock_guard lock(g_mutex);
  RegisterBuiltins();
  std::string out;
  for (const auto& [name, c] : Commands()) out += "  " + c.usage + "\n";
  return out;
}

}  // namespace plat
