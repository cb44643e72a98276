// Building the page lists and the sub-lists from the library and the album
// table.
#include <utility>
#include <vector>

#include "orvan/core/caches/list_thumbnail_worker.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/library/playlist_import.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/input/screen_table.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/row_lists/title_rows.h"
#include "orvan/ui/skin/interface_texts.h"
#include "platform/text/format.h"

using plat::U16;
using plat::U16View;

U16 SelectedArtist;

namespace {

// The three looks of the lists.
enum class ListLook { Songs, PlaylistEntries, SubSongs, Names, Albums };

// The three bytes of each colour are equal, so the order of red and blue does not matter.
constexpr uint32_t kDarkText = 0x0A0A0A, kWhite = 0xFFFFFF, kGreyText = 0x505050;

// Init, fonts, scrollbar and rectangle of a list, from its look.
void SetUpList(ScrollList& list, ListLook look) {
  const int s = ScreenScaleShift;
  const int32_t sb = StatusBarHeight;
  // These defaults are the Names look; the other cases override only what differs. With a shift of
  // 0 and a status bar of 16, firstRowY is 16 + 37 = 53.
  int32_t rowHeight = 30 << s, leftMargin = 0, firstRowY = sb + (37 << s);
  int32_t fontHeight = 16 << s, fontWeight = 600;
  switch (look) {
    case ListLook::Songs:
    case ListLook::PlaylistEntries:
      rowHeight = 28 << s;
      leftMargin = look == ListLook::Songs ? 6 << s : 0;
      firstRowY = sb + (38 << s);
      fontHeight = RowTextHeight;
      fontWeight = 500;
      break;
    case ListLook::SubSongs:
      leftMargin = 6 << s;
      firstRowY = sb + (38 << s);
      break;
    case ListLook::Names:
      break;
    case ListLook::Albums:
      // CommitAlbumList derives its thumbnail size from the same 46, so the two must change
      // together.
      rowHeight = 46 << s;
      break;
  }
  ScrollListInit(list, orvan::MainScreen, sb, ScreenWidth, rowHeight, leftMargin, 6 << s, firstRowY,
                 orvan::MakeColor(orvan::MainScreen, 200, 200, 200));
  ScrollListSetFonts(list, fontHeight, 14 << s, fontWeight, 400, kDarkText, kWhite, kGreyText, kWhite);
  ScrollListSetScrollbarX(list, ScreenWidth - (5 << s), ScreenWidth - ScaledPixel, 8 << s);
  // ScreenWidth, BotBarTop and StatusBarHeight are read here once, so they must be set before a
  // list is built.
  ScrollListSetRect(list, 0, sb + (40 << s), ScreenWidth, BotBarTop);
}

// The count's word: the singular for at most one.
U16View CountWord(int count, const U16& singular, const U16& plural) { return count <= 1 ? singular : plural; }

void SetTitle(ScrollList& list, U16View name, int count, const U16& singular, const U16& plural) {
  // Zero takes the singular word too, since CountWord switches to the plural only from two.
  list.title = plat::Format(u"%s (%d %s)", name, count, CountWord(count, singular, plural));
}

// Album mode's options for one of the two album lists.
void CommitAlbumList(ScrollList& list, AlbumRows& album) {
  // One scaled pixel less than the row height: 46 - 1 = 45 unshifted, 92 - 2 = 90 with a shift of
  // 1.
  const int32_t thumbSize = (46 << ScreenScaleShift) - ScaledPixel;
  ScrollListSetAlbumArt(list, album, AudioInspector, Settings.FastAlbumPic, ListPictureTempPath, thumbSize,
                        plat::Format(u"%s\\gfx\\pmusic.png", ProgramFolder));
  ScrollListCommit(list, true);
}

// A song list of SubSongsList: set up and emptied for new rows.
void StartSubSongs() {
  SetUpList(SubSongsList, ListLook::SubSongs);
  ScrollListSetMarkImage(SubSongsList, PlayingMarkImage);
  ScrollListClear(SubSongsList);
}

// The shuffle row, title and commit of SubSongsList; the playing song is
// marked, the list stays at its top.
void FinishSubSongs(U16View title) {
  // Counted before the shuffle row goes in, so the title gives the number of songs alone.
  const int songs = ScrollListGetCount(SubSongsList);
  if (songs >= 2) AddShuffleEntry(SubSongsList, s_Shuffle, ListShuffleImage, kSongShuffleToken);
  SetTitle(SubSongsList, title, songs, s_song, s_Songs);
  ScrollListCommit(SubSongsList, false);
  // From here ActiveList returns SubSongsList on both the Artists and the Albums page. It must be
  // set before UpdateHeaderButtons, which picks the title and back button by it.
  SubSongsOpen = 1;
  SubSongsList.offset = 0;
  const ListEntry* current = CurrentEntry();
  if (ScrollListGetCount(SubSongsList) > 0 && !Settings.Paused && current) ScrollToEntry(SubSongsList, current->Text, true);
}

// The part of a path after its last separator.
U16 LastComponent(U16View path) {
  // "\Music\A\B" gives "B"; a path without a separator is returned whole.
  const size_t cut = path.rfind(u'\\');
  return U16(cut == U16View::npos ? path : path.substr(cut + 1));
}

// How many units of an album path stand for the root and its separator.
size_t RootPrefixLength() { return LibraryRoot == u"\\" ? 1 : LibraryRoot.size() + 1; }

}  // namespace

