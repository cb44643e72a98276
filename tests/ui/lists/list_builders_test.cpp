// The list pages' rows, keys, texts, token rows and titles on generated
// libraries, at the storage card and at the device's root "\".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/lists/list_screens.h"
#include "ui/lists/list_fixture.h"

using plat::U16;

namespace {

// One line per row, "key | text", under the list's title.
std::string Dump(const ScrollList& list) {
  std::string out = "[" + plat::ToUtf8(list.title) + "]\n";
  for (const ScrollListEntry& row : list.rows) out += plat::ToUtf8(row.key) + " | " + plat::ToUtf8(row.text) + "\n";
  return out;
}

struct LibraryCase {
  const char* name;
  const char* root;        // the library root, a device path
  const char* hostFolder;  // where the root is on the host, below the test's folder
  std::vector<const char*> files;
  const char* artist;     // opened on the Artists page
  std::string expected;   // the lists, {R} standing for the root's key prefix
};

void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }

// The root's prefix in keys: "\Storage Card\" or "\".
std::string Expand(std::string text, const std::string& root) {
  const std::string prefix = root == "\\" ? "\\" : root + "\\";
  for (size_t at; (at = text.find("{R}")) != std::string::npos;) text.replace(at, 3, prefix);
  return text;
}

const LibraryCase kCases[] = {
    {"CardWithSongsInTheRoot",
     "\\Storage Card",
     "card",
     {"Intro.mp3", "mix.m3u", "Abba/Gold/01 Dancing.mp3", "Abba/Gold/02 Waterloo.mp3", "Beatles/Help/01 Help.mp3",
      "Beatles/Revolver/01 Taxman.mp3", "Beatles/Revolver/02 Eleanor.mp3", "beatles/Demo/01 Demo.mp3",
      "Zed/01 Last.mp3"},
     "Beatles",
     // Songs: folder by folder; the root's own songs first. Artists: the
     // root's album skipped, "beatles" apart from "Beatles". Albums: the
     // root's own album without text, sorted first.
     "[\\Storage Card (8 songs)]\n"
     "sshuffle | Shuffle\n"
     "{R}Intro.mp3 | Intro.mp3\n"
     "{R}Abba\\Gold\\01 Dancing.mp3 | 01 Dancing.mp3\n"
     "{R}Abba\\Gold\\02 Waterloo.mp3 | 02 Waterloo.mp3\n"
     "{R}beatles\\Demo\\01 Demo.mp3 | 01 Demo.mp3\n"
     "{R}Beatles\\Help\\01 Help.mp3 | 01 Help.mp3\n"
     "{R}Beatles\\Revolver\\01 Taxman.mp3 | 01 Taxman.mp3\n"
     "{R}Beatles\\Revolver\\02 Eleanor.mp3 | 02 Eleanor.mp3\n"
     "{R}Zed\\01 Last.mp3 | 01 Last.mp3\n"
     "[\\Storage Card (1 playlist)]\n"
     "{R}mix.m3u | mix.m3u\n"
     "[\\Storage Card (4 artists)]\n"
     "{R}Abba | Abba\n"
     "{R}beatles | beatles\n"
     "{R}Beatles | Beatles\n"
     "{R}Zed | Zed\n"
     "[\\Storage Card (6 albums)]\n"
     "ashuffle | Shuffle Albums\n"
     "\\Storage Card | \n"
     "{R}beatles\\Demo | Demo\n"
     "{R}Abba\\Gold | Gold\n"
     "{R}Beatles\\Help | Help\n"
     "{R}Beatles\\Revolver | Revolver\n"
     "{R}Zed | Zed\n"
     "[Beatles (2 albums)]\n"
     "ashuffle | Shuffle Albums\n"
     "allsongs | All Songs\n"
     "{R}Beatles\\Help | Help\n"
     "{R}Beatles\\Revolver | Revolver\n"
     "[Beatles (3 songs)]\n"
     "sshuffle | Shuffle\n"
     "{R}Beatles\\Help\\01 Help.mp3 | 01 Help\n"
     "{R}Beatles\\Revolver\\01 Taxman.mp3 | 01 Taxman\n"
     "{R}Beatles\\Revolver\\02 Eleanor.mp3 | 02 Eleanor\n"},
    {"DeviceRootWithAnArtistFolderFirst",
     "\\",
     "device",
     {"Abba/Zulu/01 One.mp3", "Abba/Zulu/02 Two.mp3", "Help/01 Help.mp3", "Mono/01 Solo.mp3"},
     "Abba",
     // The first album lies two levels down: its text is that path, and it
     // sorts by it. Abba has one album.
     "[\\ (4 songs)]\n"
     "sshuffle | Shuffle\n"
     "{R}Abba\\Zulu\\01 One.mp3 | 01 One.mp3\n"
     "{R}Abba\\Zulu\\02 Two.mp3 | 02 Two.mp3\n"
     "{R}Help\\01 Help.mp3 | 01 Help.mp3\n"
     "{R}Mono\\01 Solo.mp3 | 01 Solo.mp3\n"
     "[\\ (0 playlist)]\n"
     "[\\ (3 artists)]\n"
     "{R}Abba | Abba\n"
     "{R}Help | Help\n"
     "{R}Mono | Mono\n"
     "[\\ (3 albums)]\n"
     "ashuffle | Shuffle Albums\n"
     "{R}Abba\\Zulu | Abba\\Zulu\n"
     "{R}Help | Help\n"
     "{R}Mono | Mono\n"
     "[Abba (1 album)]\n"
     "{R}Abba\\Zulu | Zulu\n"
     "[Zulu (2 songs)]\n"
     "sshuffle | Shuffle\n"
     "{R}Abba\\Zulu\\01 One.mp3 | 01 One\n"
     "{R}Abba\\Zulu\\02 Two.mp3 | 02 Two\n"},
    {"OneSong",
     "\\Storage Card",
     "card",
     {"Solo/Only.mp3"},
     "Solo",
     "[\\Storage Card (1 song)]\n"
     "{R}Solo\\Only.mp3 | Only.mp3\n"
     "[\\Storage Card (0 playlist)]\n"
     "[\\Storage Card (1 artist)]\n"
     "{R}Solo | Solo\n"
     "[\\Storage Card (1 album)]\n"
     "{R}Solo | Solo\n"
     "[Solo (1 album)]\n"
     "{R}Solo | Solo\n"
     "[Solo (1 song)]\n"
     "{R}Solo\\Only.mp3 | Only\n"},
};

