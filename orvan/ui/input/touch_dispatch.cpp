/*
 * Sends pen-downs and releases to whatever lies on top: the open menu first, then the header or
 * the folder browser's buttons, then the bottom bar, and the folder rows last. It also carries out
 * what the header and bottom-bar buttons do. Closing a sub-list follows one order throughout:
 * picture the page, clear its open flag, then let BackSlide draw the parent and slide it in.
 */
#include "orvan/ui/input/touch_dispatch.h"

#include "orvan/core/control/player_module.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/header_bar.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/screen_table.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/menu/more_menu.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"

namespace {

// The values are the button indices that ListScreenPenUp counts through, and the first four are
// also the page numbers given to SwitchListPage, so the order is fixed.
enum BotButtonIndex { kPlaylistsButton, kSongsButton, kArtistsButton, kAlbumsButton, kMoreButton };
enum HeaderIcon { kNoIcon, kBackIcon, kNowPlayingIcon };

// The page one level up comes in from the left over the picture in
// ScreenSnapshot1.
void BackSlide(void (*drawPage)()) {
  // The caller has already pictured the page being left and cleared its open flag, so the header
  // and the page drawn from here on are the parent's.
  UpdateHeaderButtons(Settings.ScreenState);
  drawPage();
  Snapshot(ScreenSnapshot2);
  SlideScreens(ScreenSnapshot2, ScreenSnapshot1, 0, 0, 0, 0, kSlideBack, 0);
}

// The header's Now Playing icon: Now Playing slides in as it stands.
void HeaderNowPlaying() {
  HeaderBar.fadeActive = 0;
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  DrawNowPlayingScreen(0);
  Snapshot(ScreenSnapshot2);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideForward, kBarWithLeft);
  // Read before SetScreen, which replaces the state being saved.
  Settings.PrevScreenState = Settings.ScreenState;
  ClearTrackListPress();
  SetScreen(Screen::NowPlaying);
}

// Bottom-bar button i was released on.
void BotButtonAction(int i) {
  const Screen shown = ShownScreen();
  switch (i) {
    case kPlaylistsButton:
      // The button of the page already shown closes its open playlist; otherwise it switches
      // pages.
      if (shown == Screen::Playlists && PlaylistOpen == 1) {
        SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
        PlaylistOpen = 0;
        BackSlide(DrawPlaylistsPage);
      } else {
        SwitchListPage(0);
      }
      return;
    case kSongsButton:
      SwitchListPage(1);
      return;
    case kArtistsButton:
      if (shown == Screen::Artists && ArtistsRowCount() > 0) {
        // Both levels close at once, so from an artist's songs the button leads straight to the
        // artists, while the header's back icon goes up level by level. With neither open, the tap
        // does nothing.
        if (ArtistOpen || SubSongsOpen) {
          SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
          ArtistOpen = 0;
          SubSongsOpen = 0;
          BackSlide(DrawArtistsPage);
        }
      } else {
        SwitchListPage(2);
      }
      return;
    case kAlbumsButton:
      if (shown == Screen::Albums && AlbumsRowCount() > 0) {
        if (SubSongsOpen) {
          SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
          SubSongsOpen = 0;
          BackSlide(DrawAlbumsPage);
        }
      } else {
        SwitchListPage(3);
      }
      return;
    case kMoreButton:
      // From now on HandleTouchDown gives each pen-down to the menu, until the flag is cleared.
      PopupMenuOpen = 1;
      OpenMoreMenu();
      return;
    default:
      return;
  }
}

}  // namespace

// The header's back icon: one level up on the page's sub-lists.
void PlaylistsHeaderBack() {
  if (PlaylistOpen != 1) return;
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  PlaylistOpen = 0;
  BackSlide(DrawPlaylistsPage);
}

void ArtistsHeaderBack() {
  // Taken before the flags change, as it must show the level being left. If no level is open, the
  // function returns without using it.
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  if (SubSongsOpen) {
    SubSongsOpen = 0;
    // With a single album the list in between would have just one row, so back from its songs goes
    // straight to the artists. With three albums ArtistOpen stays set and the album list comes
    // back.
    if (ArtistAlbumsRowCount() == 1) ArtistOpen = 0;
  } else if (ArtistOpen) {
    ArtistOpen = 0;
  } else {
    return;
  }
  BackSlide(DrawArtistsPage);
}

void AlbumsHeaderBack() {
  if (!SubSongsOpen) return;
  SnapshotListPage(ScreenSnapshot1, Settings.ScreenState);
  SubSongsOpen = 0;
  BackSlide(DrawAlbumsPage);
}

// While the menu is open it takes the pen-down wherever it lands, and the 0 returned means no drag
// starts on the screen beneath.
int HandleTouchDown(int x, int y) {
  if (PopupMenuOpen) {
    PopupMenuTouchDown(PopupMenu, x, y);
    return 0;
  }
  const ScreenRow* row = ShownScreenRow();
  return row && row->touchDown ? row->touchDown(x, y) : 0;
}

// Finds the one taker of a release. The order decides: each taker returns at once, so a release on
// a button can't also open the folder row under it.
void ListScreenPenUp(int x, int y) {
  if (HandleMinimizeCornerTap(x, y)) return;
  if (PopupMenuOpen) {
    int i = PopupMenuTouchUp(PopupMenu, x, y);
    // -1 means no item was chosen. The release ends here either way, so nothing under the menu
    // reacts to it.
    if (i != -1) MoreMenuCommand(i);
    return;
  }
  if (IsShown(Screen::FolderBrowser)) {
    if (FolderBrowserTopButtonsUp(x, y)) return;
  } else {
    switch (HeaderTouchUp(HeaderBar, x, y)) {
      case kBackIcon:
        HeaderBar.fadeActive = 0;
        // Songs has no headerBack, as it has no sub-list to leave; the release still counts as
        // taken.
        if (const ScreenRow* row = ShownScreenRow(); row && row->headerBack) row->headerBack();
        return;
      case kNowPlayingIcon:
        HeaderNowPlaying();
        return;
      default:
        break;
    }
  }
  // With the bar hidden its buttons aren't asked, so a release where they would be goes on to the
  // folder rows.
  if (Settings.BotBarShown) {
    for (int i = 0; i < kBotButtonCount; ++i) {
      if (ReleaseBotButton(i, x, y) == 1) {
        BotButtonAction(i);
        return;
      }
    }
  }
  if (IsShown(Screen::FolderBrowser)) FolderRowPenUp(x, y);
}
