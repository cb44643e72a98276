// What the frame tick, the transitions and the redraw draw: one function per
// page and per bar, each drawing into MainScreen's back buffer in the
// current view (no frame begun or presented here).
#pragma once

// The list pages: each clears to white and draws its header and list.
void DrawPlaylistsPage();
void DrawSongsPage();
void DrawArtistsPage();
void DrawAlbumsPage();

// The bars: the status bar on every screen; the bottom bar shifted by
// offsetX (the pop-up menu in its place while it is open).
void DrawStatusBar();
void DrawBotBar(int offsetX);

// Now Playing: its screen shifted by offsetX (cleared to black), the song
// bar, and the scrolling credit line under the list pages.
void DrawNowPlayingScreen(int offsetX);
void DrawSongBar(int offsetX);
void DrawCreditLine();

// The folder browser: its list, then its own bars; DrawFolderList the list
// and its header alone.
void DrawFolderBrowserScreen();
void DrawFolderList();

// The album flow (turned view): the whole flow picture of one frame with
// its covers shifted by offset pixels (the finger's drag); the covers alone
// on a cleared frame (the background of its flip); the info panel over the
// flow; its buttons.
void DrawAlbumFlowScreen(float offset);
void DrawAlbumFlow(float offset);
void DrawAlbumFlowInfoPanel();
void DrawFlowButtons();

// The About page.
void DrawAboutPage();