// The artist is the first folder level below the root. With the root "\Music" the prefix is 7
// units, so "\Music\A\B" leaves "A\B" and gives "A". The folder is not checked against the root,
// so callers must pass one that lies under it.
U16 ArtistOfFolder(U16View folder) {
  const size_t n = RootPrefixLength();
  if (folder.size() <= n) return {};  // the root's own album
  return CopyUntilChar(u'\\', folder.substr(n));
}

ScrollList* PlaylistsActiveList() { return PlaylistOpen ? &PlaylistEntriesList : &PlaylistsList; }
ScrollList* SongsActiveList() { return &SongsList; }
// SubSongsOpen is tested first because ArtistOpen stays set while an album's songs are shown;
// clearing SubSongsOpen alone leads back to the artist's albums.
ScrollList* ArtistsActiveList() { return SubSongsOpen ? &SubSongsList : ArtistOpen ? &ArtistAlbumsList : &ArtistsList; }
ScrollList* AlbumsActiveList() { return SubSongsOpen ? &SubSongsList : &AlbumsList; }

// Null for a state that has no screen row or no list, so callers must test the result.
ScrollList* ActiveList(uint8_t screenState) {
  const ScreenRow* row = ScreenRowOf(screenState);
  return row && row->activeList ? row->activeList() : nullptr;
}

void BuildPlaylistList() {
  // A filled list is kept as it is until ClearBrowseLists empties it. This return also skips the
  // header update, which ShowListPage therefore makes itself.
  if (ScrollListGetCount(PlaylistsList) > 0) return;
  SetUpList(PlaylistsList, ListLook::Names);
  ScrollListSetRowArrow(PlaylistsList, ArrowImage);
  for (const U16& path : PlaylistFiles) AddEntry(PlaylistsList, path, CopyFileNamePart(path));
  SetTitle(PlaylistsList, LibraryRoot, ScrollListGetCount(PlaylistsList), s_Playlist, s_Playlists);
  ScrollListCommit(PlaylistsList, false);
  UpdateHeaderButtons(0);
}

// Unlike the other page lists, this one is cleared and refilled on every call, and it returns to
// the top.
void BuildSongList() {
  SetUpList(SongsList, ListLook::Songs);
  ScrollListSetMarkImage(SongsList, PlayingMarkImage);
  ScrollListClear(SongsList);
  for (const U16& path : LibrarySongs) AddEntry(SongsList, path, CopyFileNamePart(path));
  if (LibrarySongCount() >= 2) AddShuffleEntry(SongsList, s_Shuffle, ListShuffleImage, kSongShuffleToken);
  SetTitle(SongsList, LibraryRoot, LibrarySongCount(), s_song, s_Songs);
  ScrollListCommit(SongsList, false);
  UpdateHeaderButtons(1);
  SongsList.offset = 0;
}

