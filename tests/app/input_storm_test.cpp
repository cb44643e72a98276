// An input storm: random pen, tap, drag and key commands, with the moves
// between the screens mixed in, at seven screen sizes, from a fixed seed.
// The player takes all of it and ends in order (CI runs this under ASan and
// UBSan, where any report ends the run with an error).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/album_files.h"
#include "support/orvan_script.h"
#include "support/picture_encoder.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

struct ScreenSize {
  int width, height, dpi;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height << " at " << size.dpi << " dpi";
}

constexpr ScreenSize kSizes[] = {{240, 320, 96}, {320, 240, 96}, {240, 240, 96}, {176, 220, 96},
                                 {480, 640, 192}, {640, 480, 192}, {480, 800, 192}};
constexpr int kCommandsPerSize = 50;
// A seed whose storm reaches all eight screens (lists, Now Playing, album
// flow, folder browser, About) across the sizes.
constexpr uint32_t kSeed = 24;

const char* const kSongs[] = {"\\Storage Card\\Band1\\Disc1\\01.mp3", "\\Storage Card\\Band1\\Disc2\\02.mp3",
                              "\\Storage Card\\Band2\\Disc3\\03.mp3"};
// The keys the player handles, and any other.
constexpr int kKeys[] = {0x0D, 0x25, 0x26, 0x27, 0x28, 0x5B, 0x70, 0x71, 0x72, 0x73, 0x75, 0x76, 0xC3};

class Storm {
 public:
  Storm(std::mt19937& random, ScreenSize size) : random_(random), size_(size) {}

  std::string Script() {
    for (int i = 0; i < kCommandsPerSize; ++i) Command();
    out_ << "wait 500\nquit\n";
    return out_.str();
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // A point on the screen as it is turned now; a third of them on the
  // bottom bar's strip.
  std::string Point() {
    const int w = turned_ ? size_.height : size_.width, h = turned_ ? size_.width : size_.height;
    const int y = Pick(0, 2) == 0 ? Pick(h * 4 / 5, h - 1) : Pick(0, h - 1);
    return std::to_string(Pick(0, w - 1)) + " " + std::to_string(y);
  }
  std::string Corner() {
    const int w = turned_ ? size_.height : size_.width, h = turned_ ? size_.width : size_.height;
    return std::to_string(Pick(w * 9 / 10, w - 1)) + " " + std::to_string(Pick(h * 19 / 20, h - 1));
  }
  std::string Middle() {
    const int w = turned_ ? size_.height : size_.width, h = turned_ ? size_.width : size_.height;
    return std::to_string(Pick(w / 4, w * 3 / 4)) + " " + std::to_string(Pick(h / 4, h * 3 / 5));
  }
  void Command() {
    switch (Pick(0, 19)) {
      case 0: case 1: case 2: case 3:
        out_ << "tap " << Point() << " " << Pick(0, 600) << "\n";
        break;
      case 4:
        // The bottom bar's last button (More), whose menu then rises over
        // the strip the other taps favour.
        out_ << "tap " << Corner() << " " << Pick(0, 300) << "\n";
        if (Pick(0, 2) > 0) out_ << "wait 400\ntap " << Middle() << "\n";  // one of its items
        break;
      case 5: case 6: case 7: case 8:
        out_ << "drag " << Point() << " " << Point() << " " << Pick(10, 400) << "\n";
        break;
      case 9: case 10: case 11: {
        out_ << "pen down " << Point() << "\n";
        for (int moves = Pick(0, 4); moves > 0; --moves) out_ << "pen move " << Point() << "\n";
        if (Pick(0, 3) > 0) out_ << "pen up " << Point() << "\n";
        break;
      }
      case 12: case 13: case 14: {
        const int key = Pick(0, 4) == 0 ? Pick(1, 254) : kKeys[Pick(0, int(std::size(kKeys)) - 1)];
        out_ << "key down " << key << "\n";
        if (Pick(0, 4) > 0) out_ << "key up " << key << "\n";
        break;
      }
      case 15: out_ << "page " << Pick(0, 3) << "\n"; break;
      case 16: out_ << "play " << kSongs[Pick(0, 2)] << "\n"; break;
      case 17: {
        const int quarter = Pick(0, 3);
        turned_ = quarter % 2 == 1;
        out_ << "rotate " << 90 * quarter << "\n";
        break;
      }
      default: out_ << "wait " << Pick(0, 600) << "\n"; break;
    }
  }

  std::mt19937& random_;
  ScreenSize size_;
  bool turned_ = false;
  std::ostringstream out_;
};

}  // namespace

class InputStorm : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(InputStorm, EveryScreenTakesRandomInput) {
  const ScreenSize size = GetParam();
  const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
  // Each size its own storm from the one seed; ORVAN_STORM_SEED runs
  // another by hand.
  const char* seed = std::getenv("ORVAN_STORM_SEED");
  std::seed_seq seeds{seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : kSeed, uint32_t(size.width),
                      uint32_t(size.height)};
  std::mt19937 random(seeds);
  test::TempDevice device;
  const auto cover = fixture::EncodeJpeg(fixture::PatternRgba(64, 64, false), 64, 64);
  device.Write("card/Band1/Disc1/01.mp3", test::TaggedMp3("One", "Band1", "Disc1", cover));
  device.Write("card/Band1/Disc1/04.mp3", test::TaggedMp3("Four", "Band1", "Disc1"));
  device.Write("card/Band1/Disc2/02.mp3", test::TaggedMp3("Two", "Band1", "Disc2"));
  device.Write("card/Band2/Disc3/03.mp3", test::TaggedMp3("Three", "Band2", "Disc3"));
  device.Write("card/Band2/list.m3u", "Disc3/03.mp3\r\n../Band1/Disc2/02.mp3\r\n");
  // The skin the build made, as a user installs it.
  std::filesystem::create_directories(device.deviceHost() + "/Program Files/Orvan");
  std::filesystem::copy(std::string(ORVAN_BINARY_DIR) + "/skin/" + (size.dpi >= 192 ? "1" : "0"),
                        device.deviceHost() + "/Program Files/Orvan/gfx", std::filesystem::copy_options::recursive);
  // The album flow and the turns reach their screens too.
  test::SetPlayerByte(u"NoAlbumFlow", 0);
  test::SetPlayerByte(u"IgnoreScreenRotation", 0);
  test::EnableDebugLog();
  const std::string script = device.root() + "/storm.txt";
  std::ofstream(script) << Storm(random, size).Script();
  const test::ProgramRun run = test::RunProgram(
      std::string(ORVAN_BINARY_DIR) + "/orvan --headless --virtual-time --media scripted --screen " + name +
      " --dpi " + std::to_string(size.dpi) + " --device '" + device.deviceHost() + "' --card '" +
      device.cardHost() + "' --script '" + script + "' 2>&1");
  EXPECT_EQ(run.code, 0) << run.out;
  // It ended through the shutdown, whether the script or a tap on Quit
  // closed it.
  const std::string log = test::ReadOrvanLog(device);
  EXPECT_NE(log.find("Closing 10"), std::string::npos) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

INSTANTIATE_TEST_SUITE_P(SevenSizes, InputStorm, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});
