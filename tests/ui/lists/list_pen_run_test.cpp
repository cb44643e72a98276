// The list pages and the folder browser under the pen, in whole runs: each
// case sets a page up, then taps it as a finger does (pen messages through
// the main window), and what the tap did is read from the log, the frames
// shown and the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "support/orvan_script.h"
#include "support/run_program.h"
#include "ui/run_fixture.h"

namespace {

namespace fs = std::filesystem;

const char kAda[] = "\\Storage Card\\Ada Lane\\Evening Drive\\";

// A run on a fresh device: Ada Lane's only album of three songs, Bram
// Oates's two albums of one song each, a playlist of two songs, the built
// skin.
class PenRun {
 public:
  PenRun() {
    for (const char* song : {"Dawn", "Dusk", "Night"})
      device.Write(std::string("card/Ada Lane/Evening Drive/") + song + ".mp3",
                   uitest::Song(song, "Ada Lane", "Evening Drive"));
    device.Write("card/Bram Oates/Inner/Inside.mp3", uitest::Song("Inside", "Bram Oates", "Inner"));
    device.Write("card/Bram Oates/Other/Outside.mp3", uitest::Song("Outside", "Bram Oates", "Other"));
    device.Write("card/Road Trip.m3u", "Ada Lane/Evening Drive/Dusk.mp3\r\nBram Oates/Other/Outside.mp3\r\n");
    const std::string skin = std::string(ORVAN_BINARY_DIR) + "/skin/0";
    if (fs::exists(skin)) fs::copy(skin, device.deviceHost() + "/Program Files/Orvan/gfx", fs::copy_options::recursive);
    test::EnableDebugLog();
  }
  // The setup, a marker in the log, the frames from then on, the tap, and
  // time for what it starts; the program's exit code.
  int Run(const std::string& setup, const std::string& action, const std::string& after = "") {
    std::ofstream(device.root() + "/script.txt")
        << "wait 1500\n" << setup << "wait 500\ncmd 0\nframes " << Frames() << "\n" << action << "\nwait 800\n"
        << "frames off\n" << after << "quit\n";
    const test::ProgramRun run = test::RunProgram(
        std::string(ORVAN_BINARY_DIR) + "/orvan --headless --virtual-time --media scripted --device '" +
        device.deviceHost() + "' --card '" + device.cardHost() + "' --script '" + device.root() + "/script.txt' 2>&1");
    said = run.out;
    return run.code;
  }
  std::string said;  // what the last run said on stderr
  std::string Frames() const { return device.root() + "/frames"; }
  // The log's lines after the marker.
  std::vector<std::string> After() const {
    const std::vector<std::string> lines = test::LogLines(test::ReadOrvanLog(device));
    size_t marker = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == "WM_COMMAND 0") marker = i;
    return marker < lines.size() ? std::vector<std::string>(lines.begin() + long(marker) + 1, lines.end())
                                 : std::vector<std::string>{};
  }
  bool Logged(const std::string& start) const {
    for (const std::string& line : After())
      if (line.starts_with(start)) return true;
    return false;
  }
  std::string FirstStarting(const std::string& start) const {
    for (const std::string& line : After())
      if (line.starts_with(start)) return line;
    return "";
  }
  // A slide between two list pages shows the black gap between them: a
  // column black from the list's top to its bottom, away from the edges.
  bool Slid() const {
    if (!fs::exists(Frames())) return false;
    for (const auto& entry : fs::directory_iterator(Frames())) {
      uitest::Picture p;
      if (!p.Load(entry.path().string())) continue;
      for (int x = 8; x < p.width - 8; ++x) {
        bool black = true;
        for (int y = 70; y < 270 && black; y += 4) black = p.At(x, y)[0] + p.At(x, y)[1] + p.At(x, y)[2] == 0;
        if (black) return true;
      }
    }
    return false;
  }
  int Byte(const char16_t* name) const {
    plat::RegKey key;
    uint8_t value = 0xFF;
    uint32_t size = 1;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return -1;
    plat::RegQueryValue(key, name, nullptr, &value, &size);
    plat::RegCloseKey(key);
    return value;
  }
  std::string Text(const char16_t* name) const {
    plat::RegKey key;
    plat::U16 value;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return "";
    plat::RegGetString(key, name, &value);
    plat::RegCloseKey(key);
    return plat::ToUtf8(value);
  }

  test::TempDevice device;
};

// Rows of the 240 x 320 list pages, 28 high from y 56 (row 0 the shuffle
// row where there is one); the bottom bar's buttons; the header's icons.
std::string Row(int row) { return "60 " + std::to_string(56 + 28 * row + 14); }
const char kBack[] = "tap 20 36", kNowPlaying[] = "tap 220 36", kPlaylists[] = "tap 20 300", kSongs[] = "tap 70 300",
           kArtists[] = "tap 117 300", kAlbums[] = "tap 166 300", kMore[] = "tap 216 305";

}  // namespace

