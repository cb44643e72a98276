// The frame tick: one whole frame of the current screen state, drawn into
// the back buffer and presented (UpdateFrame, declared in services.h for the
// core's callers), and the redraw when the window comes back
// (RedrawScreenState, startup_steps.h).
#pragma once

#include <cstdint>

// Starts the frame tick (60 ms) again after an animation or a screen change,
// unless the display is dark: then it stays stopped until the display comes
// back, which starts it.
void StartFrameTick();

// The page drawer of a list state (0 Playlists, 1 Songs, 2 Artists,
// 3 Albums); other states draw nothing.
void DrawListPage(uint8_t screenState);

// The album flow's drag speed turned into cover moves, once per frame.
// FlowSpeed beyond half a slot (FlowSideWidth) makes a fast move each frame
// (a drag keeps its excess; a released flow keeps its speed for the decay),
// beyond a quarter one slow move and the speed ends; within a quarter the
// covers only follow the finger. back and forward make the moves (fast flag
// 1 or 0). Returns the covers' horizontal offset for this frame.
float AlbumFlowSpeedStep(void (*back)(int fast), void (*forward)(int fast));

// Whether an album list page wakes the list thumbnail worker after its
// frame: Artists while an artist's albums are open, Albums while no album's
// songs are.
bool ListPageWantsThumbnails(uint8_t screenState);

// Draws and presents one frame of the current screen state.
void UpdateFrame();
// The redraw of the current screen when the window comes back: the screen
// state's page into the back buffer, no frame begun.
void RedrawScreenState(uint8_t screenState);
// What the screen table draws for each screen. The frame tick's drawing
// between the frame's begin and its present: the shown list page with its
// bars (waking the thumbnail worker), Now Playing, the album flow with its
// speed turned into moves, the folder browser with its pressed row, the
// About page.
void DrawListPageFrame();
void DrawNowPlayingFrame();
void DrawAlbumFlowFrame();
void DrawFolderBrowserFrame();
void DrawAboutFrame();
// The redraws into the back buffer when the window comes back; Artists,
// Albums and About have none.
void RedrawPlaylistsPage();
void RedrawSongsPage();
void RedrawNowPlaying();
void RedrawAlbumFlow();
void RedrawFolderBrowser();
