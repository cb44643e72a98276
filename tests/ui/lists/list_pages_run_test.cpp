// The list pages in a whole run: the player started headless in real time
// (the thumbnail worker needs it) on a generated library without caches,
// walked through by a script: Songs, Albums with the thumbnails the worker
// wrote, Artists, an artist's albums and an album's songs, Playlists, then
// the last song played and skipped past, which brings Songs back.
//
// With ORVAN_SHOT_DIR set, the pictures of the run are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "orvan/core/state/settings.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/registry/registry.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

struct Album {
  const char* artist;
  const char* title;
  std::vector<const char*> songs;
  uint8_t r, g, b;  // its cover's colour; 0, 0, 0 for none
};

// The entries stand in path order, and the run leans on their content. Anna Calder needs two
// albums so that her row leads to a list of albums, Evening's zero colour makes it the album
// without a cover, and the final song, Frost, ends up in lastSong as the one played.
const Album kAlbums[] = {
    {"Anna Calder", "Harbour Lights", {"Morning Tide", "Salt and Glass", "The Long Pier"}, 40, 90, 150},
    {"Anna Calder", "North Road", {"Milestones", "A Letter Home"}, 170, 110, 50},
    {"Marlow", "Signals", {"Static", "Lighthouse", "Relay", "Quiet Channel"}, 60, 140, 90},
    {"Marlow", "Tides", {"Undertow"}, 180, 60, 60},
    {"Ocean Park", "Blue Hours", {"Slow Drive", "Neon Rain"}, 120, 60, 140},
    {"The Quiet Hours", "Evening", {"First Light", "Dusk"}, 0, 0, 0},
    {"Vera Lind", "Paper Boats", {"Fold", "Float", "Sink"}, 70, 120, 160},
    {"Vera Lind", "Winter Songs", {"Frost"}, 200, 170, 90},
};

// A cover: the colour with a lighter square in the middle.
std::string Cover(const Album& a) {
  constexpr uint32_t side = 120;
  fixture::Bytes rgba;
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) {
      // The square covers pixels 35 to 84 both ways: 50 of the 120, with 35 left on either side.
      const bool inner = x >= 35 && x < 85 && y >= 35 && y < 85;
      // The conditionals yield int, and a braced list refuses to narrow that to bytes without the
      // casts.
      rgba.insert(rgba.end(), {uint8_t(inner ? 230 : a.r), uint8_t(inner ? 225 : a.g), uint8_t(inner ? 210 : a.b), 255});
    }
  return fixture::AsString(fixture::EncodeJpeg(rgba, side, side));
}

std::string ReadLog(const test::TempDevice& device) {
  const std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
  std::string text;
  // The log holds two-byte characters, low byte first. The loop starts behind the first two bytes,
  // keeps each low byte and puts '?' where the high byte is set, so 50 00 gives P. An empty log
  // gives an empty text, and an odd last byte is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] ? '?' : bytes[i];
  return text;
}

void DebugOnInRegistry() {
  plat::RegKey key;
  // A failed assertion returns from this helper alone: the calling test goes on, already marked as
  // failed.
  ASSERT_EQ(plat::RegCreateKey(plat::HKCU, kPlayerKey, &key), plat::kRegOk);
  const uint8_t on = 1;
  plat::RegSetBinary(key, u"DebugOn", &on, 1);
  plat::RegCloseKey(key);
}

struct Size {
  const char* name;
  int width, height, dpi, scale;
};

// GoogleTest finds this function by argument lookup and prints the name; without it a parameter
// would be shown as raw bytes.
void PrintTo(const Size& size, std::ostream* os) { *os << size.name; }

class ListPagesRun : public ::testing::TestWithParam<Size> {};

}  // namespace

