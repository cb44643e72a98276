// The player as a program on the virtual clock: a call pauses the song and
// the music comes back 2.5 s after hanging up; idle on battery the display
// goes dark and comes back with the power manager; turning the phone enters
// and leaves the album flow, by the display or by the G-sensor; a shake
// plays the next song.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "support/orvan_script.h"

namespace {

class PhoneScript : public ::testing::Test {
 protected:
  test::TempDevice device;
  std::string script = device.root() + "/script.txt";

  void SetUp() override {
    for (int i = 1; i <= 3; ++i) device.Write("card/Album/0" + std::to_string(i) + ".mp3");
    test::EnableDebugLog();
  }
  std::vector<std::string> Lines(const std::set<std::string>& texts) { return test::LogLinesAmong(device, texts); }
  int Run(const std::string& lines, const std::string& options = "") {
    std::ofstream(script) << lines;
    return test::RunOrvan(device, script, options);
  }
};

TEST_F(PhoneScript, ACallPausesAndTheMusicResumesAfterIt) {
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\nwait 1000\n"
                "call 7 offering\nwait 500\ncall 7 connected\nwait 3000\ncall 7 disconnected\n"
                "wait 2400\ncmd 0\nwait 200\ncmd 0\nquit\n"),
            0);
  EXPECT_EQ(Lines({"paused", "unpaused", "WM_COMMAND 0", "Connected*"}),
            (std::vector<std::string>{"paused", "Connected 0x7 (0x0, 0x0)", "WM_COMMAND 0", "unpaused",
                                      "WM_COMMAND 0"}))
      << test::ReadOrvanLog(device);
}

TEST_F(PhoneScript, IdleOnBatteryTheDisplayGoesDarkUntilThePowerManagerWakesIt) {
  // OffLCD is 25 s from the first show; the song is playing by then.
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\npower battery 80\nwait 24000\ncmd 0\n"
                "wait 1500\ncmd 0\npower transition 0x12010000\nwait 100\nquit\n"),
            0);
  EXPECT_EQ(Lines({"Off LCD*", "WM_COMMAND 0", "Power State*", "LCD ON"}),
            (std::vector<std::string>{"WM_COMMAND 0", "Off LCD 4", "WM_COMMAND 0", "Power State: 0x12010000 LCD 1",
                                      "LCD ON"}))
      << test::ReadOrvanLog(device);
}

TEST_F(PhoneScript, TurningTheDisplayEntersAndLeavesTheAlbumFlow) {
  // A first run leaves a song to resume, so the next starts in Now Playing.
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\nwait 500\nquit\n"), 0);
  test::SetPlayerByte(u"NoAlbumFlow", 0);
  test::SetPlayerByte(u"IgnoreScreenRotation", 0);
  ASSERT_EQ(Run("wait 500\nrotate 90\nwait 600\nrotate 0\nwait 600\nquit\n"), 0);
  EXPECT_EQ(Lines({"EnterAlbumFlow", "LeaveAlbumFlow", "Init GSensor*"}),
            (std::vector<std::string>{"EnterAlbumFlow", "LeaveAlbumFlow"}))
      << test::ReadOrvanLog(device);
}

TEST_F(PhoneScript, WithTheGSensorTheFirstReportOnlyRecords) {
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\nwait 500\nquit\n"), 0);
  test::SetPlayerByte(u"NoAlbumFlow", 0);
  test::SetPlayerByte(u"IgnoreScreenRotation", 0);
  ASSERT_EQ(Run("wait 500\ngsensor 0x10\nwait 600\ngsensor 0x12\nwait 600\ngsensor 0x10\nwait 600\n"
                "gsensor 0x12\nwait 600\nquit\n",
                "--with gsensor"),
            0);
  EXPECT_EQ(Lines({"EnterAlbumFlow", "LeaveAlbumFlow", "Init GSensor*", "Close GSensor*"}),
            (std::vector<std::string>{"Init GSensor 1(0) 0", "EnterAlbumFlow", "LeaveAlbumFlow",
                                      "Close GSensor 1 0"}))
      << test::ReadOrvanLog(device);
}

// The shake thread polls on its own: the script ends in real time and the
// program runs until the next song has started, then is told to close.
TEST_F(PhoneScript, AShakePlaysTheNextSong) {
  test::SetPlayerByte(u"ShakeAction", 1);
  std::ofstream(script) << "play \\Storage Card\\Album\\01.mp3\nwait 2000\ntilt 60 60\ntilt 0 0\ntilt 60 60\n";
  const std::string pidFile = device.root() + "/pid";
  std::string command = std::string(ORVAN_BINARY_DIR) +
                        "/orvan --headless --virtual-time --media scripted --with gsensor,sensors --device '" +
                        device.deviceHost() + "' --card '" + device.cardHost() + "' --script '" + script +
                        "' >/dev/null 2>&1 & echo $! > '" + pidFile + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  const std::string next = "Play:\\Storage Card\\Album\\02.mp3 0";
  for (int i = 0; i < 200 && Lines({next}).empty(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGTERM);
  for (int i = 0; i < 200 && Lines({"quit"}).empty(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Lines({"Play:*", "Luminance = *", "WM_COMMAND 102", "Init GSensor*"}),
            (std::vector<std::string>{"Init GSensor 0(0) 1", "Play:\\Storage Card\\Album\\01.mp3 0",
                                      "Luminance = 200", "WM_COMMAND 102", next}))
      << test::ReadOrvanLog(device);
}

}  // namespace