void BuildArtistList() {
  if (ScrollListGetCount(ArtistsList) > 0) return;
  SetUpList(ArtistsList, ListLook::Names);
  // The album table is read only once this flag is set. Before that the list stays empty, so the
  // next call gets past the count test and tries again.
  if (AlbumFlowAssigned.load()) {
    U16 previous;
    for (int i = 1; i <= AlbumFlowCount; ++i) {
      const U16 name = ArtistOfFolder(AlbumFlowItems[size_t(i)].Folder);
      // Only the name just before is compared, so each artist appears once only if the table keeps
      // an artist's folders together: A\1, A\2, B\1 gives A, B.
      if (name.empty() || name == previous) continue;  // the root's own songs have no artist
      // A root of "\" already ends in the separator, and joining it with another would double it.
      AddEntry(ArtistsList, LibraryRoot == u"\\" ? u"\\" + name : plat::Format(u"%s\\%s", LibraryRoot, name), name);
      previous = name;
    }
  }
  SetTitle(ArtistsList, LibraryRoot, ScrollListGetCount(ArtistsList), s_artist, s_Artists);
  ScrollListCommit(ArtistsList, false);
  UpdateHeaderButtons(2);
}

void InitializeAlbumList() {
  if (DebugOn) DebugPrint(u"InitializeAlbumList %d %s", ScrollListGetCount(AlbumsList), LibraryRoot);
  if (ScrollListGetCount(AlbumsList) > 0) return;
  SetUpList(AlbumsList, ListLook::Albums);
  if (AlbumFlowAssigned.load()) {
    // Collected first because the rows must be sorted before they enter the list.
    std::vector<std::pair<U16, U16>> albums;
    for (int i = 1; i <= AlbumFlowCount; ++i) {
      const U16& folder = AlbumFlowItems[size_t(i)].Folder;
      if (i == 1) {
        // The first album by its path below the root; the root's own songs
        // have no text (their caption comes from the root's cache).
        const size_t n = RootPrefixLength();
        if (folder.size() <= n)
          albums.emplace_back(LibraryRoot, U16());
        else
          albums.emplace_back(folder, folder.substr(n));
      } else {
        albums.emplace_back(folder, LastComponent(folder));
      }
    }
    // Sorting comes before the shuffle row is added, so that row takes no part in it.
    SortList(albums);
    for (const auto& [key, text] : albums) AddEntry(AlbumsList, key, text);
    if (AlbumFlowCount >= 2)
      AddShuffleEntry(AlbumsList, s_ShuffleAlbums, ListShuffleAlbumsImage, kAlbumShuffleToken);
  }
  SetTitle(AlbumsList, LibraryRoot, AlbumFlowCount, s_album, s_Albums);
  // Each album list passes its own AlbumRows object, here AlbumListRows, so the two do not share
  // album row state.
  CommitAlbumList(AlbumsList, AlbumListRows);
  UpdateHeaderButtons(3);
}

// PlaylistOpen is not set here. The header update at the end takes this list's title only if the
// flag is already set; otherwise it shows that of PlaylistsList.
void OpenPlaylistView(U16View playlistPath) {
  SetUpList(PlaylistEntriesList, ListLook::PlaylistEntries);
  ScrollListSetMarkImage(PlaylistEntriesList, PlayingMarkImage);
  ScrollListClear(PlaylistEntriesList);
  PathList titles, paths;
  ImportPlaylistFile(playlistPath, titles, paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    // There may be fewer titles than paths; an entry without one gets an empty text.
    const U16View title = i < titles.size() ? U16View(titles[i]) : U16View();
    AddEntry(PlaylistEntriesList, paths[i], title);
    if (DebugOn) DebugPrint(u"PL %s(%s)", paths[i], title);
  }
  const int entries = ScrollListGetCount(PlaylistEntriesList);
  if (entries >= 2) AddShuffleEntry(PlaylistEntriesList, s_Shuffle, ListShuffleImage, kSongShuffleToken);
  SetTitle(PlaylistEntriesList, CopyFileNamePart(playlistPath), entries, s_song, s_Songs);
  ScrollListCommit(PlaylistEntriesList, false);
  UpdateHeaderButtons(0);
}

