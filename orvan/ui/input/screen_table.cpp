/*
 * Ties each screen byte to the functions that serve that screen, in a table built and checked at
 * compile time. The pen, frame and redraw code looks up the row of the shown screen and calls
 * through its pointers, so it needs no switch over screens. The four list pages get their common
 * handlers from one helper and add only what differs.
 */
#include "orvan/ui/input/screen_table.h"

#include "orvan/core/services.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/frame_tick.h"

namespace {

// The list pages share their pen handling and their frame; the shown page
// picks its own list.
constexpr ScreenRow ListPageRow(ScreenRow row) {
  // These five are set after the caller's initializer, so a value given for one of them in a list
  // page's row would be overwritten.
  row.touchDown = ListPagePenDown;
  row.move = ListPagePenMove;
  row.penUp = ListPageRelease;
  row.kineticStep = ListPageKineticStep;
  row.drawFrame = DrawListPageFrame;
  return row;
}

// The screen byte is the index, so the rows must keep the order of the enum. Inside a row the
// designated fields must follow their order in ScreenRow, or it won't compile. The lambdas capture
// nothing, which lets them turn into plain function pointers; they drop the arguments a screen
// doesn't use. Artists and Albums name different functions for the active list and the page's own
// list, because a sub-list can be the one shown.
constexpr ScreenRow kRows[kScreenCount] = {
    ListPageRow({.screen = Screen::Playlists,
                 .redraw = RedrawPlaylistsPage,
                 .drawPage = DrawPlaylistsPage,
                 .activeList = PlaylistsActiveList,
                 .pageList = PlaylistsActiveList,
                 .rebuild = BuildPlaylistList,
                 .headerBack = PlaylistsHeaderBack}),
    ListPageRow({.screen = Screen::Songs,
                 .redraw = RedrawSongsPage,
                 .drawPage = DrawSongsPage,
                 .activeList = SongsActiveList,
                 .pageList = SongsActiveList}),
    ListPageRow({.screen = Screen::Artists,
                 .drawPage = DrawArtistsPage,
                 .activeList = ArtistsActiveList,
                 .pageList = ArtistsTopList,
                 .rebuild = BuildArtistList,
                 .headerBack = ArtistsHeaderBack}),
    ListPageRow({.screen = Screen::Albums,
                 .drawPage = DrawAlbumsPage,
                 .activeList = AlbumsActiveList,
                 .pageList = AlbumsTopList,
                 .rebuild = InitializeAlbumList,
                 .headerBack = AlbumsHeaderBack}),
    {.screen = Screen::NowPlaying,
     .touchDown = NowPlayingTouchDown,
     .move = [](int, int dy, uint32_t) { NowPlayingTouchMove(dy); },
     .gestures = NowPlayingGestures,
     .penUp = NowPlayingRelease,
     .kineticStep = NowPlayingKineticStep,
     .drawFrame = DrawNowPlayingFrame,
     .redraw = RedrawNowPlaying},
    {.screen = Screen::AlbumFlow,
     .touchDown = AlbumFlowTouchDown,
     .move = [](int dx, int dy, uint32_t) { AlbumFlowTouchMove(dx, dy); },
     .gestures = AlbumFlowGestures,
     .penUp = AlbumFlowRelease,
     .kineticStep = AlbumFlowKineticStep,
     .drawFrame = DrawAlbumFlowFrame,
     .redraw = RedrawAlbumFlow},
    {.screen = Screen::FolderBrowser,
     .touchDown = FolderBrowserTouchDown,
     .move = [](int, int dy, uint32_t) { FolderBrowserTouchMove(dy); },
     .gestures = FolderRowPressFollow,
     .penUp = FolderBrowserRelease,
     .kineticStep = FolderBrowserKineticStep,
     .drawFrame = DrawFolderBrowserFrame,
     .redraw = RedrawFolderBrowser},
    {.screen = Screen::About,
     .touchDown = AboutTouchDown,
     .move = AboutTouchMove,
     .penUp = AboutRelease,
     .kineticStep = AboutPageInertiaStep,
     .drawFrame = DrawAboutFrame},
};

// Turns a misplaced row into a build error. With Artists and Albums swapped, index 2 would hold
// Albums and the test fails. A row left out at the end is caught too: its entry is zero-filled, so
// its screen is Screen(0) and not the one its index asks for.
constexpr bool RowsInScreenOrder() {
  for (uint8_t i = 0; i < kScreenCount; ++i)
    if (kRows[i].screen != Screen(i)) return false;
  return true;
}
static_assert(RowsInScreenOrder(), "one row per screen, in the order of enum class Screen");

}  // namespace

// The table has eight rows, so 7 finds About and 8 gives null. The pointer leads into static data:
// it stays valid for the whole run and nobody frees it.
const ScreenRow* ScreenRowOf(uint8_t state) { return state < kScreenCount ? &kRows[state] : nullptr; }
