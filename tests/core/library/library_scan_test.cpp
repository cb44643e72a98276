/*
 * Builds small folder trees on a generated card and checks what the library scan makes of them.
 * SearchLibrary walks the tree from a root, replaces the global album, song and playlist lists and
 * returns the number of songs; an album is a folder that directly holds music. ScanAlbumSongs,
 * ScanFolderSongs and FindFirstMusicFile look at a single folder. The fixture clears the lists
 * around each test because they are global.
 */
#include "orvan/core/library/library_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/library/library_fixture.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/window/cursor.h"

using plat::U16;

namespace {

using test::Texts;
using LibraryScan = test::LibraryTest;

}  // namespace

TEST_F(LibraryScan, AlbumsSongsAndPlaylistsInOrder) {
  // Music/Empty has no songs, so it is no album and its playlist is left out, while the root's
  // x.m3u is listed although the root has no songs either. A folder starting with a dot is skipped
  // with all below it, but the file .h.mp3 is kept.
  for (const char* file : {"Music/x.m3u", "Music/Rock/y.pls", "Music/Rock/b.mp3", "Music/Rock/A.mp3",
                           "Music/Rock/c.MP3", "Music/Jazz/Live/1.mp3", "Music/Jazz/Studio/2.wma",
                           "Music/Jazz/notes.txt", "Music/Jazz/Live/list.m3u", "Music/Empty/only.m3u",
                           "Music/.hidden/h.mp3", "Music/.hidden/below/h2.mp3", "Music/Rock/.h.mp3",
                           "Music/Rock/Live.mp3/inner.mp3"})
    device.Write(std::string("card/") + file);

  EXPECT_EQ(SearchLibrary(u"\\Storage Card\\Music"), 7);
  EXPECT_EQ(Texts(AlbumFolders),
            (std::vector<U16>{u"\\Storage Card\\Music\\Jazz\\Live", u"\\Storage Card\\Music\\Jazz\\Studio",
                              u"\\Storage Card\\Music\\Rock", u"\\Storage Card\\Music\\Rock\\Live.mp3"}));
  // Songs are sorted within their folder, and a folder's own songs come before those of its
  // subfolders: c.MP3 stands before Live.mp3\inner.mp3.
  EXPECT_EQ(LibrarySongs,
            (PathList{u"\\Storage Card\\Music\\Jazz\\Live\\1.mp3", u"\\Storage Card\\Music\\Jazz\\Studio\\2.wma",
                      u"\\Storage Card\\Music\\Rock\\.h.mp3", u"\\Storage Card\\Music\\Rock\\A.mp3",
                      u"\\Storage Card\\Music\\Rock\\b.mp3", u"\\Storage Card\\Music\\Rock\\c.MP3",
                      u"\\Storage Card\\Music\\Rock\\Live.mp3\\inner.mp3"}));
  EXPECT_EQ(PlaylistFiles, (PathList{u"\\Storage Card\\Music\\x.m3u", u"\\Storage Card\\Music\\Jazz\\Live\\list.m3u",
                                     u"\\Storage Card\\Music\\Rock\\y.pls"}));
  EXPECT_EQ(FolderCount(), 4);
}

// A folder named like a music or playlist file is a folder: never a song,
// never a playlist, never a folder's first music file, and always walked.
TEST_F(LibraryScan, FoldersNamedLikeSongsAreFolders) {
  for (const char* file : {"card/A/a.mp3/inner.mp3", "card/A/b.mp3", "card/A/c.m3u/x.txt", "card/A/d.mp3",
                           "card/B/only.flac.mp3/deep/1.mp3"})
    device.Write(file);
  device.MakeFolder("card/C/z.m4a");
  struct Case {
    const char16_t* folder;
    int songs;                // ScanFolderSongs
    const char16_t* first;    // FindFirstMusicFile, empty for none
  } cases[] = {
      {u"\\Storage Card\\A", 2, u"b.mp3"},
      {u"\\Storage Card\\A\\a.mp3", 1, u"inner.mp3"},
      {u"\\Storage Card\\B", 0, u""},
      {u"\\Storage Card\\C", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.folder));
    PathList songs;
    EXPECT_EQ(ScanFolderSongs(c.folder, songs), c.songs);
    U16 first;
    EXPECT_EQ(FindFirstMusicFile(c.folder, &first), *c.first ? 1 : 0);
    EXPECT_EQ(first, c.first);
  }

  EXPECT_EQ(SearchLibrary(u"\\Storage Card"), 4);
  EXPECT_EQ(Texts(AlbumFolders), (std::vector<U16>{u"\\Storage Card\\A", u"\\Storage Card\\A\\a.mp3",
                                                  u"\\Storage Card\\B\\only.flac.mp3\\deep"}));
  // d.mp3 comes before a.mp3\inner.mp3, which a plain sort of the full paths would turn around.
  EXPECT_EQ(LibrarySongs, (PathList{u"\\Storage Card\\A\\b.mp3", u"\\Storage Card\\A\\d.mp3",
                                    u"\\Storage Card\\A\\a.mp3\\inner.mp3",
                                    u"\\Storage Card\\B\\only.flac.mp3\\deep\\1.mp3"}));
  EXPECT_TRUE(PlaylistFiles.empty());
}

