// The player driven by a --script: a tap on an album's first song, five
// next commands and the report that the headset is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/orvan_script.h"

namespace {

using test::EnableDebugLog;
using test::LogLines;
using test::RunOrvan;

std::string ReadLog(const test::TempDevice& device) { return test::ReadOrvanLog(device); }

TEST(QueueScript, NextFiveTimesThenTheHeadsetGoes) {
  test::TempDevice device;
  for (int i = 1; i <= 6; ++i) device.Write("card/Album/0" + std::to_string(i) + ".mp3");
  EnableDebugLog();

  std::string script = device.root() + "/script.txt";
  std::ofstream(script) << "play \\Storage Card\\Album\\01.mp3\n"
                        << "cmd 102\ncmd 102\ncmd 102\ncmd 102\ncmd 102\n"
                        << "app 39 0 0\nwait 100\nquit\n";
  ASSERT_EQ(RunOrvan(device, script), 0);

  std::vector<std::string> events;
  for (const std::string& line : LogLines(ReadLog(device)))
    if (line.starts_with("Play:") || line == "paused" || line == "unpaused") events.push_back(line);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "Play:\\Storage Card\\Album\\01.mp3 0", "Play:\\Storage Card\\Album\\02.mp3 0",
                        "Play:\\Storage Card\\Album\\03.mp3 0", "Play:\\Storage Card\\Album\\04.mp3 0",
                        "Play:\\Storage Card\\Album\\05.mp3 0", "Play:\\Storage Card\\Album\\06.mp3 0", "paused"}))
      << ReadLog(device);
}

// Songs of the scripted engine last 10 s: in 25 s of the virtual clock the
// album moves on twice where the OS version recognises the end of a song.
TEST(QueueScript, SongsEndByTheOsVersionsRule) {
  for (auto [os, songs] : {std::pair{"5.0", 1}, {"5.1", 3}, {"5.2", 3}}) {
    test::TempDevice device;
    for (int i = 1; i <= 6; ++i) device.Write("card/Album/0" + std::to_string(i) + ".mp3");
    EnableDebugLog();
    std::string script = device.root() + "/script.txt";
    std::ofstream(script) << "play \\Storage Card\\Album\\01.mp3\nwait 25000\nquit\n";
    ASSERT_EQ(RunOrvan(device, script, std::string("--os ") + os), 0) << os;
    int played = 0;
    for (const std::string& line : LogLines(ReadLog(device))) played += line.starts_with("Play:");
    EXPECT_EQ(played, songs) << os;
  }
}

// The last song is stored at exit and handed over again, from where it was
// left, when the reload timer runs at the next start.
TEST(QueueScript, TheLastSongResumesWhereItWasLeft) {
  test::TempDevice device;
  for (int i = 1; i <= 3; ++i) device.Write("card/Album/0" + std::to_string(i) + ".mp3");
  EnableDebugLog();
  std::string script = device.root() + "/script.txt";
  std::ofstream(script) << "play \\Storage Card\\Album\\02.mp3\nwait 4500\nquit\n";
  ASSERT_EQ(RunOrvan(device, script), 0);
  std::ofstream(script) << "wait 100\nquit\n";  // the first show starts the reload itself
  ASSERT_EQ(RunOrvan(device, script), 0);
  std::vector<std::string> played;
  for (const std::string& line : LogLines(ReadLog(device)))
    if (line.starts_with("Play:")) played.push_back(line);
  EXPECT_EQ(played, std::vector<std::string>{"Play:\\Storage Card\\Album\\02.mp3 4"}) << ReadLog(device);
}

// Next on the last song with repeat off stops, and Now Playing slides back
// to the list the song was picked from.
TEST(QueueScript, NextPastTheLastSongSlidesBackToTheList) {
  test::TempDevice device;
  for (int i = 1; i <= 3; ++i) device.Write("card/Album/0" + std::to_string(i) + ".mp3");
  EnableDebugLog();
  std::string script = device.root() + "/script.txt";
  std::ofstream(script) << "play \\Storage Card\\Album\\03.mp3\nwait 500\ncmd 102\nwait 500\nquit\n";
  ASSERT_EQ(RunOrvan(device, script), 0);
  std::vector<std::string> events;
  for (const std::string& line : LogLines(ReadLog(device)))
    if (line.starts_with("Play:") || line.starts_with("PM2Back")) events.push_back(line);
  EXPECT_EQ(events, (std::vector<std::string>{"Play:\\Storage Card\\Album\\03.mp3 0", "PM2Back 4"}))
      << ReadLog(device);
}

TEST(QueueScript, ScriptCommandsCheckTheirArguments) {
  test::TempDevice device;
  for (const char* line : {"cmd x\n", "app 20000 0 0\n", "play \\Storage Card\\none.mp3\n", "cmd\n"}) {
    std::string script = device.root() + "/script.txt";
    std::ofstream(script) << line << "quit\n";
    EXPECT_EQ(RunOrvan(device, script), 2) << line;
  }
}

}  // namespace
