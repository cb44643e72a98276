/*
 * Runs the player program as a child process without sound output and checks its exit code and the
 * order of the command ids it prints. Each test gets a fresh device with a short silent wave file,
 * and the expected ids differ with the OS version asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/audio_bytes.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

using namespace audio_bytes;

// The variable applies to this one command; error output is merged in so that a failed check shows
// it.
test::ProgramRun OrvanPlay(const std::string& args) {
  return test::RunProgram("ORVAN_AUDIO=none " + std::string(ORVAN_BINARY_DIR) + "/orvan-play " + args + " 2>&1");
}

// The command ids printed ("   0.026  command   3 playing"), in order.
std::string Commands(const std::string& out) {
  std::string ids;
  const std::string word = "  command ";
  for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + 1)) {
    // Ids are padded on the left, so the spaces are skipped first: "  command   3 playing" yields
    // "3 ".
    size_t digits = out.find_first_not_of(' ', at + word.size());
    size_t end = out.find_first_not_of("0123456789", digits);
    ids += out.substr(digits, end - digits) + " ";
  }
  return ids;
}

class OrvanPlayTool : public ::testing::Test {
 protected:
  void SetUp() override {
    Bytes wave = Riff({Chunk("fmt ", WaveFormatBody(1, 1, 8000, 16)), Chunk("data", Bytes(16000, 0))  /* 1 s: shorter than the early-stop window */});
    device_.Write("one.wav", std::string(wave.begin(), wave.end()));
    song_ = "'" + device_.root() + "/one.wav'";
  }
  test::TempDevice device_;
  std::string song_;
};

TEST_F(OrvanPlayTool, PlaysFilesInTurnAndPrintsTheCommandsOfTheOsVersion) {
  test::ProgramRun newer = OrvanPlay(song_ + " " + song_);
  EXPECT_EQ(newer.code, 0) << newer.out;
  // Every id is followed by a space, the last one too.
  EXPECT_EQ(Commands(newer.out), "9 6 3 8 1 204 9 6 3 201 8 1 204 ") << newer.out;
  test::ProgramRun older = OrvanPlay("--os 5.1 " + song_);
  EXPECT_EQ(older.code, 0) << older.out;
  EXPECT_EQ(Commands(older.out), "1 204 3 3 201 1 204 ") << older.out;
}

TEST_F(OrvanPlayTool, WrongUseIsRefused) {
  EXPECT_EQ(OrvanPlay("").code, 2);
  // An OS version the program does not accept is refused even with a valid file.
  EXPECT_EQ(OrvanPlay("--os 6.0 " + song_).code, 2);
}

}  // namespace
