/*
 * Parses the command line into the process-wide configuration, brings up the platform in a fixed
 * order, runs the program's main function and then tears down power and components. Options and
 * the card folder are checked before the display starts, and the script is loaded before the
 * device is mounted and its registry seeded. The result is 0 for success, 2 for a wrong option or
 * card folder or a script that cannot be loaded or fails, and 1 for other failures. A detached
 * thread handles termination signals meanwhile.
 */
#include "platform/run/launcher.h"

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/components/components.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_shot.h"
#include "platform/display/display_window.h"
#include "platform/fs/fs.h"
#include "platform/phone/phone_setup.h"
#include "platform/registry/registry.h"
#include "platform/run/config.h"
#include "platform/run/script.h"
#include "platform/system/clock.h"
#include "platform/system/power_host.h"
#include "platform/system/system.h"
#include "platform/window/window.h"
#include "platform/window/window_remote.h"

namespace plat {
namespace {

// An empty XDG_DATA_HOME counts as unset. With only HOME=/home/user the result is
// /home/user/.local/share/orvan/device; with neither variable it is relative to the working
// directory.
std::string DefaultDeviceDir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/orvan/device";
}

// Prints the computed default folder, not config.deviceDir, which an earlier --device may have
// changed.
void Usage(const ProgramInfo& info, FILE* out) {
  std::fprintf(out,
               "%s %s: %s\n"
               "usage: %s [options]\n"
               "  --device DIR      host folder of the device (default %s)\n"
               "  --card DIR        music folder mounted as \\Storage Card\n"
               "  --screen WxH      screen size in pixels (default 240x320)\n"
               "  --dpi N           screen dpi (default 96; 192 doubles the interface)\n"
               "  --os V            OS version 5.0, 5.1 or 5.2 (default 5.2)\n"
               "  --headless        no window and no sound card\n"
               "  --virtual-time    the clock moves only when the program waits, until the\n"
               "                    script has run (then it goes on in real time)\n"
               "  --zoom N          window pixels per screen pixel (default: the largest that keeps\n"
               "                    the window within 80 %% of the desktop's height)\n"
               "  --media ENGINE    gstreamer (default) or scripted (songs play as timelines)\n"
               "  --with LIST       phone services the device has, comma-separated: telephony,\n"
               "                    power, display-power, beep (there by default), gsensor,\n"
               "                    sensors (the HTC G-sensor service and sensor library)\n"
               "  --without LIST    phone services the device lacks\n"
               "  --script FILE     run the commands of FILE, one a line:\n%s"
               "  --help, --version\n"
               "keys in the window:\n%s",
               info.name.c_str(), info.version.c_str(), info.summary.c_str(), info.name.c_str(),
               DefaultDeviceDir().c_str(), ScriptUsage().c_str(), DisplayWindowKeys());
}

bool ParseInt(const std::string& text, int min, int max, int* out) {
  long long v;
  // The range is checked on the wide number before it is narrowed, and *out keeps its old value on
  // failure.
  if (!ParseScriptNumber(text, &v) || v < min || v > max) return false;
  *out = int(v);
  return true;
}

// Set by the launcher's thread and read by the signal thread, hence atomic.
std::atomic<bool> g_programEnded{false};

// Turns Ctrl-C and SIGTERM into an orderly close of the main window; once
// the program's loop has ended nothing would take that close, so a signal
// then ends the process at once.
void WatchSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  // sigwait needs the signals blocked. Blocking them before the thread starts lets it, and threads
  // this one starts later, inherit the mask; otherwise the default action could end the process.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) return;
      // Having no main window yet, or a post that fails, also ends the process here. The exit
      // status follows the shell's habit: 130 for SIGINT, 143 for SIGTERM. _Exit runs no
      // destructors or exit handlers.
      Hwnd main = GetScriptWindow();
      if (g_programEnded || main == Hwnd::None || !PostMessage(main, WM_CLOSE, 0, 0)) std::_Exit(128 + sig);
    }
  }).detach();
}

}  // namespace

