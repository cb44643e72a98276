// The touch pieces each screen holds for the dispatch: the list pages'
// list, Now Playing's buttons and track list, the folder browser's rows.
#pragma once

#include <cstdint>

// --- the list pages (states 0 to 3) ---
// The pen-down on the page's active list: 1 when it can be dragged.
int ListPageTouchDown(uint8_t state, int x, int y);
void ListPageTouchMove(uint8_t state, int x, int y, int dy, uint32_t dt);
// The release on the page's list: true when a row was tapped (and acted
// on); the list's press is cancelled either way by ListPageFinish.
bool ListPageTouchUp(uint8_t state, int x, int y, bool slow);
void ListPageFinish(uint8_t state);
void ListPageInertiaStep(uint8_t state);
// The bottom bar's page change without a slide; the row counts of the
// lists whose button closes their sub-lists.
void SwitchListPage(int page);
// The shown page's pen-down (the bottom bar, the header, then the list),
// move, release and kinetic step, for the screen table.
int ListPagePenDown(int x, int y);
void ListPagePenMove(int dx, int dy, uint32_t dt);
void ListPageRelease(int x, int y, bool slow);
void ListPageKineticStep();
int ArtistsRowCount();
int ArtistAlbumsRowCount();
int AlbumsRowCount();

// --- Now Playing (state 4) ---
int NowPlayingTouchDown(int x, int y);
void NowPlayingPenUp(int x, int y);
// The marks a Now Playing gesture leaves, cleared after its pen-up.
void ClearNowPlayingMarks();
// The track list's press and overscroll off, as Now Playing is entered.
void ClearTrackListPress();

// --- the folder browser (state 6) ---
int FolderBrowserTouchDown(int x, int y);
// The Up and Now Playing buttons: true when one acted.
bool FolderBrowserTopButtonsUp(int x, int y);
// A tap on a folder row.
void FolderRowPenUp(int x, int y);

// --- the About page (state 7) ---
int AboutTouchDown(int x, int y);
void AboutTouchMove(int dx, int dy, uint32_t dt);
void AboutRelease(int x, int y, bool slow);

// --- moves and kinetic steps of Now Playing and the folder browser ---
// The volume and seek drags: true when the move ends there.
bool NowPlayingDragMove(int x, int y);
void NowPlayingTouchMove(int dy);
void NowPlayingGestures();
void FolderBrowserTouchMove(int dy);
void FolderRowPressFollow();
// The release's bounce set-up and the slow rule, before the pen-up acts.
void NowPlayingReleasePrepare(bool slow);
void FolderBrowserReleasePrepare(bool slow);
// The whole release: the set-up above, the pen-up, the marks cleared and a
// frame drawn.
void NowPlayingRelease(int x, int y, bool slow);
void FolderBrowserRelease(int x, int y, bool slow);
void NowPlayingKineticStep();
void FolderBrowserKineticStep();
// --- the album flow (state 5) ---
int AlbumFlowTouchDown(int x, int y);
void AlbumFlowTouchMove(int dx, int dy);
void AlbumFlowGestures();
void AlbumFlowReleasePrepare(bool slow);
// The marks an album-flow gesture leaves, cleared after its pen-up.
void AlbumFlowPenUpFinish();
void AlbumFlowRelease(int x, int y, bool slow);
void AlbumFlowKineticStep();

// --- shared by the row-cache lists ---
// At a release: a list past an end bounces back (the distance to the end
// and a time from it); otherwise a slow release keeps no momentum.
void PrepareListBounce(uint8_t& overscroll, int offset, int minOffset, bool slow);
// One kinetic step of such a list while the finger is up: each step 0.85
// of the one before, until one comes out as 0.
void ListKineticStep(int (*scroll)(int), uint8_t& overscroll);

// The key seek of a held left or right arrow on Now Playing: one more
// repeat previews a target 5 s further from the play position each time;
// the key's release seeks there.
void PreviewKeySeek(bool forward);
void EndKeySeek();

// The pen's kinetic motion stops: the scroll velocities and their times
// back to 0.
void StopKineticScrolling();
// One kinetic step of the current screen after each frame.
void KineticStep();
