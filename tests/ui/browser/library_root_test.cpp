// The library's root and the folder browser's rows over a generated card.
#include "orvan/ui/browser/library_root.h"

#include <gtest/gtest.h>

#include "core/library/library_fixture.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "platform/fs/fs.h"

using plat::U16;

namespace {

using test::Texts;
using LibraryScan = test::LibraryTest;

}  // namespace

// The host folders "card" and "device" show up in the browser as "\Storage Card" and "\", so one
// set of files serves both listings below.
TEST_F(LibraryScan, FolderBrowserRows) {
  device.MakeFolder("card/Rock/Live");
  device.MakeFolder("card/Jazz/.hidden");
  // A hidden folder gives no row of its own, and the loose file.mp3 beside it gives none either:
  // the card lists just Jazz and Rock.
  device.MakeFolder("card/.secret");
  device.Write("card/file.mp3");
  device.MakeFolder("device/Windows");

  BrowsePath = u"\\";
  LoadFolderBrowser();
  // Rows come sorted by name, and each text keeps its leading backslash. Number is 1 where the row
  // gets an arrow, 0 where it has no visible sub-folder.
  EXPECT_EQ(Texts(FolderList), (std::vector<U16>{u"\\Program Files", u"\\Storage Card", u"\\Windows"}));
  EXPECT_EQ(FolderList[0].Number, 1);  // holds Orvan
  EXPECT_EQ(FolderList[1].Number, 1);
  EXPECT_EQ(FolderList[2].Number, 1);  // \Windows always has an arrow
  EXPECT_EQ(FolderBrowserTitle(), u"\\ (3)");

  BrowsePath = u"\\Storage Card";
  LoadFolderBrowser();
  EXPECT_EQ(Texts(FolderList), (std::vector<U16>{u"\\Jazz", u"\\Rock"}));
  EXPECT_EQ(FolderList[0].Number, 0);  // only a hidden sub-folder
  EXPECT_EQ(FolderList[1].Number, 1);
  EXPECT_EQ(BrowseRowCount, 2);
  EXPECT_EQ(FolderBrowserTitle(), u"\\Storage Card (2)");
}

TEST_F(LibraryScan, BrowserRowsNeverReplaceTheAlbumFolders) {
  device.Write("card/A/1.mp3");
  device.Write("card/B/2.mp3");
  LibraryRoot = u"\\Storage Card";
  // This scan fills AlbumFolders with A and B. Opening the browser afterwards must load its rows
  // into FolderList alone, or the album pages would lose their folders.
  SearchLibraryOnStart();
  BrowseStart = u"\\";
  OpenFolderBrowser();
  EXPECT_EQ(Settings.ScreenState, 6);
  EXPECT_EQ(BrowsePath, u"\\");
  EXPECT_EQ(Texts(AlbumFolders), (std::vector<U16>{u"\\Storage Card\\A", u"\\Storage Card\\B"}));
  EXPECT_EQ(FolderList.size(), 2u);  // Program Files, Storage Card
}

TEST_F(LibraryScan, SetLibraryKeepsTheQueue) {
  device.Write("card/A/1.mp3");
  device.Write("card/B/2.mp3");
  // The queued song lies outside the new root and was never written to the card, so a queue
  // rebuilt or filtered by the scan would lose it.
  PlayList = {{u"\\Storage Card\\Old\\x.mp3", 1, 7}};
  CurrentIndex = 0;
  BrowsePath = u"\\Storage Card\\B";
  SetLibrary();
  EXPECT_EQ(LibraryRoot, u"\\Storage Card\\B");
  EXPECT_EQ(Settings.ScreenState, 1);
  EXPECT_EQ(LibrarySongs, (PathList{u"\\Storage Card\\B\\2.mp3"}));
  // NoMusic() gives the number of queue entries, here 1. The assert stops the test before
  // PlayList[0] is read from an empty queue.
  ASSERT_EQ(NoMusic(), 1);
  EXPECT_EQ(PlayList[0].Value, 7);
}

TEST_F(LibraryScan, RefreshForgetsCachesAndRescans) {
  device.Write("card/A/1.mp3");
  device.Write("card/A/orvan1.tag");
  device.Write("card/A/orvan3.tag");
  LibraryRoot = u"\\Storage Card";
  SearchLibraryOnStart();
  // Written after the first scan, so B can appear in LibrarySongs only if the refresh scans again.
  device.Write("card/B/2.mp3");
  PlayList = {{u"\\Storage Card\\A\\1.mp3", 1, 1}};
  CurrentIndex = 0;
  RefreshLibrary();
  EXPECT_FALSE(FileExists(u"\\Storage Card\\A\\orvan1.tag"));
  EXPECT_FALSE(FileExists(u"\\Storage Card\\A\\orvan3.tag"));
  // Unlike SetLibrary, a refresh empties the queue, and with it there is no current entry.
  EXPECT_EQ(NoMusic(), 0);
  EXPECT_EQ(CurrentEntry(), nullptr);
  EXPECT_EQ(LibrarySongs, (PathList{u"\\Storage Card\\A\\1.mp3", u"\\Storage Card\\B\\2.mp3"}));

  // A root that went away leaves everything empty.
  LibraryRoot = u"\\Storage Card\\Removed";
  RefreshLibrary();
  EXPECT_EQ(LibrarySongCount(), 0);
  EXPECT_EQ(FolderCount(), 0);
  EXPECT_EQ(PlaylistFileCount(), 0);
}