int RunLauncher(int argc, char** argv, const ProgramInfo& info, const std::function<int()>& programMain) {
  Config& config = GetConfig();
  config.deviceDir = DefaultDeviceDir();
  // Known before --help prints them and before a script is checked.
  RegisterDisplayScriptCommands();
  RegisterPhoneScriptCommands();
  RegisterComponentScriptCommands();
  std::string script;
  auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "%s: %s (see --help)\n", info.name.c_str(), message.c_str());
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like, even another option, and moves i past it so
    // the loop does not read it again.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help") {
      Usage(info, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("%s %s\n", info.name.c_str(), info.version.c_str());
      return 0;
    } else if (arg == "--device") {
      if (!value(&config.deviceDir) || config.deviceDir.empty()) return fail("--device needs a folder");
    } else if (arg == "--card") {
      if (!value(&config.cardDir) || config.cardDir.empty()) return fail("--card needs a folder");
    } else if (arg == "--screen") {
      // For 480x640 the x is at 3, leaving 480 and 640 to be parsed; each side has to lie from 16
      // to 4096.
      size_t x;
      if (!value(&v) || (x = v.find('x')) == std::string::npos ||
          !ParseInt(v.substr(0, x), 16, 4096, &config.screenWidth) ||
          !ParseInt(v.substr(x + 1), 16, 4096, &config.screenHeight))
        return fail("--screen needs WxH, for example 480x640");
    } else if (arg == "--dpi") {
      if (!value(&v) || !ParseInt(v, 32, 1000, &config.dpi)) return fail("--dpi needs a number from 32 to 1000");
    } else if (arg == "--os") {
      if (!value(&v) || (v != "5.0" && v != "5.1" && v != "5.2")) return fail("--os needs 5.0, 5.1 or 5.2");
      config.osMajor = 5;
      // The text is one of three by now, so the third character is the minor digit: 5.1 gives 1.
      config.osMinor = v[2] - '0';
    } else if (arg == "--zoom") {
      if (!value(&v) || !ParseInt(v, 1, 8, &config.zoom)) return fail("--zoom needs a number from 1 to 8");
    } else if (arg == "--media") {
      if (!value(&config.media) || (config.media != "gstreamer" && config.media != "scripted"))
        return fail("--media needs gstreamer or scripted");
    } else if (arg == "--with" || arg == "--without") {
      if (!value(&v)) return fail(arg + " needs a list of services");
      if (std::string unknown = SetPhoneServices(v, arg == "--with"); !unknown.empty())
        return fail("no phone service called " + unknown);
    } else if (arg == "--headless") {
      config.headless = true;
    } else if (arg == "--virtual-time") {
      config.virtualTime = true;
    } else if (arg == "--script") {
      if (!value(&script)) return fail("--script needs a file");
    } else {
      return fail("unknown option " + arg);
    }
  }

  if (!config.cardDir.empty()) {
    std::string problem = CardFolderProblem(config.cardDir);
    if (!problem.empty()) return fail("--card " + config.cardDir + ": " + problem);
  }

  // The display takes the configured size; with a window it is shown there.
  ResetDisplay();
  // Failing to open a window does not end the run. Setting headless here also steers the later
  // choices of message boxes and host power.
  if (!config.headless) {
    std::string error;
    if (!StartDisplayWindow(&error)) {
      std::fprintf(stderr, "%s: no window (%s); running headless\n", info.name.c_str(), error.c_str());
      config.headless = true;
    }
  }
  ConnectDisplayToWindows();
  // A scripted run answers its message boxes itself; a user at the window
  // answers them there.
  SetMessageBoxBackEnd(!config.headless && script.empty() ? ShowWindowMessageBox : nullptr);
  std::error_code ec;
  // With the error code form a file-system failure is reported and not thrown, and a folder that
  // already exists is no error.
  std::filesystem::create_directories(config.deviceDir, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create the device folder %s: %s\n", info.name.c_str(),
                 config.deviceDir.c_str(), ec.message().c_str());
    return 1;
  }
  if (!script.empty()) {
    // Loaded after the script commands are registered and before mounting, so a bad script stops
    // the run with the registry still unseeded.
    std::string error = LoadScript(script);
    if (!error.empty()) {
      std::fprintf(stderr, "%s: script %s\n", info.name.c_str(), error.c_str());
      return 2;
    }
  }
  if (!MountDefaults()) {
    std::fprintf(stderr, "%s: cannot prepare the device folder %s\n", info.name.c_str(), config.deviceDir.c_str());
    return 1;
  }
  if (int error = SeedDeviceRegistry(); error != kRegOk) {
    if (RegWriteFailed()) return 1;  // already said
    std::fprintf(stderr, "%s: cannot write the registry %s (error %d)\n", info.name.c_str(), RegStorePath().c_str(),
                 error);
    return 1;
  }
  // Where the programs of the device find one another (said on stderr when
  // it cannot be a folder of this user's own).
  if (remote::RuntimeFolder().empty()) return 1;
  ResetPhoneServices();
  // A window run shows the machine's own battery, unless the script or the
  // command line decides the power.
  const bool hostPower = !config.headless && GetPhoneSetup().powerNotifications && !ScriptHasCommand("power");
  if (hostPower) StartHostPower(kHostPowerFolder, kHostPowerPollMs);
  UseVirtualClock(config.virtualTime);
  BindClockToThisThread();
  WatchSignals();
  StartScript();
  int result = programMain();
  // Set before the teardown: a signal from here on ends the process instead of posting to a loop
  // that no longer runs.
  g_programEnded = true;
  if (hostPower) StopHostPower();
  ResetComponents();
  // A failed script outranks the program's own result. Any non-zero result becomes 1, so a program
  // returning 2 is not mistaken for it.
  if (!ScriptFailure().empty()) return 2;
  return result == 0 ? 0 : 1;
}

}  // namespace plat
