// The four library pages (Playlists, Songs, Artists, Albums) and their
// sub-lists: the seven list instances, the page flags that choose which one
// a page shows, their builders, and what a tap on each kind of row does.
//
// Every list is built by the same steps (Init, fonts, scrollbar, rectangle,
// images, clear, rows, token rows, title, commit) and starts at its top.
// Titles read "%s (%d %s)": a name, the count of real rows and its word
// (singular for at most one row).
#pragma once

#include <cstdint>

#include "orvan/ui/lists/scroll_list.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/text/ustring.h"

// The seven lists (defined with the other interface objects).
extern ScrollList SongsList, AlbumsList, SubSongsList, ArtistsList, ArtistAlbumsList, PlaylistsList,
    PlaylistEntriesList;

// Which sub-list pages 0, 2 and 3 show (PlaylistOpen, ArtistOpen,
// SubSongsOpen) is in screen_state.h.
// The display text of the last tapped artist row.
extern plat::U16 SelectedArtist;

// The list a list page shows and feeds with the pen (screen states 0 to 3);
// null for other states. Each page's own, for the screen table; and the
// top lists of the Artists and Albums pages.
ScrollList* ActiveList(uint8_t screenState);
ScrollList* PlaylistsActiveList();
ScrollList* SongsActiveList();
ScrollList* ArtistsActiveList();
ScrollList* AlbumsActiveList();
ScrollList* ArtistsTopList();
ScrollList* AlbumsTopList();

// --- Builders ---
// The page lists. The Playlists, Artists and Albums lists are built only
// when they have no rows; the Songs list on every call.
void BuildPlaylistList();
void BuildSongList();  // declared for start-up in startup_steps.h too
void BuildArtistList();
void InitializeAlbumList();
// The sub-lists, built on every open.
void OpenPlaylistView(plat::U16View playlistPath);
void ArtistListAlbum(plat::U16View artist);
void ShowAlbumSongs(plat::U16View folder, plat::U16View title);
void ShowArtistSongs(plat::U16View artist);

// The artist of an album folder: its first folder below the root, empty
// when the folder is the root or lies outside it.
plat::U16 ArtistOfFolder(plat::U16View folder);

// --- Row taps (the pen handling calls these once ScrollListTouchUp reported
// a tap on the active list; a tap that opens a list slides it in) ---
void TapPlaylistsRow();
void TapPlaylistEntriesRow();
void TapSongsListRow(plat::U16View path);  // the Songs row of this path
void TapSongsRow();                        // the Songs list's pressed row
void TapArtistsRow(plat::U16View text);
void TapArtistAlbumsRow(plat::U16View text);
void TapAlbumsRow(plat::U16View text);
void TapSubSongsRow();

// A tap on the row of the active list of a list page whose display text is
// text (the row is pressed): the row's effect by page and list.
void TapListRow(uint8_t screenState, plat::U16View text);

// A list page chosen by its bottom-bar button when no slide is due: the
// page's list is built when needed, its sub-lists closed (pages 0, 2, 3),
// and it shows on the next frame.
void ShowListPage(int page);

// The script commands `page N` and `row TEXT...`.
void RegisterListScriptCommands();

// Empty the Songs list.
void ClearSongsList();
// Empty the Artists, artist-albums, Albums and Playlists lists so they are
// built again when next shown.
void ClearBrowseLists();
// Build again the list page of ScreenState (Playlists, Artists, Albums)
// after a refresh.
void RebuildShownListPage();
// Append a row (key, text) to SubSongsList.
void AddSubSongsRow(plat::U16View key, plat::U16View text);
void BuildSongList();
// The key of a random song row of the Songs list, empty when it has none.
plat::U16 PickRandomEntry();
// Mark the row of path as playing in the song lists (none when path is
// empty), scrolling the list Now Playing returns to.
void SyncLists(plat::U16View path);
// The header title and buttons of list page 0 to 3 (the Now Playing button
// follows NowPlayingAlpha); other values change nothing.
void UpdateHeaderButtons(int screenState);
