// The player driven by a --script: a tap on an album's first song, five
// next commands and the report that the headset is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "orvan/core/settings.h"
#include "platform/registry.h"
#include "support/temp_device.h"

namespace {

std::string ReadLog(const test::TempDevice& device) {
  std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
  std::string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] ? '?' : bytes[i];
  return text;
}

// The texts of the log's lines, without their time and memory fields.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = log.substr(start, end - start);
    size_t tab = line.rfind(" \t");
    lines.push_back(tab == std::string::npos ? line : line.substr(tab + 2));
  }
  return lines;
}

void EnableDebugLog() {
  plat::RegKey key;
  ASSERT_EQ(plat::RegCreateKey(plat::HKCU, kPlayerKey, &key), plat::kRegOk);
  uint8_t on = 1;
  ASSERT_EQ(plat::RegSetBinary(key, u"DebugOn", &on, 1), plat::kRegOk);
  plat::RegFlushKey(key);
  plat::RegCloseKey(key);
}

// The program's exit code, headless on the virtual clock with the scripted
// engine; -1 when it did not exit.
int RunOrvan(const test::TempDevice& device, const std::string& script, const std::string& options = "") {
  std::string command = std::string(ORVAN_BINARY_DIR) + "/orvan --headless --virtual-time --media scripted " +
                        options + " --device '" + device.deviceHost() + "' --card '" + device.cardHost() +
                        "' --script '" + script + "' >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
