// What a person sees, in whole runs at both screen sizes with the built
// skin: long titles on the track list, a long folder name in the browser, a
// 2,000-song list flung to its end, the slide from Now Playing to Songs, held
// menu and About buttons, and the album flow entered and left by turning the
// display (also while the display is dark). Each picture is checked for
// what it must hold.
//
// With ORVAN_SHOT_DIR set, the pictures of the runs are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/orvan_script.h"
#include "support/run_program.h"
#include "ui/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using uitest::LongTitle;
using uitest::Number;
using uitest::Picture;
using uitest::Song;

struct Size {
  const char* name;
  int width, height, dpi, scale;
};
void PrintTo(const Size& size, std::ostream* os) { *os << size.name; }

constexpr int kAlbumSongs = 25, kManySongs = 2000;
const char kAlbumFolder[] = "Ada Lane/Songs for a Long Evening Drive";
const char kLongFolder[] = "A folder whose name is far too long for one row of the browser";

class PictureRun : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    const Size size = GetParam();
    s = size.scale;
    for (int i = 1; i <= kAlbumSongs; ++i)
      device.Write("card/" + std::string(kAlbumFolder) + "/" + Number(i, 2) + ".mp3",
                   Song(LongTitle(i), "Ada Lane", "Songs for a Long Evening Drive"));
    device.Write("card/" + std::string(kLongFolder) + "/Inner/01.mp3", Song("Inside", "Bram Oates", "Inner"));
    device.Write("card/" + std::string(kLongFolder) + "/Other/01.mp3", Song("Outside", "Bram Oates", "Other"));
    const std::string skin = std::string(ORVAN_BINARY_DIR) + "/skin/" + std::to_string(s);
    ASSERT_TRUE(fs::exists(skin)) << "the build draws the skin: " << skin;
    fs::copy(skin, device.deviceHost() + "/Program Files/Orvan/gfx", fs::copy_options::recursive);
    shots = device.root() + "/shots";
    fs::create_directories(shots);
    test::EnableDebugLog();
  }
  void TearDown() override {
    if (const char* keep = std::getenv("ORVAN_SHOT_DIR")) {
      const std::string into = std::string(keep) + "/" + GetParam().name;
      fs::create_directories(into);
      fs::copy(shots, into, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  void AddManySongs() {
    for (int i = 1; i <= kManySongs; ++i)
      device.Write("card/Many/Songs/" + Number(i, 4) + ".mp3", Song("Song " + Number(i, 4), "Many", "Songs"));
  }
  // Design units of the 240 x 320 screen in this run's pixels.
  int U(int n) const { return n << s; }
  std::string P(int x, int y) const { return std::to_string(U(x)) + " " + std::to_string(U(y)); }
  int Run(const std::string& lines, const std::string& options = "") {
    const Size size = GetParam();
    const std::string script = device.root() + "/script.txt";
    std::ofstream(script) << lines;
    return test::RunOrvan(device, script,
                          "--screen " + std::to_string(size.width) + "x" + std::to_string(size.height) + " --dpi " +
                              std::to_string(size.dpi) + " " + options);
  }
  Picture Shot(const std::string& name) {
    Picture picture;
    EXPECT_TRUE(picture.Load(shots + "/" + name)) << name;
    return picture;
  }
  std::vector<Picture> Frames(const std::string& folder) {
    std::vector<std::string> names;
    if (fs::exists(shots + "/" + folder))
      for (const auto& entry : fs::directory_iterator(shots + "/" + folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    std::vector<Picture> frames(names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(frames[i].Load(names[i])) << names[i];
    return frames;
  }
  std::string Path(const std::string& name) const { return shots + "/" + name; }

  test::TempDevice device;
  std::string shots;
  int s = 0;
};

}  // namespace

namespace {

// Pixels of the light row text and of the dark one.
bool Bright(const Picture& p, int x, int y) {
  const uint8_t* c = p.At(x, y);
  return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

// The heights of the runs of picture lines in [y0, y1) that hold a pixel
// passing the test within [x0, x1).
std::vector<int> LineRuns(const Picture& p, int x0, int x1, int y0, int y1, const std::function<bool(int, int)>& test) {
  std::vector<int> runs;
  int run = 0;
  for (int y = y0; y < y1; ++y) {
    bool any = false;
    for (int x = x0; x < x1 && !any; ++x) any = test(x, y);
    if (any) {
      ++run;
    } else if (run) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run) runs.push_back(run);
  return runs;
}

}  // namespace

// Each long title stays on its own row, one line ending in "...": the lines
// of text come in separate bands no taller than a line.
TEST_P(PictureRun, LongTitlesStayOnTheirTrackRows) {
  ASSERT_EQ(Run("wait 1500\nplay \\Storage Card\\Ada Lane\\Songs for a Long Evening Drive\\01.mp3\nwait 1000\n"
                "tap " + P(225, 30) + "\nwait 1000\nshot " + Path("track-list.png") + "\nquit\n"),
            0);
  const Picture p = Shot("track-list.png");
  const std::vector<int> runs =
      LineRuns(p, U(35), U(205), U(56), U(250), [&](int x, int y) { return Bright(p, x, y); });
  EXPECT_GE(runs.size(), 6u);
  for (int height : runs) EXPECT_LT(height, U(18)) << "a title runs onto the next row";
}

// The long name ends in "..." before the arrow zone, on one line.
TEST_P(PictureRun, AFolderNameEndsBeforeTheArrow) {
  ASSERT_EQ(Run("wait 1500\ntap " + P(216, 305) + "\nwait 600\ntap " + P(120, 140) + "\nwait 1000\ntap " +
                P(225, 120) + "\nwait 1000\nshot " + Path("folder-browser.png") + "\nquit\n"),
            0);
  const Picture p = Shot("folder-browser.png");
  const int W = p.width;
  const auto dark = [&](int x, int y) { return p.Dark(x, y); };
  // The first row holds the long name: its text, then nothing dark up to
  // the arrow button.
  EXPECT_GT(p.Count(U(30), W - U(40), U(82), U(102), dark), U(60));
  EXPECT_EQ(p.Count(W - U(40), W - U(38), U(80), U(104), dark), 0);
  for (int height : LineRuns(p, U(30), W - U(40), U(78), U(160), dark)) EXPECT_LT(height, U(18));
}

// Mid-fling the thumb of 2,000 songs can be seen; a fling into the end
// shows the last rows in every frame.
TEST_P(PictureRun, ALongListFlungToItsEnd) {
  AddManySongs();
  std::string lines = "wait 2000\ndrag " + P(120, 270) + " " + P(120, 70) + " 30\nwait 90\nshot " +
                      Path("songs-mid-fling.png") + "\n";
  for (int i = 0; i < 32; ++i) lines += "drag " + P(120, 270) + " " + P(120, 70) + " 30\nwait 1500\n";
  // Back up a little with a slow drag, then fling: the drag stays in the
  // list, the fling's steps cross its end.
  lines += "drag " + P(120, 100) + " " + P(120, 250) + " 800\nwait 500\nframes " + Path("fling-end") + "\ndrag " +
           P(120, 250) + " " + P(120, 150) + " 20\nwait 1500\nframes off\nshot " + Path("songs-end.png") +
           "\nquit\n";
  ASSERT_EQ(Run(lines), 0);
  const Picture mid = Shot("songs-mid-fling.png");
  const int thumb = mid.RowsWith(mid.width - U(4), mid.width - U(2), U(56), U(280), [&](int x, int y) {
    const uint8_t* c = mid.At(x, y);
    return c[2] > c[0] + 30;
  });
  EXPECT_GE(thumb, U(8) - 1);
  const std::vector<Picture> frames = Frames("fling-end");
  ASSERT_GT(frames.size(), 5u);
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_GT(frames[i].Count(U(6), U(200), U(56), U(280), [&](int x, int y) { return frames[i].Dark(x, y); }),
              U(100))
        << "frame " << i + 1 << " shows no rows";
  const Picture end = Shot("songs-end.png");
  EXPECT_GT(end.Count(U(6), U(200), U(56), U(200), [&](int x, int y) { return end.Dark(x, y); }), U(100));
}

// Each step of the slide from Now Playing to Songs shows the status bar and
// the credit line once: as many of their light pixels as the last step.
TEST_P(PictureRun, ASlideShowsTheBarsOnce) {
  ASSERT_EQ(Run("wait 1500\nplay \\Storage Card\\Ada Lane\\Songs for a Long Evening Drive\\01.mp3\nwait 1000\n"
                "frames " + Path("slide") + "\ntap " + P(15, 30) + "\nwait 600\nframes off\nquit\n"),
            0);
  const std::vector<Picture> frames = Frames("slide");
  // The slide's first step is the first frame with the white page at the
  // left edge.
  size_t first = 0;
  while (first < frames.size() && !frames[first].White(1, U(150))) ++first;
  ASSERT_LT(first + 3, frames.size());
  const Picture& third = frames[first + 2];
  const Picture& last = frames.back();
  auto light = [](const Picture& p, int y0, int y1) {
    return p.Count(0, p.width, y0, y1, [&](int x, int y) { return Bright(p, x, y); });
  };
  EXPECT_LE(light(third, 0, U(14)), light(last, 0, U(14)) + U(10)) << "a second clock";
  EXPECT_LE(light(third, third.height - U(12), third.height), light(last, last.height - U(12), last.height) + U(40))
      << "a second credit line";
}

// A held button keeps its caption: dark on the light buttons, light on the
// dark one.
TEST_P(PictureRun, HeldButtonsKeepTheirLabels) {
  ASSERT_EQ(Run("wait 1500\ntap " + P(216, 305) + "\nwait 600\npen down " + P(120, 188) + "\nwait 300\nshot " +
                Path("more-about-held.png") + "\npen move " + P(120, 287) + "\npen up " + P(120, 287) +
                "\nwait 200\npen down " + P(120, 287) + "\nwait 300\nshot " + Path("more-cancel-held.png") +
                "\npen up " + P(120, 287) + "\nwait 600\ntap " + P(216, 305) + "\nwait 600\ntap " + P(120, 188) +
                "\nwait 1000\npen down " + P(180, 69) + "\nwait 300\nshot " + Path("about-cancel-held.png") +
                "\npen up " + P(120, 200) + "\nwait 300\npen down " + P(60, 69) + "\nwait 300\nshot " +
                Path("about-donate-held.png") + "\npen up " + P(120, 200) + "\nquit\n"),
            0);
  struct Case {
    const char* shot;
    int x0, x1, y0, y1;
    bool lightCaption;
  } cases[] = {{"more-about-held.png", 80, 160, 180, 196, false},
               {"more-cancel-held.png", 80, 160, 279, 295, true},
               {"about-cancel-held.png", 150, 210, 62, 77, false},
               {"about-donate-held.png", 30, 90, 62, 77, false}};
  for (const Case& c : cases) {
    const Picture p = Shot(c.shot);
    const int caption = p.Count(U(c.x0), U(c.x1), U(c.y0), U(c.y1), [&](int x, int y) {
      return c.lightCaption ? Bright(p, x, y) : p.Dark(x, y);
    });
    EXPECT_GT(caption, U(40)) << c.shot;
  }
}

// Turning the display in Now Playing enters the album flow and turning it
// back leaves it; a fling there is in the log. While the display is dark
// the turn shows no frame until it comes back.
TEST_P(PictureRun, TurningTheDisplayMovesTheFlow) {
  ASSERT_EQ(Run("play \\Storage Card\\Ada Lane\\Songs for a Long Evening Drive\\01.mp3\nwait 500\nquit\n"), 0);
  test::SetPlayerByte(u"NoAlbumFlow", 0);
  test::SetPlayerByte(u"IgnoreScreenRotation", 0);
  const int W = GetParam().height, H = GetParam().width;  // turned
  const std::string fling = "drag " + std::to_string(W * 3 / 4) + " " + std::to_string(H / 2) + " " +
                            std::to_string(W / 4) + " " + std::to_string(H / 2) + " 60\n";
  ASSERT_EQ(Run("wait 1000\nframes " + Path("enter") + "\nrotate 90\nwait 1200\nframes off\n" + fling +
                "wait 1500\nframes " + Path("leave") + "\nrotate 0\nwait 1200\nframes off\nquit\n"),
            0);
  const std::string log = test::ReadOrvanLog(device);
  EXPECT_NE(log.find("EnterAlbumFlow"), std::string::npos);
  EXPECT_NE(log.find("LeaveAlbumFlow"), std::string::npos);
  EXPECT_NE(log.find("AF CAF="), std::string::npos);
  EXPECT_GE(Frames("enter").size(), 6u);
  EXPECT_GE(Frames("leave").size(), 6u);

  ASSERT_EQ(Run("wait 1000\npower transition 0x00100000\nwait 200\nframes " + Path("dark") +
                "\nrotate 90\nwait 2000\nframes off\npower transition 0x12010000\nframes " + Path("back") +
                "\nwait 600\nframes off\nquit\n"),
            0);
  EXPECT_EQ(Frames("dark").size(), 0u) << "frames presented into the dark panel";
  EXPECT_GT(Frames("back").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureRun,
                         ::testing::Values(Size{"qvga", 240, 320, 96, 0}, Size{"vga", 480, 640, 192, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
