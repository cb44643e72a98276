// The player program run as a user runs it: headless, with a script.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
  // Wait for its log banner: then its window exists.
  for (int i = 0; i < 3000 && LogText(device).find("WM5.2") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
