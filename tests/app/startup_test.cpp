// The player program run as a user runs it: headless, with a script.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/run/config.h"
#include "platform/window/window.h"
#include "platform/window/window_remote.h"
#include "support/orvan_script.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

const std::string kOrvan = std::string(ORVAN_BINARY_DIR) + "/orvan";

// Runs the player; what it printed on stderr comes back as the output.
test::ProgramRun Orvan(const std::string& args) {
  return test::RunProgram(kOrvan + " " + args + " 2>&1 >/dev/null");
}

std::string Script(const test::TempDevice& device, const std::string& lines) {
  std::string path = device.root() + "/script.txt";
  std::ofstream(path) << lines;
  return path;
}

std::string LogText(const test::TempDevice& device) {
  std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
  std::string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] ? '?' : bytes[i];
  return bytes.substr(0, 2) == "\xFF\xFE" ? text : "";
}

// The runtime folder where players of this device publish their windows,
// worked out in a child so this process's own folder stays as it is.
std::string RuntimeFolderOf(const test::TempDevice& device) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    plat::GetConfig().deviceDir = device.deviceHost();
    std::string folder = plat::remote::RuntimeFolder();
    _exit(write(fds[1], folder.data(), folder.size()) == ssize_t(folder.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string folder;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, size_t(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return folder;
}

// A socket file nobody listens on any more, as a killed player leaves it.
void LeaveDeadSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ADD_FAILURE() << path;
  close(fd);
}

pid_t StartPlayer(const test::TempDevice& device, const std::string& script) {
  pid_t pid = fork();
  if (pid == 0) {
    execl(kOrvan.c_str(), "orvan", "--headless", "--device", device.deviceHost().c_str(), "--card",
          device.cardHost().c_str(), "--script", script.c_str(), (char*)nullptr);
    _exit(127);
  }
  return pid;
}

}  // namespace

TEST(Startup, HeadlessRunWritesLogAndDefaults) {
  test::TempDevice device;
  std::string args = "--headless --virtual-time --device '" + device.deviceHost() + "' --card '" +
                     device.cardHost() + "' --script '" + Script(device, "wait 2000\nquit\n") + "'";
  test::ProgramRun run = Orvan(args);
  ASSERT_EQ(run.code, 0) << run.out;
  // The first start on the device shows its two notices.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
  std::string log = LogText(device);
  EXPECT_NE(log.find("\tOrvan v0.72 beta by Halvex\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\tWM5.2 sysWidth=240 sysHeight=320 A=0 D=2\r\n"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with(" \tquit\r\n")) << log;
  // Two seconds of the virtual clock passed between the first line and "quit".
  ASSERT_GE(log.size(), 8u);

  // The second start reads the key: no notices.
  run = Orvan(args);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST(Startup, BadCommandLinesAndScriptsExitWithTwo) {
  test::TempDevice device;
  std::string dev = "--headless --virtual-time --device '" + device.deviceHost() + "' ";
  EXPECT_EQ(Orvan(dev + "--bogus").code, 2);
  EXPECT_EQ(Orvan(dev + "--screen 12").code, 2);
  EXPECT_EQ(Orvan(dev + "--os 6.0").code, 2);
  test::ProgramRun run = Orvan(dev + "--script '" + Script(device, "wait 10\nfly away\n") + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.out.find(":2: unknown command \"fly\""), std::string::npos) << run.out;
  EXPECT_EQ(Orvan(dev + "--script '" + Script(device, "wait\n") + "'").code, 2);
  EXPECT_EQ(Orvan(dev + "--script '" + Script(device, "post 1 2\n") + "'").code, 2);
  EXPECT_EQ(Orvan(dev + "--script '" + device.root() + "/missing.txt'").code, 2);
  EXPECT_EQ(Orvan("--version").code, 0);
}

TEST(Startup, ACardThatIsNoFolderIsABadOption) {
  test::TempDevice device;
  device.Write("card/plain.txt");
  std::string dev = "--headless --virtual-time --device '" + device.deviceHost() + "' ";
  for (std::string card : {device.root() + "/missing", device.cardHost() + "/plain.txt"}) {
    test::ProgramRun run = Orvan(dev + "--card '" + card + "'");
    EXPECT_EQ(run.code, 2) << card;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find(card), std::string::npos) << run.out;
  }
}

TEST(Startup, ARegistryThatCannotBeWrittenEndsWithAnError) {
  test::TempDevice device;
  std::string args = "--headless --virtual-time --device '" + device.deviceHost() + "' --card '" +
                     device.cardHost() + "' --script '" + Script(device, "wait 500\nquit\n") + "'";
  ASSERT_EQ(Orvan(args).code, 0);
  // Every write takes the store's lock file first; one that cannot be
  // opened stops them all (a read-only folder does the same for a user).
  std::filesystem::remove(device.deviceHost() + "/Windows/registry.lock");
  std::filesystem::create_directory(device.deviceHost() + "/Windows/registry.lock");
  test::ProgramRun run = Orvan(args);
  EXPECT_EQ(run.code, 1);
  const std::string said = "cannot write the registry ";
  EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(said), run.out.rfind(said)) << run.out;
  std::string log = LogText(device);
  EXPECT_NE(log.find(said), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with(" \tquit\r\n")) << log;
}