class ListTable : public test::ListScreenTest, public ::testing::WithParamInterface<LibraryCase> {};
using ListBuilders = test::ListScreenTest;

}  // namespace

TEST_P(ListTable, RowsKeysTextsAndTitles) {
  const LibraryCase& c = GetParam();
  for (const char* file : c.files) {
    const bool playlist = std::string(file) == "mix.m3u";
    device.Write(std::string(c.hostFolder) + "/" + file,
                 playlist ? "Zed\\01 Last.mp3\r\nAbba/Gold/02 Waterloo.mp3\r\n" : "x");
  }
  BrowsePath = plat::FromUtf8(c.root);
  SetLibrary();

  BuildPlaylistList();
  BuildArtistList();
  InitializeAlbumList();
  ArtistListAlbum(plat::FromUtf8(c.artist));
  if (!SubSongsOpen) ShowArtistSongs(plat::FromUtf8(c.artist));
  const std::string lists =
      Dump(SongsList) + Dump(PlaylistsList) + Dump(ArtistsList) + Dump(AlbumsList) + Dump(ArtistAlbumsList) +
      Dump(SubSongsList);
  EXPECT_EQ(lists, Expand(c.expected, c.root));

  // Every title counts the real rows only, and each row of an album list
  // has its folder among the album folders.
  for (const ScrollListEntry& row : AlbumsList.rows) {
    if (row.key == kAlbumShuffleKey) continue;
    bool found = false;
    for (const ListEntry& folder : AlbumFolders) found = found || folder.Text == row.key;
    EXPECT_TRUE(found) << plat::ToUtf8(row.key);
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ListTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBuilders, APlaylistOpensWithItsEntries) {
  for (const char* file : {"Zed/01 Last.mp3", "Abba/Gold/02 Waterloo.mp3"}) device.Write(std::string("card/") + file);
  device.Write("card/mix.m3u", "#EXTM3U\r\n#EXTINF:10,Last One\r\nZed\\01 Last.mp3\r\nAbba/Gold/02 Waterloo.mp3\r\n");
  BrowsePath = u"\\Storage Card";
  SetLibrary();
  BuildPlaylistList();
  ASSERT_EQ(ScrollListGetCount(PlaylistsList), 1);
  EXPECT_TRUE(PlaylistsList.hasRowArrow);
  OpenPlaylistView(PlaylistsList.rows.front().key);
  EXPECT_EQ(Dump(PlaylistEntriesList),
            "[mix.m3u (2 songs)]\n"
            "sshuffle | Shuffle\n"
            "\\Storage Card\\Zed\\01 Last.mp3 | Last One\n"
            "\\Storage Card\\Abba\\Gold\\02 Waterloo.mp3 | 02 Waterloo.mp3\n");
}

// An artist of one album opens its songs at once; the back button then
// leads to the artists.
TEST_F(ListBuilders, AnArtistOfOneAlbumShowsItsSongs) {
  device.Write("card/Solo/Only/01.mp3");
  device.Write("card/Solo/Only/02.mp3");
  device.Write("card/Band/A/01.mp3");
  device.Write("card/Band/B/01.mp3");
  BrowsePath = u"\\Storage Card";
  SetLibrary();
  NowPlayingAlpha = kNothingLoaded;
  ShowListPage(2);
  EXPECT_EQ(Settings.ScreenState, 2);
  EXPECT_EQ(ActiveList(2), &ArtistsList);
  ArtistListAlbum(u"Solo");
  EXPECT_EQ(SubSongsOpen, 1);
  EXPECT_EQ(ActiveList(2), &SubSongsList);
  EXPECT_EQ(HeaderBar.leftIcon, &ArtistsButtonImage);
  EXPECT_EQ(SubSongsList.title, u"Only (2 songs)");

  ShowListPage(2);  // the bottom button closes the sub-lists
  ArtistListAlbum(u"Band");
  EXPECT_EQ(SubSongsOpen, 0);
  EXPECT_EQ(HeaderBar.leftIcon, &ArtistsButtonImage);
  EXPECT_EQ(HeaderBar.rightIcon, nullptr);
  ShowAlbumSongs(u"\\Storage Card\\Band\\B", u"B");
  UpdateHeaderButtons(2);
  EXPECT_EQ(HeaderBar.leftIcon, &AlbumsButtonImage);
  // Types past the list pages leave the header alone.
  UpdateHeaderButtons(6);
  EXPECT_EQ(HeaderBar.leftIcon, &AlbumsButtonImage);
}

// Without an album table the artist and album lists are empty, with their
// titles; a library change empties them for the next build.
TEST_F(ListBuilders, NoAlbumTableGivesEmptyAlbumLists) {
  LibraryRoot = u"\\Storage Card";
  AssignAF(0);
  BuildArtistList();
  InitializeAlbumList();
  EXPECT_EQ(Dump(ArtistsList), "[\\Storage Card (0 artist)]\n");
  EXPECT_EQ(Dump(AlbumsList), "[\\Storage Card (0 album)]\n");
  EXPECT_TRUE(PickRandomEntry(AlbumsList).empty());
  EXPECT_TRUE(PickRandomEntry().empty());

  device.Write("card/A/1.mp3");
  BrowsePath = LibraryRoot;
  SetLibrary();
  BuildArtistList();
  EXPECT_EQ(ScrollListGetCount(ArtistsList), 1);
  ClearBrowseLists();
  EXPECT_EQ(ScrollListGetCount(ArtistsList), 0);
}

// The playing song is marked in every song list; only the list Now Playing
// returns to scrolls to it.
TEST_F(ListBuilders, SyncListsMarksAndScrollsTheListLeft) {
  for (int i = 0; i < 40; ++i) device.Write("card/A/" + std::to_string(100 + i) + ".mp3");
  BrowsePath = u"\\Storage Card";
  SetLibrary();
  ShowAlbumSongs(u"\\Storage Card\\A", u"A");
  const U16 song = u"\\Storage Card\\A\\130.mp3";
  Settings.PrevScreenState = 1;
  SyncLists(song);
  EXPECT_EQ(SongsList.markedRow, 31);  // after the shuffle row
  EXPECT_EQ(SubSongsList.markedRow, 31);
  // Row 31 stands at the list's bottom; the sub-list stays at its top.
  EXPECT_EQ(31 * SongsList.rowHeight + SongsList.offset + SongsList.firstRowY,
            SongsList.rect.bottom - SongsList.rowHeight);
  EXPECT_EQ(SubSongsList.offset, 0);

  Settings.PrevScreenState = 3;
  SyncLists(u"\\Storage Card\\A\\101.mp3");
  EXPECT_EQ(SubSongsList.markedRow, 2);
  SyncLists(u"");
  EXPECT_EQ(SongsList.markedRow, -1);
  EXPECT_EQ(SubSongsList.markedRow, -1);
}
