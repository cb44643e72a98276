#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

#include "support/audio_bytes.h"
#include "support/temp_device.h"

namespace {

using namespace audio_bytes;

struct PlayRun {
  int code;
  std::string out;
};

PlayRun OrvanPlay(const std::string& args) {
  std::string command = "ORVAN_AUDIO=none " + std::string(ORVAN_BINARY_DIR) + "/orvan-play " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  PlayRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The command ids printed, in order.
std::string Commands(const std::string& out) {
  std::regex line(R"(command +(\d+))");
  std::string ids;
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) ids += (*it)[1].str() + " ";
  return ids;
}

class OrvanPlayTool : public ::testing::Test {
 protected:
  void SetUp() override {
    Bytes wave = Riff({Chunk("fmt ", WaveFormatBody(1, 1, 8000, 16)), Chunk("data", Bytes(16000, 0))});
    device_.Write("one.wav", std::string(wave.begin(), wave.end()));
    song_ = "'" + device_.root() + "/one.wav'";
  }
  test::TempDevice device_;
  std::string song_;
};

TEST_F(OrvanPlayTool, PlaysFilesInTurnAndPrintsTheCommandsOfTheOsVersion) {
  PlayRun newer = OrvanPlay(song_ + " " + song_);
  EXPECT_EQ(newer.code, 0) << newer.out;
  EXPECT_EQ(Commands(newer.out), "9 6 3 8 1 204 9 6 3 201 8 1 204 ") << newer.out;
  PlayRun older = OrvanPlay("--os 5.1 " + song_);
  EXPECT_EQ(older.code, 0) << older.out;
  EXPECT_EQ(Commands(older.out), "1 204 3 3 201 1 204 ") << older.out;
  EXPECT_NE(older.out.find("the player ignores a stop this early"), std::string::npos);
}

TEST_F(OrvanPlayTool, WrongUseIsRefused) {
  EXPECT_EQ(OrvanPlay("").code, 2);
  EXPECT_EQ(OrvanPlay("--os 6.0 " + song_).code, 2);
}

}  // namespace
