// FIFOs where the programs expect files: every program ends promptly with
// its usual result, and a player that was handed one as a song still ends on
// SIGTERM. Nobody ever opens the other end of these FIFOs, so a program that
// opened one for reading would wait for ever.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/temp_device.h"

namespace fs = std::filesystem;

namespace {

const std::string kBin = ORVAN_BINARY_DIR;
const char kProgramFolder[] = "device/Program Files/Orvan/";

// A run that did not end within this time counts as a hang (timeout's 124).
test::ProgramRun RunBounded(const std::string& command) {
  return test::RunProgram("timeout -s KILL 60 " + command + " 2>/dev/null");
}

class SpecialFiles : public ::testing::Test {
 protected:
  void Fifo(const std::string& relative) {
    fs::path path = device.root() + "/" + relative;
    fs::create_directories(path.parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << relative;
  }
  std::string Library(const std::string& command) {
    return kBin + "/orvan-library --device '" + device.deviceHost() + "' --card '" + device.cardHost() + "' " +
           command;
  }
  std::string Player(const std::string& script) {
    std::string path = device.root() + "/script.txt";
    std::ofstream(path) << script;
    return kBin + "/orvan --headless --media scripted --virtual-time --device '" + device.deviceHost() +
           "' --card '" + device.cardHost() + "' --script '" + path + "'";
  }
  std::string LogText() {
    std::string bytes = device.Read(std::string(kProgramFolder) + "orvan.log");
    std::string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] ? '?' : bytes[i];
    return text;
  }
  test::TempDevice device;
};

}  // namespace

TEST_F(SpecialFiles, EveryStoredFileThatIsAFifoReadsAsUnusable) {
  Fifo("device/Windows/registry.dat");
  for (const char* name : {"orvan.plt", "orvan.blt", "orvan.bpt", "lang.ini", "orvan.log"})
    Fifo(std::string(kProgramFolder) + name);
  Fifo("card/Album/orvan1.tag");
  Fifo("card/Album/orvan2.tag");
  Fifo("card/Album/folder.jpg");
  Fifo("card/Lists/pipe.m3u");
  device.Write("card/Album/01.mp3");

  // A store that is not a file is refused, as a damaged one is.
  EXPECT_EQ(RunBounded(kBin + "/orvan-reg --device '" + device.deviceHost() + "' dump").code, 1);
  // List files, caches and playlists that cannot be opened read as missing.
  test::ProgramRun read = RunBounded(Library("read"));
  EXPECT_EQ(read.code, 0);
  EXPECT_EQ(RunBounded(Library("lists")).code, 0);
  test::ProgramRun import = RunBounded(Library("import '\\Storage Card\\Lists\\pipe.m3u'"));
  EXPECT_EQ(import.code, 0);
  EXPECT_EQ(import.out, "");
  test::ProgramRun caches = RunBounded(Library("caches '\\Storage Card\\Album'"));
  EXPECT_EQ(caches.code, 0);
  // The player starts, plays its script and quits.
  EXPECT_EQ(RunBounded(Player("wait 1000\nquit\n")).code, 0);
}

TEST_F(SpecialFiles, ASongThatIsAFifoCannotPlayAndTheNextSignalEndsThePlayer) {
  Fifo("card/Album/01 pipe.mp3");
  ASSERT_EQ(test::RunProgram(kBin + "/orvan-reg --device '" + device.deviceHost() +
                             "' set 'HKCU\\Software\\Halvex\\Orvan' DebugOn hex:01")
                .code,
            0);
  std::string script = device.root() + "/script.txt";
  std::ofstream(script) << "play \\Storage Card\\Album\\01 pipe.mp3\nwait 60000\nquit\n";
  // The real engine, in real time: its pipeline would open the FIFO.
  pid_t player = fork();
  ASSERT_GE(player, 0);
  if (player == 0) {
    setenv("ORVAN_AUDIO", "none", 1);
    execl((kBin + "/orvan").c_str(), "orvan", "--headless", "--device", device.deviceHost().c_str(), "--card",
          device.cardHost().c_str(), "--script", script.c_str(), (char*)nullptr);
    _exit(127);
  }
  bool tapped = false;
  for (int i = 0; i < 3000 && !tapped; ++i) {
    tapped = LogText().find("Play:\\Storage Card\\Album\\01 pipe.mp3") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(tapped) << LogText();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(player, SIGTERM);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 2000 && ended == 0; ++i) {
    ended = waitpid(player, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    kill(player, SIGKILL);
    waitpid(player, &status, 0);
  }
  ASSERT_EQ(ended, player) << "the player did not end on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(LogText().ends_with(" \tquit\r\n")) << LogText();
}