TEST(Startup, AKilledPlayerNeverBlocksTheNextStart) {
  test::TempDevice device;
  std::string args = "--headless --virtual-time --device '" + device.deviceHost() + "' --card '" +
                     device.cardHost() + "' --script '" + Script(device, "wait 500\nquit\n") + "'";
  auto ranWhole = [&] {
    std::string log = LogText(device);
    return log.find("WM5.2") != std::string::npos && log.ends_with(" \tquit\r\n");
  };

  // A player killed while it runs, not yet reaped: its pid still exists.
  pid_t killed = StartPlayer(device, Script(device, "wait 60000\nquit\n"));
  ASSERT_GT(killed, 0);
  for (int i = 0; i < 3000 && LogText(device).find("WM5.2") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(LogText(device).find("WM5.2"), std::string::npos);
  kill(killed, SIGKILL);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, killed, &info, WEXITED | WNOWAIT), 0);  // a zombie now
  test::ProgramRun run = Orvan(args);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(ranWhole()) << LogText(device);
  waitpid(killed, nullptr, 0);

  // The entry of a dead player under a pid that another process now has.
  pid_t stranger = fork();
  if (stranger == 0) {
    pause();
    _exit(0);
  }
  const std::string folder = RuntimeFolderOf(device);
  ASSERT_FALSE(folder.empty());
  const std::string entry = folder + "/" + std::to_string(stranger);
  std::ofstream(entry + ".windows") << "1\tOrvan\tOrvan\n";
  LeaveDeadSocket(entry + ".sock");
  run = Orvan(args);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(ranWhole()) << LogText(device);
  EXPECT_FALSE(std::filesystem::exists(entry + ".windows"));
  EXPECT_FALSE(std::filesystem::exists(entry + ".sock"));
  kill(stranger, SIGKILL);
  waitpid(stranger, nullptr, 0);

  // A stale entry whose liveness file is a FIFO or a folder: no process
  // can hold it, so it is no running player.
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    const std::string stale = folder + "/2000000000";
    std::ofstream(stale + ".windows") << "1\tOrvan\tOrvan\n";
    if (std::string(kind) == "fifo") ASSERT_EQ(mkfifo((stale + ".alive").c_str(), 0600), 0);
    else std::filesystem::create_directories(stale + ".alive/inside");
    run = Orvan(args);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(ranWhole()) << LogText(device);
    EXPECT_FALSE(std::filesystem::exists(stale + ".windows"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(stale + ".alive")));
  }
}

TEST(Startup, SecondInstanceEndsAtOnceAndLeavesTheFirstAlone) {
  test::TempDevice device;
  std::string dev = "--headless --device '" + device.deviceHost() + "' --card '" + device.cardHost() + "'";
  // The first instance runs in real time until it is told to stop.
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    std::string script = Script(device, "wait 60000\nquit\n");
    execl(kOrvan.c_str(), "orvan", "--headless", "--device", device.deviceHost().c_str(), "--card",
          device.cardHost().c_str(), "--script", script.c_str(), (char*)nullptr);
    _exit(127);
  }
  // Wait for its window: it is found by others once its start-up is done.
  for (int i = 0; i < 3000 && plat::FindWindow(u"Orvan", u"Orvan") == plat::Hwnd::None; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(plat::FindWindow(u"Orvan", u"Orvan"), plat::Hwnd::None);
  test::ProgramRun second = Orvan(dev);
  EXPECT_EQ(second.code, 0) << second.out;
  // The second one ended while the first still runs, and neither replaced
  // nor wrote into the first's log.
  int status = 0;
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);
  std::string log = LogText(device);
  EXPECT_EQ(log.find("quit"), std::string::npos) << log;
  // Ctrl-C or a kill closes the player in order.
  kill(first, SIGTERM);
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  log = LogText(device);
  EXPECT_EQ(log.find("Orvan v0.72"), log.rfind("Orvan v0.72")) << log;
  EXPECT_TRUE(log.ends_with(" \tquit\r\n")) << log;
}

