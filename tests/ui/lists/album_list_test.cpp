// The album lists' rows: thumbnails and captions from the album folders'
// caches, made by the worker's pass while the rows show their names, on a
// screen tall enough for a ring of ten slots.
#include <gtest/gtest.h>

#include <string>

#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/list_thumbnail_worker.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/screen_drawers.h"
#include "platform/display/display_setup.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "ui/lists/list_fixture.h"

using plat::U16;

namespace {

fixture::Bytes Solid(uint32_t side, uint8_t r, uint8_t g, uint8_t b) {
  fixture::Bytes rgba;
  for (uint32_t i = 0; i < side * side; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  return rgba;
}

// The view pixel's 8-bit red, green and blue (RGB565).
int Red(int x, int y) { return (*orvan::ViewPixel(orvan::MainScreen, x, y) >> 11) << 3; }
int Green(int x, int y) { return ((*orvan::ViewPixel(orvan::MainScreen, x, y) >> 5) & 63) << 2; }

std::string AlbumName(int i) { return "Album " + std::string(1, char('A' + i)); }

class AlbumList : public test::ListScreenTest {
 public:
  void SetUp() override {
    test::ListScreenTest::SetUp();
    OpenScreen(240, 480, 0);
    ProgramFolder = u"\\Program Files\\Orvan";
    SetPictureTempPaths(ProgramFolder);
    // The default thumbnail is green, every embedded cover red.
    device.Write("device/Program Files/Orvan/gfx/pmusic.png", fixture::AsString(fixture::EncodePng(Solid(64, 0, 255, 0), 64, 64)));
    const fixture::Bytes cover = fixture::EncodeJpeg(Solid(48, 255, 0, 0), 48, 48);
    for (int i = 0; i < 12; ++i)
      device.Write("card/" + AlbumName(i) + "/01.mp3", test::TaggedMp3("One", "The Band", "Disc " + std::to_string(i), cover));
    BrowsePath = u"\\Storage Card";
    SetLibrary();
  }
};

}  // namespace

TEST_F(AlbumList, RowsPickUpTheCachesTheWorkerWrites) {
  Settings.ScreenState = 3;
  InitializeAlbumList();
  ASSERT_EQ(ScrollListGetCount(AlbumsList), 13);
  // 384 pixels of list in rows of 46: ten slots.
  ASSERT_EQ(AlbumsList.ringSize, 10);
  ASSERT_EQ(AlbumSlotCount(AlbumListRows), 10);
  // The shuffle row waits for nothing; every album row for its caches.
  EXPECT_TRUE(CopyAlbumSlot(AlbumListRows, 0).folder.empty());
  for (int slot = 1; slot < 10; ++slot)
    EXPECT_EQ(CopyAlbumSlot(AlbumListRows, slot).folder, u"\\Storage Card\\" + plat::FromUtf8(AlbumName(slot - 1)));

  // Row 9, the tenth slot's, before: its name on the default thumbnail.
  const int rowTop = AlbumsList.firstRowY + 9 * 46;
  DrawAlbumsPage();
  EXPECT_GT(Green(10, rowTop + 10), 200);
  EXPECT_LT(Red(10, rowTop + 10), 50);

  BuildFolderCaches(AlbumListRows, nullptr);
  EXPECT_TRUE(plat::FileExists(u"\\Storage Card\\" + plat::FromUtf8(AlbumName(8)) + u"\\orvan3.tag"));
  EXPECT_FALSE(plat::FileExists(u"\\Storage Card\\" + plat::FromUtf8(AlbumName(9)) + u"\\orvan1.tag"));

  // The next frame: the cover's thumbnail and the caption "Disc 8".
  DrawAlbumsPage();
  EXPECT_GT(Red(10, rowTop + 10), 200);
  EXPECT_LT(Green(10, rowTop + 10), 50);
  EXPECT_TRUE(AlbumListRows.CaptionLoaded[9] && AlbumListRows.ThumbnailLoaded[9]);
  EXPECT_TRUE(CopyAlbumSlot(AlbumListRows, 9).folder.empty());

  // Scrolled to the end, the rows that came in wait for the worker.
  AlbumsList.offset = AlbumsList.minOffset;
  DrawAlbumsPage();
  int waiting = 0;
  for (int slot = 0; slot < 10; ++slot) waiting += !CopyAlbumSlot(AlbumListRows, slot).folder.empty();
  EXPECT_EQ(waiting, 3);
}

// An album's tap opens its songs under the album name of its cache, else
// under the row's text; the shuffle row plays the whole library.
TEST_F(AlbumList, AlbumRowsOpenTheirSongs) {
  Settings.ScreenState = 3;
  InitializeAlbumList();
  BuildFolderCaches(AlbumListRows, nullptr);
  AlbumsList.pressedRow = 1;
  int frames = 0;
  plat::SetFrameWatcher([&frames] { ++frames; });
  TapListRow(3, u"Album A");
  plat::SetFrameWatcher({});
  EXPECT_EQ(frames, 8);  // the album's songs slid in
  EXPECT_EQ(SubSongsOpen, 1);
  EXPECT_EQ(ActiveList(3), &SubSongsList);
  EXPECT_EQ(SubSongsList.title, u"Disc 0 (1 song)");

  SubSongsOpen = 0;
  AlbumsList.pressedRow = 12;  // no cache yet
  TapListRow(3, u"Album L");
  EXPECT_EQ(SubSongsList.title, u"Album L (1 song)");
  EXPECT_EQ(SubSongsList.rows.front().text, u"One");
}