TEST_F(LibraryScan, RootAlbumComesFirstAndItsPlaylistsOnce) {
  device.Write("card/root.mp3");
  device.Write("card/root.m3u");
  device.Write("card/A/a.mp3");
  EXPECT_EQ(SearchLibrary(u"\\Storage Card"), 2);
  EXPECT_EQ(Texts(AlbumFolders), (std::vector<U16>{u"\\Storage Card", u"\\Storage Card\\A"}));
  // The root is both the start of the search and an album here, yet its playlist must be listed
  // one time.
  EXPECT_EQ(PlaylistFiles, (PathList{u"\\Storage Card\\root.m3u"}));

  // The device root joins without a doubled backslash.
  LibrarySongs.clear();
  SearchLibrary(u"\\");
  EXPECT_EQ(LibrarySongs, (PathList{u"\\Storage Card\\root.mp3", u"\\Storage Card\\A\\a.mp3"}));
}

TEST_F(LibraryScan, DeepTreesAndOverlongPaths) {
  // 100 levels: the walk keeps its own stack.
  std::string deep = "card";
  U16 deepDevice = u"\\Storage Card";
  for (int i = 0; i < 100; ++i) {
    deep += "/d";
    deepDevice += u"\\d";
  }
  device.Write(deep + "/deep.mp3");
  // A name that fits the host but would pass 259 units on the device.
  std::string longFolder = "card/" + std::string(200, 'L');
  device.Write(longFolder + "/ok.mp3");
  // On the device this path has 14 + 200 + 1 + 64 = 279 units, above the limit of 259, so the song
  // is left out. ok.mp3 in the same folder comes to 221 and is kept.
  device.Write(longFolder + "/" + std::string(60, 's') + ".mp3");

  // The 100 nested folders take two units each, so the deep path has 13 + 200 + 9 = 222 units and
  // fits.
  EXPECT_EQ(SearchLibrary(u"\\Storage Card"), 2);
  EXPECT_EQ(LibrarySongs[0], deepDevice + u"\\deep.mp3");
  EXPECT_EQ(LibrarySongs[1], u"\\Storage Card\\" + U16(200, u'L') + u"\\ok.mp3");
  for (const U16& song : LibrarySongs) EXPECT_LE(song.size(), plat::kMaxPath);
}

TEST_F(LibraryScan, MissingRootGivesAnEmptyLibrary) {
  // Old entries are put in first to show that a search that finds nothing still empties the lists.
  AlbumFolders = {{u"\\old", 0, 0}};
  PlaylistFiles = {u"\\old.m3u"};
  LibraryRoot = u"\\Storage Card\\Gone";
  // The count runs on across tests, so the check compares it with its value before the search. The
  // cursor must be back to the arrow even when the root is missing.
  int waits = plat::WaitCursorCount();
  SearchLibraryOnStart();
  EXPECT_EQ(LibrarySongCount(), 0);
  EXPECT_EQ(FolderCount(), 0);
  EXPECT_EQ(PlaylistFileCount(), 0);
  EXPECT_EQ(plat::WaitCursorCount(), waits + 1);
  EXPECT_EQ(plat::GetCursor(), plat::Cursor::Arrow);
}

TEST_F(LibraryScan, AlbumAndFolderSongs) {
  device.Write("card/F/b.mp3");
  device.Write("card/F/a.MP3");
  device.Write("card/F/c.txt");
  EXPECT_EQ(ScanAlbumSongs(u"\\Storage Card\\F"), 2);
  EXPECT_EQ(AlbumSongs, (PathList{u"\\Storage Card\\F\\a.MP3", u"\\Storage Card\\F\\b.mp3"}));
  // ScanFolderSongs appends to the caller's list and returns how many it added: one kept entry
  // plus 2 makes 3. ScanAlbumSongs fills the global AlbumSongs.
  PathList songs = {u"\\kept"};
  EXPECT_EQ(ScanFolderSongs(u"\\Storage Card\\F", songs), 2);
  EXPECT_EQ(songs.size(), 3u);
  EXPECT_EQ(ScanFolderSongs(u"\\Storage Card\\none", songs), 0);
}

TEST_F(LibraryScan, LinkLoopsAreNeverEntered) {
  device.Write("card/A/1.mp3");
  // The link points back to the card's root, so following it would walk A/loop/A/loop without end.
  // The link to a file cannot loop and counts as a second song, while the album count stays 1.
  std::filesystem::create_directory_symlink(device.cardHost(), device.cardHost() + "/A/loop");
  std::filesystem::create_symlink(device.cardHost() + "/A/1.mp3", device.cardHost() + "/A/alias.mp3");
  EXPECT_EQ(SearchLibrary(u"\\Storage Card"), 2);
  EXPECT_EQ(LibrarySongs, (PathList{u"\\Storage Card\\A\\1.mp3", u"\\Storage Card\\A\\alias.mp3"}));
  EXPECT_EQ(FolderCount(), 1);
}
