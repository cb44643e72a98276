// The title-row loaders of the track lists over an album folder's songs.
#include "orvan/ui/row_lists/title_rows.h"

#include <gtest/gtest.h>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "support/album_files.h"
#include "support/temp_device.h"

using plat::U16;

namespace {

const char16_t kAlbum[] = u"\\Storage Card\\Artist\\Album";

class FolderCaches : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLibraryLists();
    AudioInspector = CreateAudioFileInfo();
  }
  void TearDown() override {
    DestroyAudioFileInfo(AudioInspector);
    AudioInspector = nullptr;
    ClearLibraryLists();
  }
  test::TempDevice device;
};

}  // namespace

TEST_F(FolderCaches, TitleLoadersFillTheRowLists) {
  device.Write("card/Artist/Album/2.mp3", test::TaggedMp3("Two", "", ""));
  device.Write("card/Artist/Album/1.mp3", test::TaggedMp3("One", "", ""));
  const U16 first = U16(kAlbum) + u"\\1.mp3", second = U16(kAlbum) + u"\\2.mp3";

  // Now Playing: the current song's album, AlbumSongs in order.
  PlayList = {{second, 0, 0}};
  CurrentIndex = 0;
  AlbumSongs = {first, second};
  LoadCurrentAlbumTitles();
  ASSERT_EQ(FolderList.size(), 2u);
  EXPECT_EQ(FolderList[0].Text, u"One");
  EXPECT_EQ(FolderList[1].Number, 2);
  EXPECT_EQ(FolderList[1].Value, 1);

  // The album flow lists the folder itself, and loads once per ordinal.
  FolderList.clear();
  FlowTitlesOrdinal = -1;
  LoadAlbumFlowTitles(4, kAlbum);
  EXPECT_EQ(AlbumFlowSongs, (PathList{first, second}));
  ASSERT_EQ(FolderList.size(), 2u);
  EXPECT_EQ(FolderList[1].Text, u"Two");
  FolderList.clear();
  LoadAlbumFlowTitles(4, kAlbum);
  EXPECT_TRUE(FolderList.empty());
  EXPECT_EQ(FlowTitlesOrdinal, 4);
}
