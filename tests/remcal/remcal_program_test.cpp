// remcal as a user runs it, in processes: beside the stand-in media player
// (build/wmplayer), the player and a second remcal, with orvan-windows
// posting the remote's messages.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/run/config.h"
#include "platform/window/window.h"
#include "support/run_program.h"
#include "support/temp_device.h"

using namespace plat;

namespace {

const std::string kBin = ORVAN_BINARY_DIR;

// A file that does not exist yet reads as an empty string, which the polling in Background relies
// on.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A program running in the background: its output and exit code go to files.
class Background {
 public:
  Background(const std::string& folder, const std::string& name, const std::string& command)
      : out_(folder + "/" + name + ".out"), code_(folder + "/" + name + ".code") {
    // The subshell runs in the background, so system returns at once and its 0 only says that the
    // shell started. The exit code is written after the program has ended, and timeout stops a
    // program that hangs, even when its test has already given up.
    std::string line = "(timeout 40 " + command + " > " + out_ + " 2>&1; echo $? > " + code_ + ") &";
    EXPECT_EQ(std::system(line.c_str()), 0);
  }
  std::string Output() const { return ReadFile(out_); }
  // Waits until the output holds text; false after the limit.
  bool WaitFor(const std::string& text, int limitMs = 10000) const {
    // Only the sleeps are counted, so the default limit means 200 looks at the file, and the real
    // wait is a little longer.
    for (int waited = 0; waited < limitMs; waited += 50) {
      if (Output().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The exit code, or -1 when the program has not ended within the limit.
  int Wait(int limitMs = 15000) const {
    for (int waited = 0; waited < limitMs; waited += 50) {
      std::string code = ReadFile(code_);
      // Empty covers both a file not yet created and one the shell has opened but not written. For
      // a finished program the text is like "0" and a newline, and atoi stops at the newline.
      if (!code.empty()) return std::atoi(code.c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  std::string out_, code_;
};

class RemcalProgram : public ::testing::Test {
 protected:
  std::string Script(const std::string& name, const std::string& text) {
    std::string path = device_.root() + "/" + name;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a program reads it.
    std::ofstream(path) << text;
    return path;
  }
  std::string Remcal(const std::string& script) {
    return kBin + "/remcal --headless --device " + device_.deviceHost() + " --script " + script;
  }
  test::ProgramRun Windows(const std::string& args) {
    return test::RunProgram(kBin + "/orvan-windows --device " + device_.deviceHost() + " " + args + " 2>&1");
  }
  test::ProgramRun Get(const std::string& key, const std::string& value) {
    // The single quotes keep the shell from treating the backslashes in the key as escapes.
    return test::RunProgram(kBin + "/orvan-reg --device " + device_.deviceHost() + " get '" + key + "' " + value);
  }
  void WaitForPlayerToEnd(const Background& remcal) {
    EXPECT_TRUE(remcal.WaitFor("wmplayer: closed"));
  }

  test::TempDevice device_;
};

// Already quoted, because the class name has spaces and the arguments pass through a shell.
const char kPlugIn[] = "'HTC WMP Control Plug-in' -";
const char kPlayerKey[] = "HKCU\\Software\\Halvex\\Orvan";

TEST_F(RemcalProgram, CalibratesWithTheStandInPlayer) {
  Background remcal(device_.root(), "remcal", Remcal(Script("calibrate.txt", "cmd 32771\n")));
  // The messages may only be posted once the hook is in place; an earlier 0xC020 would go to the
  // plug-in's own procedure and not be caught.
  ASSERT_TRUE(remcal.WaitFor("remcal: hooked")) << remcal.Output();
  // The player runs minimised beside remcal's dialog.
  std::string list = Windows("list").out;
  EXPECT_NE(list.find("WMP for Mobile Devices\tWindows Media\tvisible minimised"), std::string::npos) << list;
  EXPECT_NE(list.find("Dialog\tCalibrate\tvisible"), std::string::npos) << list;

  // 0xC000 lies just below the range remcal takes, so it must reach the plug-in with its
  // parameters 5 and 6. It goes first, so the output can show that the hook passes messages on
  // before it catches one.
  EXPECT_EQ(Windows(std::string("post ") + kPlugIn + " 0xC000 5 6").code, 0);
  EXPECT_EQ(Windows(std::string("post ") + kPlugIn + " 0xC020").code, 0);
  ASSERT_TRUE(remcal.WaitFor("[Remcal] Calibration done!")) << remcal.Output();
  WaitForPlayerToEnd(remcal);
  // The script has no quit, so remcal runs on until this close message (0x10 is WM_CLOSE) ends it.
  EXPECT_EQ(Windows("post Remcal Remcal 0x10").code, 0);
  EXPECT_EQ(remcal.Wait(), 0);

  std::string out = remcal.Output();
  size_t passed = out.find("wmplayer: plug-in got 0xC000 5 6"), caught = out.find("remcal: remote message 0xC020"),
         closed = out.find("wmplayer: player got 0x0010");
  EXPECT_NE(passed, std::string::npos) << out;
  EXPECT_NE(caught, std::string::npos) << out;
  EXPECT_NE(closed, std::string::npos) << out;
  EXPECT_LT(passed, caught);
  EXPECT_LT(caught, closed);
  // The caught message never reached the plug-in.
  EXPECT_EQ(out.find("plug-in got 0xC020"), std::string::npos) << out;
  // 49184 is 0xC020 in decimal, the message that was caught.
  EXPECT_EQ(Get(kPlayerKey, "HTCRemoteOffset").out, "dword:49184\n");
  EXPECT_EQ(Get(kPlayerKey, "HPconnectRunWMP").out, "dword:1\n");
  EXPECT_EQ(Get("HKCU\\Software\\Microsoft\\MediaPlayer\\Preferences", "BrowseAtStartup").out, "dword:0\n");
}

TEST_F(RemcalProgram, NoPlugInWindowWritesNothing) {
  // The player starts but offers no plug-in window. Nothing can be caught, so this script presses
  // on by itself and ends with quit.
  Background remcal(device_.root(), "remcal",
                    "env ORVAN_WMP_PLUGIN_DELAY=never " +
                        Remcal(Script("calibrate.txt", "cmd 32771\nwait 3000\ndone\nwait 300\nquit\n")));
  EXPECT_EQ(remcal.Wait(), 0);
  WaitForPlayerToEnd(remcal);
  std::string out = remcal.Output();
  EXPECT_NE(out.find("remcal: no \"HTC WMP Control Plug-in\" window to hook"), std::string::npos) << out;
  EXPECT_NE(out.find("wmplayer: player got 0x0010"), std::string::npos) << out;
  EXPECT_EQ(out.find("Calibration done!"), std::string::npos) << out;
  // Exit code 1 from the registry tool means that the value is not there.
  EXPECT_EQ(Get(kPlayerKey, "HTCRemoteOffset").code, 1);
  EXPECT_EQ(Get(kPlayerKey, "HPconnectRunWMP").code, 1);
}

TEST_F(RemcalProgram, ClosesThePlayerAndStaysTheOnlyOne) {
  Background orvan(device_.root(), "orvan",
                   kBin + "/orvan --headless --media scripted --device " + device_.deviceHost());
  bool playerUp = false;
  for (int i = 0; i < 200 && !playerUp; ++i) {
    // In the list the title stands between two tabs, so this matches a window titled exactly Orvan
    // and not a longer title or a class name.
    playerUp = Windows("list").out.find("\tOrvan\t") != std::string::npos;
    if (!playerUp) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(playerUp) << orvan.Output();

  // The long wait keeps the first remcal alive while the second one runs; the close posted at the
  // end normally comes well before its quit.
  Background first(device_.root(), "first", Remcal(Script("first.txt", "wait 20000\nquit\n")));
  // An exit code of 0 shows that the player was asked to close and ended in order.
  EXPECT_EQ(orvan.Wait(), 0) << orvan.Output();
  ASSERT_TRUE(first.WaitFor("remcal: closing the running player")) << first.Output();

  // This process takes the device's front; the second remcal gives it back
  // to the first, so this window loses it.
  GetConfig().deviceDir = device_.deviceHost();
  ResetWindowSystem();
  RegisterWindowClass(u"Front", DefWindowProc);
  Hwnd front = CreateWindow(u"Front", u"front", WS_VISIBLE, 0, 0, 0, 0, Hwnd::None);
  ASSERT_TRUE(SetForegroundWindow(front));
  // Runs to its end before returning, while the first remcal is still up in the background.
  test::ProgramRun second = test::RunProgram(Remcal(Script("second.txt", "quit\n")) + " 2>&1");
  EXPECT_EQ(second.code, 0);
  EXPECT_NE(second.out.find("remcal: already running; asked to the front"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("remcal: window"), std::string::npos) << second.out;
  Msg msg;
  // The loss of the front comes from another process, so messages are pumped while waiting, for
  // 200 rounds of 20 ms or about 4 seconds.
  for (int i = 0; i < 200 && GetForegroundWindow() == front; ++i) {
    while (PeekMessage(&msg, true)) DispatchMessage(msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The front now belongs to a window of another process, which reads as None here.
  EXPECT_EQ(GetForegroundWindow(), Hwnd::None);
  ResetWindowSystem();

  EXPECT_EQ(Windows("post Remcal Remcal 0x10").code, 0);
  EXPECT_EQ(first.Wait(), 0);
}

}  // namespace
