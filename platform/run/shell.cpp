/*
 * Carries out execute requests in two ways: a web address goes to xdg-open, and a known device
 * path starts a program beside this executable. ShellExecuteEx picks the branch, Spawn starts the
 * child without waiting for it, and Record keeps the outcome in a list guarded by g_mutex, which
 * ShellExecutions copies.
 */
#include "platform/run/shell.h"

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/run/config.h"
#include "platform/system/system.h"

extern char** environ;

namespace plat {
namespace {

std::mutex g_mutex;
std::vector<ShellExecution> g_executions;

struct StandIn {
  const char16_t* devicePath;
  const char* program;
};
constexpr StandIn kStandIns[] = {{u"\\windows\\wmplayer.exe", "wmplayer"}};

// Falls back to the working directory when the link can't be read.
std::string ProgramFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

void Record(U16View file, int show, bool done) {
  std::lock_guard lock(g_mutex);
  g_executions.push_back({U16(file), show, done});
}

// Starts a program with an argument vector; the child is waited for by a
// thread of its own so it never lingers as a zombie. 0 when it did not start.
int Spawn(const std::string& path, const std::vector<std::string>& args, bool searchPath) {
  // The pointers borrow from args, which must stay unchanged through the spawn call; the null
  // entry ends the list.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = searchPath ? posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ)
                      : posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  // The spawn calls return the error number itself, so rc is tested and not errno.
  if (rc != 0) return 0;
  std::thread([pid] {
    int status = 0;
    // A signal may interrupt the wait, so EINTR starts it again; the exit status is dropped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return int(pid);
}

}  // namespace

bool IsWebAddress(U16View address) {
  for (char16_t c : address)
    if (c < 0x20 || c == 0x7F) return false;
  for (U16View scheme : {U16View(u"http://"), U16View(u"https://")})
    if (address.size() > scheme.size() && EqualNoCase(address.substr(0, scheme.size()), scheme)) return true;
  return false;
}

std::string StandInProgram(U16View devicePath) {
  for (const auto& s : kStandIns)
    if (EqualNoCase(devicePath, s.devicePath)) return ProgramFolder() + "/" + s.program;
  return {};
}

bool ShellExecuteEx(ShellExecuteInfo* info) {
  // A null or wrongly sized request fails before anything is logged or recorded.
  if (!info || info->size != 60) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Cleared early, so a failure or a web address leaves 0.
  info->process = 0;
  const Config& config = GetConfig();
  std::string file = ToUtf8(info->file);
  if (IsWebAddress(info->file)) {
    bool done = true;
    // Here done means that xdg-open started, not that the page opened, since its exit status isn't
    // passed back.
    if (!config.headless) done = Spawn("xdg-open", {"xdg-open", file}, true) != 0;
    std::fprintf(stderr, "shell: %s %s\n", done ? (config.headless ? "recorded" : "opened") : "could not open",
                 file.c_str());
    Record(info->file, info->show, done);
    if (!done) SetLastError(ERROR_FILE_NOT_FOUND);
    return done;
  }
  std::string program = StandInProgram(info->file);
  if (program.empty() || access(program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "shell: refused %s (no such program)\n", file.c_str());
    Record(info->file, info->show, false);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  // The stand-ins draw nothing of their own: they run without a window.
  std::vector<std::string> args = {program, "--device", config.deviceDir, "--show", std::to_string(info->show),
                                   "--headless"};
  int pid = Spawn(program, args, false);
  std::fprintf(stderr, "shell: %s %s (pid %d)\n", pid ? "started" : "could not start", file.c_str(), pid);
  Record(info->file, info->show, pid != 0);
  if (!pid) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  // The thread started by Spawn already waits for this id, so the caller must not collect it with
  // waitpid.
  if (info->mask & SEE_MASK_NOCLOSEPROCESS) info->process = pid;
  return true;
}

std::vector<ShellExecution> ShellExecutions() {
  std::lock_guard lock(g_mutex);
  return g_executions;
}

}  // namespace plat
