// What a tap on a row of a list page does: play a song (the queue made
// from the list), start a shuffle, or open a sub-list, which slides in from
// the right over the page it leaves. The caller (the pen handling) has the
// tapped row pressed, and afterwards cancels the press and draws a frame.
#include <vector>

#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/transitions.h"

using plat::U16;
using plat::U16View;

namespace {

// The page as it is now in ScreenSnapshot1, then opens the sub-list with
// open, draws the page again and slides it in.
template <typename Open>
void OpenAndSlide(void (*drawPage)(), Open open) {
  open();
  drawPage();
  Snapshot(ScreenSnapshot2);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideForward, kBarFixed);
}

// A shuffle row picks its song (song shuffle on); any other row is played
// as it is and album shuffle gives way to song shuffle.
U16 KeyOrShuffle(const ScrollList& list) {
  U16 key;
  if (ResolveShuffleEntry(list, &key) == 1) {
    PlayShuffle = kShuffleSongs;
    WriteRegByte(u"PlayShuffle", kShuffleSongs);
  } else {
    ScrollListGetPressedKey(list, &key);
    ReduceAlbumShuffle();
  }
  return key;
}

void SetAlbumShuffle() {
  PlayShuffle = kShuffleAlbums;
  WriteRegByte(u"PlayShuffle", kShuffleAlbums);
}

// The queue from a song list's rows (its shuffle row left out).
void QueueFromList(ScrollList& list) {
  std::vector<U16> keys;
  ScrollListRewind(list);
  for (int k = ScrollListGetCount(list); k > 0; --k) keys.push_back(ScrollListNextKey(list));
  AssignPlayListFromView(keys, list.tokenMode != kNoToken);
}

// The album name an album row opens with: its tag cache's, else the row's.
U16 AlbumTitle(U16View folder, U16View rowText) {
  U16 album;
  if (ReadFolderTagCache(folder, &album) && !album.empty()) return album;
  return U16(rowText);
}

// The whole library as the queue again, after a queue made from a list.
void QueueBackToLibrary() {
  if (PlaySubList != 1) return;
  PlayList.clear();
  for (const U16& path : LibrarySongs) PlayList.push_back({path, 0, 0});
  CurrentIndex = PlayList.empty() ? -1 : 0;
  // The album table follows the library; it is rebuilt only when it does not.
  if (AlbumFlowCount != FolderCount()) AssignAF(FolderCount());
}

}  // namespace

void TapPlaylistsRow() {
  if (IsOnTheGoEntry(PlaylistsList)) return;
  U16 key;
  if (!ScrollListGetPressedKey(PlaylistsList, &key)) return;
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  OpenAndSlide(DrawPlaylistsPage, [&] {
    PlaylistOpen = 1;
    OpenPlaylistView(key);
  });
}

void TapPlaylistEntriesRow() {
  const U16 key = KeyOrShuffle(PlaylistEntriesList);
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  QueueFromList(PlaylistEntriesList);
  SetPlayMusic(key);
  MarkAlbumSongsPlayed();
}

void TapSongsListRow(U16View path) {
  QueueBackToLibrary();
  PlaySubList = 0;
  ReduceAlbumShuffle();
  SetScreen(Screen::Songs);
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  if (DebugOn) DebugPrint(u"Pressed Music %s", path);
  SetPlayMusic(path);
  MarkAlbumSongsPlayed();
}

void TapSongsRow() {
  QueueBackToLibrary();
  PlaySubList = 0;
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  const U16 key = KeyOrShuffle(SongsList);
  if (DebugOn) DebugPrint(u"Pressed Music %s", key);
  SetPlayMusic(key);
  MarkAlbumSongsPlayed();
}

void TapArtistsRow(U16View text) {
  SelectedArtist = U16(text);
  SnapshotListPage(ScreenSnapshot1, uint8_t(Screen::Artists));
  OpenAndSlide(DrawArtistsPage, [] { ArtistListAlbum(SelectedArtist); });
}

void TapArtistAlbumsRow(U16View text) {
  SnapshotListPage(ScreenSnapshot1, uint8_t(Screen::Artists));
  if (IsAllSongsEntry(ArtistAlbumsList)) {
    OpenAndSlide(DrawArtistsPage, [] { ShowArtistSongs(SelectedArtist); });
    return;
  }
  U16 key;
  if (ResolveShuffleEntry(ArtistAlbumsList, &key) == 2) {
    // The artist's songs become the queue, album by album at random.
    ShowArtistSongs(SelectedArtist);
    SubSongsOpen = 0;
    QueueFromList(SubSongsList);
    SetAlbumShuffle();
    SetPlayMusic(PickRandomEntry(SubSongsList));
    return;
  }
  if (!ScrollListGetPressedKey(ArtistAlbumsList, &key)) return;
  const U16 title = AlbumTitle(key, text);
  OpenAndSlide(DrawArtistsPage, [&] { ShowAlbumSongs(key, title); });
}

void TapAlbumsRow(U16View text) {
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  U16 key;
  if (ResolveShuffleEntry(AlbumsList, &key) == 2) {
    QueueFromList(SongsList);
    SetAlbumShuffle();
    Settings.AlbumPosition = 0;
    SetPlayMusic(PickRandomEntry(SongsList));
    return;
  }
  if (!ScrollListGetPressedKey(AlbumsList, &key)) return;
  const U16 title = AlbumTitle(key, text);
  OpenAndSlide(DrawAlbumsPage, [&] { ShowAlbumSongs(key, title); });
}

void TapSubSongsRow() {
  const U16 key = KeyOrShuffle(SubSongsList);
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  QueueFromList(SubSongsList);
  SetPlayMusic(key);
}
