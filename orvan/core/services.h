// Calls from the player core into steps that are built elsewhere (the list
// screens, the album flow, the screen transitions, the play queue). Each is
// a plain function; until its step lands it does nothing, and the step that
// builds it replaces the body in services.cpp with the real call.
#pragma once

#include "platform/text/ustring.h"

// The list screens fill it in: empty the Songs list.
void ClearSongsList();
// The list screens fill it in: empty the Artists, artist-albums, Albums and
// Playlists lists so they are built again when next shown.
void ClearBrowseLists();
// The list screens fill it in: build again the list page of ScreenState
// (Playlists 0, Artists 2, Albums 3) after a refresh.
void RebuildShownListPage();
// The album flow fills it in: rebuild the album table from AlbumFolders.
void AssignAF(int albumCount);
// The row-cache lists fill it in: their scroll offset back to 0.
void ResetRowCacheScroll();
// The row-cache lists fill it in: the folder list's scroll limits and row
// cache for a new number of folder-browser rows.
void SetFolderListRows(int rowCount);
// The pop-up menu fills it in: the folder browser's title label.
void SetFolderBrowserTitle(plat::U16View title);
// The touch input fills it in: zero the scroll velocities and their times.
void StopKineticScrolling();
// The skin and transitions fill it in: render the folder browser's hint
// text and keep a picture of the screen being left.
void PrepareFolderBrowser();
// The transitions fill it in: draw the folder browser and slide it in from
// the left.
void SlideInFolderBrowser();
// The transitions fill it in: draw the Songs screen and slide it in from the
// right over the folder browser.
void SlideInSongsScreen();
// The play queue fills it in: stop playback and leave Now Playing.
void FullStop();