namespace {

// Waits until the log holds the text; false after the limit.
bool LogShows(const test::TempDevice& device, const std::string& text, int limitMs = 20000) {
  for (int waited = 0; waited < limitMs; waited += 5) {
    if (LogText(device).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The exit code once the process ends within the limit; -1 when it does not
// (it is killed then).
int ExitWithin(pid_t pid, int limitMs) {
  for (int waited = 0; waited <= limitMs; waited += 5) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

pid_t StartPlayerWith(const test::TempDevice& device, const std::string& script,
                      const std::vector<std::string>& options) {
  std::vector<std::string> argv = {kOrvan, "--headless", "--media", "scripted", "--device", device.deviceHost(),
                                   "--card", device.cardHost(), "--script", script};
  argv.insert(argv.end(), options.begin(), options.end());
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(kOrvan.c_str(), args.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

TEST(Startup, APostedCreateIsIgnoredAndThePlayerStillEnds) {
  // Another program (or a script) posts WM_CREATE to the running window:
  // the start-up does not run again, and both ways out still end the run.
  test::TempDevice device;
  const std::string ignored = "\tWM_CREATE on a running player ignored\r\n";
  pid_t player = StartPlayerWith(device, Script(device, "post 1 0 0\nwait 100\nquit\n"), {"--virtual-time"});
  ASSERT_TRUE(LogShows(device, " \tquit\r\n"));
  EXPECT_EQ(ExitWithin(player, 2000), 0);
  std::string log = LogText(device);
  EXPECT_NE(log.find(ignored), std::string::npos) << log;
  EXPECT_EQ(log.find("Orvan v0.72"), log.rfind("Orvan v0.72")) << log;

  std::filesystem::remove(device.deviceHost() + "/Program Files/Orvan/orvan.log");
  player = StartPlayerWith(device, Script(device, "post 1 0 0\nwait 60000\nquit\n"), {});
  ASSERT_TRUE(LogShows(device, ignored));
  kill(player, SIGTERM);
  EXPECT_EQ(ExitWithin(player, 2000), 0);
}

TEST(Startup, VirtualTimeWithAShakeActionQuits) {
  // The shake thread sleeps on the virtual clock between polls; the quit
  // must still reach it.
  test::TempDevice device;
  test::SetPlayerByte(u"ShakeAction", 1);
  pid_t player = StartPlayerWith(device, Script(device, "wait 500\nquit\n"),
                                 {"--virtual-time", "--with", "gsensor,sensors"});
  ASSERT_TRUE(LogShows(device, " \tquit\r\n"));
  EXPECT_EQ(ExitWithin(player, 2000), 0);
  const std::string log = LogText(device);
  EXPECT_NE(log.find("\tInit GSensor 0(0) 1\r\n"), std::string::npos) << log;  // the shake thread ran
  EXPECT_NE(log.find("\tClose GSensor "), std::string::npos) << log;
}

TEST(Startup, ARefusedDisplayModeEndsTheStartWithTheScreensCode) {
  test::TempDevice device;
  const std::string args = "--headless --virtual-time --media scripted --device '" + device.deviceHost() +
                           "' --card '" + device.cardHost() + "' --script '" + Script(device, "wait 100\nquit\n") + "'";
  for (int mode : {0, 1, 2, 3, 4, 127, 254, 255}) {
    SCOPED_TRACE(mode);
    test::SetPlayerByte(u"DisplayMode", uint8_t(mode));
    test::ProgramRun run = Orvan(args);
    const std::string log = LogText(device);
    EXPECT_EQ(run.out.find("completed successfully"), std::string::npos) << run.out;
    if (mode <= 2) {
      EXPECT_EQ(run.code, 0) << run.out;
      EXPECT_TRUE(log.ends_with(" \tquit\r\n")) << log;
    } else {
      EXPECT_EQ(run.code, 1) << run.out;
      EXPECT_NE(run.out.find("The display could not be opened (100)"), std::string::npos) << run.out;
      EXPECT_NE(log.find("\tThe display could not be opened (100)\r\n"), std::string::npos) << log;
    }
  }
}