void ArtistListAlbum(U16View artist) {
  SetUpList(ArtistAlbumsList, ListLook::Albums);
  ScrollListClear(ArtistAlbumsList);
  // Table index of the last matching album. It is used only when exactly one matched, so the
  // starting 0 is never looked up.
  int only = 0;
  if (AlbumFlowAssigned.load()) {
    for (int i = 1; i <= AlbumFlowCount; ++i) {
      const U16& folder = AlbumFlowItems[size_t(i)].Folder;
      if (DebugOn) DebugPrint(u"ArtistListAlbum %d %s", i, folder);
      if (ArtistOfFolder(folder) != artist) continue;
      AddEntry(ArtistAlbumsList, folder, LastComponent(folder));
      only = i;
    }
  }
  // Taken before the all-songs and shuffle rows are added, so the title and the single-album test
  // below see albums only.
  const int albums = ScrollListGetCount(ArtistAlbumsList);
  if (albums >= 2) {
    AddAllSongsEntry(ArtistAlbumsList, s_AllSongs);
    AddShuffleEntry(ArtistAlbumsList, s_ShuffleAlbums, ListShuffleAlbumsImage, kAlbumShuffleToken);
  }
  SetTitle(ArtistAlbumsList, artist, albums, s_album, s_Albums);
  CommitAlbumList(ArtistAlbumsList, ArtistAlbumRows);
  if (albums == 1) {
    // One album: its songs at once.
    const U16& folder = AlbumFlowItems[size_t(only)].Folder;
    // This opens SubSongsList over the album list and sets the header for the Albums page; the
    // UpdateHeaderButtons(2) below puts the Artists page's header back.
    ShowAlbumSongs(folder, LastComponent(folder));
  }
  // Set even when no album matched, so the page then shows an empty album list. It must precede
  // the header update, which reads it.
  ArtistOpen = 1;
  UpdateHeaderButtons(2);
}

// The header is set for the Albums page, so a caller on another page has to update it again
// afterwards, as ArtistListAlbum does.
void ShowAlbumSongs(U16View folder, U16View title) {
  StartSubSongs();
  FillAlbumSongList(folder);
  FinishSubSongs(title);
  UpdateHeaderButtons(3);
}

// The list is cleared once at the start, then the artist's albums are added one after another in
// table order, so the title counts the songs of them all.
void ShowArtistSongs(U16View artist) {
  StartSubSongs();
  if (AlbumFlowAssigned.load())
    for (int i = 1; i <= AlbumFlowCount; ++i) {
      const U16& folder = AlbumFlowItems[size_t(i)].Folder;
      if (ArtistOfFolder(folder) == artist) FillAlbumSongList(folder);
    }
  FinishSubSongs(artist);
  UpdateHeaderButtons(2);
}

// --- What the library and the queue ask of the lists ---

void ClearSongsList() { ScrollListClear(SongsList); }

// Emptying these lists is what makes their builders work again, as they return early on a filled
// list. SongsList is left out because BuildSongList clears it itself.
void ClearBrowseLists() {
  for (ScrollList* list : {&ArtistsList, &ArtistAlbumsList, &AlbumsList, &PlaylistsList}) ScrollListClear(*list);
}

// Does nothing when the shown screen has no row in the table or no rebuild function.
void RebuildShownListPage() {
  if (const ScreenRow* row = ShownScreenRow(); row && row->rebuild) row->rebuild();
}

// Rows must arrive between StartSubSongs and FinishSubSongs, which clear the list and then count
// and commit it.
void AddSubSongsRow(U16View key, U16View text) { AddEntry(SubSongsList, key, text); }

// Draws from SongsList whichever page is shown.
U16 PickRandomEntry() { return PickRandomEntry(SongsList); }