TEST_P(ListPagesRun, WalksThePages) {
  const Size size = GetParam();
  test::TempDevice device;
  DebugOnInRegistry();
  std::string lastSong;
  for (const Album& a : kAlbums) {
    const std::string cover = a.r || a.g || a.b ? Cover(a) : "";
    int track = 1;
    for (const char* song : a.songs) {
      // Tracks count from 1 in each album, as in Anna Calder/Harbour Lights/01 Morning Tide.mp3.
      // The fixed 0 makes two digits for up to nine songs.
      const std::string file = std::string(a.artist) + "/" + a.title + "/0" + std::to_string(track++) + " " + song + ".mp3";
      device.Write("card/" + file, test::TaggedMp3(song, a.artist, a.title, {cover.begin(), cover.end()}));
      lastSong = "\\Storage Card\\" + file;
    }
  }
  // The card is written with forward slashes, but the script plays a device path, so the last song
  // becomes \Storage Card\Vera Lind\Winter Songs\01 Frost.mp3.
  for (char& c : lastSong) c = c == '/' ? '\\' : c;
  // Both entries have to match files written above: Milestones is track 1 of North Road,
  // Lighthouse track 2 of Signals.
  device.Write("card/Road Trip.m3u", "Anna Calder/North Road/01 Milestones.mp3\r\nMarlow/Signals/02 Lighthouse.mp3\r\n");
  const std::string skin = std::string(ORVAN_BINARY_DIR) + "/skin/" + std::to_string(size.scale);
  // The skin is optional. Copying a folder that does not exist would throw, so the run then goes
  // on without it.
  if (std::filesystem::exists(skin))
    std::filesystem::copy(skin, device.deviceHost() + "/Program Files/Orvan/gfx", std::filesystem::copy_options::recursive);

  const std::string shots = device.root() + "/shots";
  std::filesystem::create_directories(shots);
  const std::string script = device.root() + "/script.txt";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program starts. Pages are 0 Playlists, 1 Songs, 2 Artists and 3 Albums. Albums
  // waits longest, 3000 ms of real time, because the worker has to write its files meanwhile.
  std::ofstream(script) << "wait 1500\nshot " << shots << "/1-songs.png\n"
                        << "page 3\nwait 3000\nshot " << shots << "/2-albums.png\n"
                        << "page 2\nwait 300\nshot " << shots << "/3-artists.png\n"
                        << "row Anna Calder\nwait 300\nshot " << shots << "/4-artist-albums.png\n"
                        << "row North Road\nwait 300\nshot " << shots << "/5-album-songs.png\n"
                        << "page 0\nwait 300\nshot " << shots << "/6-playlists.png\n"
                        << "page 1\nplay " << lastSong << "\nwait 1000\nshot " << shots << "/7-now-playing.png\n"
                        << "cmd 102\nwait 1500\nshot " << shots << "/8-songs-again.png\nquit\n";
  const test::ProgramRun run = test::RunProgram(
      std::string(ORVAN_BINARY_DIR) + "/orvan --headless --media scripted --screen " + std::to_string(size.width) + "x" +
      std::to_string(size.height) + " --dpi " + std::to_string(size.dpi) + " --device '" + device.deviceHost() +
      "' --card '" + device.cardHost() + "' --script '" + script + "' 2>&1");
  // Everything below reads what the finished program left on disk, so a failed run stops here and
  // shows its output, stderr included.
  ASSERT_EQ(run.code, 0) << run.out;

  const std::string log = ReadLog(device);
  // Each text may stand anywhere in the log; their order is not checked.
  for (const char* line : {"InitializeAlbumList 0 \\Storage Card", "ArtistListAlbum 1 \\Storage Card\\Anna Calder\\Harbour Lights",
                           "UpdateHeaderButtons 3", "PM2Back 4"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // The albums the Albums page showed have the worker's caption and
  // thumbnail; the album without a cover has its caption.
  for (const char* folder : {"Ocean Park/Blue Hours", "Anna Calder/Harbour Lights", "Anna Calder/North Road"}) {
    EXPECT_TRUE(std::filesystem::exists(device.cardHost() + "/" + folder + "/orvan1.tag")) << folder;
    EXPECT_TRUE(std::filesystem::exists(device.cardHost() + "/" + folder + "/orvan3.tag")) << folder;
  }
  EXPECT_TRUE(std::filesystem::exists(device.cardHost() + "/The Quiet Hours/Evening/orvan1.tag"));
  for (const char* shot : {"1-songs", "2-albums", "5-album-songs", "8-songs-again"})
    EXPECT_TRUE(std::filesystem::exists(shots + "/" + shot + ".png")) << shot;

  if (const char* keep = std::getenv("ORVAN_SHOT_DIR")) {
    // A folder for each size keeps the qvga and vga pictures, which share file names, from
    // replacing each other.
    const std::string into = std::string(keep) + "/" + size.name;
    std::filesystem::create_directories(into);
    // Without overwrite_existing a second run into the same folder would throw on the first
    // picture already there.
    std::filesystem::copy(shots, into,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ListPagesRun,
                         ::testing::Values(Size{"qvga", 240, 320, 96, 0}, Size{"vga", 480, 640, 192, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
