// Which list a tap lands in, and the pages the bottom bar switches to.
#include "orvan/core/services.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/lists/list_screens.h"

// The list's address decides, not the page, because one page can show several lists and
// SubSongsList serves two pages. A null list matches no branch, so the tap is ignored.
void TapListRow(uint8_t screenState, plat::U16View text) {
  ScrollList* list = ActiveList(screenState);
  if (list == &PlaylistsList) TapPlaylistsRow();
  else if (list == &PlaylistEntriesList) TapPlaylistEntriesRow();
  else if (list == &SongsList) TapSongsRow();
  else if (list == &ArtistsList) TapArtistsRow(text);
  else if (list == &ArtistAlbumsList) TapArtistAlbumsRow(text);
  else if (list == &AlbumsList) TapAlbumsRow(text);
  else if (list == &SubSongsList) TapSubSongsRow();
}

// The open flags go back to 0 so that each page starts at its top list. The final header update
// must follow them, since a builder may have skipped its own or run it with the old flags.
void ShowListPage(int page) {
  switch (page) {
    case 0:
      BuildPlaylistList();
      SetScreen(Screen::Playlists);
      PlaylistOpen = 0;
      break;
    case 1:
      SetScreen(Screen::Songs);
      break;
    case 2:
      SubSongsOpen = ArtistOpen = 0;
      BuildArtistList();
      SetScreen(Screen::Artists);
      break;
    case 3:
      InitializeAlbumList();
      SubSongsOpen = 0;
      SetScreen(Screen::Albums);
      break;
    default:
      return;
  }
  UpdateHeaderButtons(page);
}