// The bottom bar: Playlists with a playlist open slides back to the
// playlist list; elsewhere each button switches pages without a slide.
TEST(ListPen, TheBottomBarsButtons) {
  struct Case {
    const char* name;
    std::string setup;
    const char* tap;
    int page;
    bool slide;
  } cases[] = {{"Playlists, a playlist open", "page 0\nwait 300\nrow Road Trip.m3u\n", kPlaylists, -1, true},
               {"Playlists from Songs", "page 1\n", kPlaylists, 0, false},
               {"Songs from Artists", "page 2\n", kSongs, 1, false},
               {"Artists from Songs", "page 1\n", kArtists, 2, false},
               {"Albums from Songs", "page 1\n", kAlbums, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenRun run;
    // After a slide back the playlist list is shown: its row opens again.
    ASSERT_EQ(run.Run(c.setup, c.tap, c.slide ? "row Road Trip.m3u\n" : ""), 0) << run.said;
    EXPECT_EQ(run.Slid(), c.slide);
    if (c.page >= 0) EXPECT_TRUE(run.Logged("UpdateHeaderButtons " + std::to_string(c.page)));
    if (c.slide) EXPECT_TRUE(run.Logged("PL "));
  }
}

// The header: the back icon leaves an artist's only album for the artist
// list in one step; the Now Playing icon slides Now Playing in.
TEST(ListPen, TheHeadersIcons) {
  {
    PenRun run;
    // Ada Lane's only album opens at once; back is the artist list.
    ASSERT_EQ(run.Run("page 2\nwait 300\nrow Ada Lane\n", kBack, "row Bram Oates\n"), 0)
        << run.said;
    EXPECT_TRUE(run.Slid());
    EXPECT_TRUE(run.Logged("ArtistListAlbum 2 \\Storage Card\\Bram Oates\\Inner"));
  }
  {
    PenRun run;
    ASSERT_EQ(run.Run(std::string("play ") + kAda + "Dawn.mp3\nwait 1000\npage 1\n", kNowPlaying,
                      "shot " + run.device.root() + "/after.png\n"),
              0);
    uitest::Picture after;
    ASSERT_TRUE(after.Load(run.device.root() + "/after.png"));
    EXPECT_TRUE(after.Dark(120, 200)) << "Now Playing's dark ground";
  }
}

// More opens the menu; the minimise corner minimises the window.
TEST(ListPen, MoreAndTheMinimiseCorner) {
  {
    PenRun run;
    ASSERT_EQ(run.Run("page 1\n", kMore, "shot " + run.device.root() + "/after.png\n"), 0);
    uitest::Picture after;
    ASSERT_TRUE(after.Load(run.device.root() + "/after.png"));
    const uint8_t* button = after.At(120, 140);  // Set Library, light grey
    EXPECT_GT(button[0], 150);
    EXPECT_LT(button[0], 250);
  }
  {
    PenRun run;
    ASSERT_EQ(run.Run("page 1\n", "tap 235 5"), 0);
    EXPECT_TRUE(run.Logged("WM_KILLFOCUS"));
  }
}

// Rows: a song row plays the song; an album row slides in its songs; the
// shuffle rows play at random with song or album shuffle; a song of the
// Songs page after a sub-list brings the whole library back as the queue.
TEST(ListPen, TheRows) {
  {
    PenRun run;
    ASSERT_EQ(run.Run("page 1\n", "tap " + Row(1)), 0);
    EXPECT_EQ(run.FirstStarting("Pressed Music"), std::string("Pressed Music ") + kAda + "Dawn.mp3");
    EXPECT_EQ(run.FirstStarting("Play:"), std::string("Play:") + kAda + "Dawn.mp3 0");
  }
  {
    PenRun run;
    ASSERT_EQ(run.Run("page 3\n", "tap 60 122", "row Dawn\nwait 500\n"), 0) << run.said;
    EXPECT_TRUE(run.Slid());
    EXPECT_TRUE(run.Logged(std::string("Play:") + kAda + "Dawn.mp3"));
  }
  struct Shuffle {
    const char* page;
    int mode;
    const char* tap;
  } shuffles[] = {{"page 1\n", 1, "tap 60 70"}, {"page 3\n", 2, "tap 60 76"}};
  for (const Shuffle& c : shuffles) {
    SCOPED_TRACE(c.page);
    PenRun run;
    ASSERT_EQ(run.Run(c.page, c.tap), 0);
    EXPECT_TRUE(run.Logged("Play:\\Storage Card\\"));
    EXPECT_EQ(run.Byte(u"PlayShuffle"), c.mode);
  }
  {
    // Bram Oates's Inner album as the queue (one song); then Dawn from the
    // Songs page, and the next song is the library's next.
    PenRun run;
    ASSERT_EQ(run.Run("page 3\nwait 300\nrow Inner\nrow Inside\nwait 500\npage 1\n", "tap " + Row(1),
                      "cmd 102\nwait 500\n"),
              0)
        << run.said;
    EXPECT_EQ(run.FirstStarting("Pressed Music"), std::string("Pressed Music ") + kAda + "Dawn.mp3");
    std::vector<std::string> plays;
    for (const std::string& line : run.After())
      if (line.starts_with("Play:")) plays.push_back(line);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1], std::string("Play:") + kAda + "Dusk.mp3 0");
  }
}

// The folder browser: a tap in a row's arrow zone opens the folder with a
// slide, unless it holds exactly one folder: then, like a tap on the name,
// the folder becomes the library and the Songs page comes in.
TEST(ListPen, TheFolderBrowsersArrowZone) {
  // More, Set Library, then the arrow of \Storage Card: Ada Lane (one
  // folder) and Bram Oates (two).
  const std::string browse = "tap 216 305\nwait 600\ntap 120 140\nwait 1000\ntap 225 120\nwait 1000\n";
  struct Case {
    const char* name;
    const char* tap;
    const char* library;
  } cases[] = {{"the arrow of two folders", "tap 225 120", nullptr},
               {"the arrow of one folder", "tap 225 92", "\\Storage Card\\Ada Lane"},
               {"the name", "tap 80 120", "\\Storage Card\\Bram Oates"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenRun run;
    ASSERT_EQ(run.Run(browse, c.tap), 0) << run.said;
    EXPECT_TRUE(run.Slid());
    EXPECT_EQ(run.Logged("UpdateHeaderButtons 1"), c.library != nullptr);
    EXPECT_EQ(run.Text(u"LastFolder"), c.library ? c.library : "\\Storage Card");
  }
}
