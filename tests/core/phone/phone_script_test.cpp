// The player as a program on the virtual clock: a call pauses the song and
// the music comes back 2.5 s after hanging up; idle on battery the display
// goes dark and comes back with the power manager; turning the phone enters
// and leaves the album flow, by the display or by the G-sensor; a shake
// plays the next song.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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
// program runs until the song after the shake has started, then is told to
// close. Action 1 skips to the next song, action 2 plays a random one.
TEST_F(PhoneScript, AShakePlaysTheNextOrARandomSong) {
  struct Case {
    uint8_t action;
    const char* command;
  } cases[] = {{1, "WM_COMMAND 102"}, {2, "WM_COMMAND 105"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::filesystem::remove(device.deviceHost() + "/Program Files/Orvan/orvan.log");
    test::SetPlayerByte(u"ShakeAction", c.action);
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
    // Until a song has started after the shake's command.
    auto playedAfterShake = [&] {
      const std::vector<std::string> lines = Lines({"Play:*", c.command});
      const auto shake = std::find(lines.begin(), lines.end(), c.command);
      return shake != lines.end() && shake + 1 != lines.end();
    };
    for (int i = 0; i < 200 && !playedAfterShake(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && Lines({"quit"}).empty(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::vector<std::string> lines = Lines({"Play:*", "Luminance = *", "WM_COMMAND 10*", "Init GSensor*"});
    // The shake, after the song started and the light was read, and the
    // song it played.
    const auto shake = std::find(lines.begin(), lines.end(), c.command);
    ASSERT_NE(shake, lines.end()) << test::ReadOrvanLog(device);
    ASSERT_NE(shake + 1, lines.end()) << test::ReadOrvanLog(device);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 1), std::vector<std::string>{"Init GSensor 0(0) 1"});
    EXPECT_EQ(*(shake - 1), "Luminance = 200");
    EXPECT_EQ(*(shake - 2), "Play:\\Storage Card\\Album\\01.mp3 0");
    EXPECT_TRUE(shake[1].starts_with("Play:\\Storage Card\\Album\\")) << shake[1];
    if (c.action == 1) EXPECT_EQ(shake[1], "Play:\\Storage Card\\Album\\02.mp3 0");
  }
}

}  // namespace
