// The folder browser under the pen: its Up and Now Playing buttons, the
// press highlight of the row under the finger, and a tap on a row that
// opens the folder (the arrow zone) or makes it the library (the name).
#include "orvan/core/control/player_module.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/bars/top_buttons.h"
#include "orvan/ui/browser/folder_browser.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/input/touch_gestures.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/fs/fs.h"
#include "platform/system/clock.h"

namespace {

constexpr int kTapRadius = 10;

// Only the root ends in a backslash: UpToParent cuts the last one off with the folder's name, and
// EnterRow appends names that start with one.
bool AtRoot() { return BrowsePath == u"\\"; }

// Where the rows start: under the status bar and the browser's header.
int RowsTop() { return StatusBarHeight + BrowserHeaderStrip.Height; }

// The row under y (it may lie past the rows or, above them, below 0).
int RowAt(int y) { return TrackRowHeight > 0 ? (y - RowsTop() - FolderListOffset) / TrackRowHeight : -1; }

// With a 240-pixel screen and an unscaled zone of 40, x from 200 rightwards counts as the arrow.
bool InArrowZone(int x) { return x >= ScreenWidth - Scaled(kFolderArrowZone); }

// The highlight over row `row`, by the same rule that finds the row.
void PressRow(int row) {
  // This is RowAt turned round, so both must change together. With rows 30 high, RowsTop() 50 and
  // the list scrolled to -45, a touch at y 70 gives (70 - 50 + 45) / 30 = 2, and row 2 starts at
  // 60 + 50 - 45 = 65.
  int top = row * TrackRowHeight + RowsTop() + FolderListOffset;
  FolderPressRect[0] = Scaled(5);
  FolderPressRect[1] = top;
  FolderPressRect[2] = ScreenWidth - Scaled(8) - SubButtonImage.Width;
  FolderPressRect[3] = top + TrackRowHeight;
}

// Goes one folder up and slides the parent in. The leaving picture has to be taken before
// LoadFolderBrowser, which empties FolderList and fills it with the parent's rows.
void UpToParent() {
  KineticVelocity = 0;
  KineticTime = 0;
  pressFadeActive = 0;
  FolderOverscroll = 0;
  // "\Music\Rock" is cut at 6 and leaves "\Music"; "\Music" is cut at 0, where a plain resize
  // would leave an empty path, so the root is written out instead.
  size_t cut = BrowsePath.rfind(u'\\');
  if (cut == 0 || cut == plat::U16::npos) BrowsePath = u"\\";
  else BrowsePath.resize(cut);
  SnapshotFolderBrowser(ScreenSnapshot2);
  // Cleared between the two pictures, so the parent's picture is taken with the Up button no
  // longer marked as pressed.
  UpPressed = 0;
  LoadFolderBrowser();
  SnapshotFolderBrowser(ScreenSnapshot1);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideBack, 0);
  FolderListOffset = 0;
  orvan::BitmapRelease(ScreenSnapshot1, false);
  FolderScrollbarAlpha = 0;
  PopupMenuOpen = 0;
}

// Both pictures are taken and the slide has run before SetScreen makes Now Playing the shown
// screen. The previous screen is recorded as Songs, not as the folder browser.
void BackToNowPlaying() {
  SnapshotFolderBrowser(ScreenSnapshot1);
  LoadCurrentAlbum(0);
  DrawNowPlayingScreen(0);
  Snapshot(ScreenSnapshot2);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideForward, kBarWithLeft);
  SetPrevScreen(Screen::Songs);
  ClearTrackListPress();
  SetScreen(Screen::NowPlaying);
}

// The tapped row's folder, or false when its path would pass the limit:
// a cut path could name another folder.
bool EnterRow(int row) {
  // A negative row, from a touch above the first row while the list is pulled down, counts as row
  // 0. There is no upper check here: the caller must have tested the row against
  // FolderList.size().
  const ListEntry* entry = FolderList.empty() ? nullptr : &FolderList[size_t(row < 0 ? 0 : row)];
  plat::U16 name = entry ? entry->Text : plat::U16();
  // Row names carry their own leading backslash. At the root "\Music" is already the whole path,
  // where appending would give two backslashes; deeper down, "\Music" and "\Rock" join to
  // "\Music\Rock".
  plat::U16 path = AtRoot() ? name : BrowsePath + name;
  if (path.size() > plat::kMaxPath) {
    if (DebugOn) DebugPrint(u"Folder path too long: %s", path);
    return false;
  }
  // BrowsePath changes only once the length has passed, so a refused row leaves the browser where
  // it was.
  BrowsePath = path;
  return true;
}

void OpenTappedRow(int x, int y) {
  // Remembers the folder that holds the tapped row, not the one being entered. After a folder is
  // made the library, OpenFolderBrowser therefore starts at the list in which it was picked.
  BrowseStart = BrowsePath;
  int row = RowAt(y);
  // The second test matters for an empty list: row -1 is below a BrowseRowCount of 0, but its
  // clamped index 0 is not below a size of 0, so EnterRow isn't reached.
  if (row < BrowseRowCount && size_t(row < 0 ? 0 : row) < FolderList.size() && EnterRow(row)) {
    SnapshotFolderBrowser(ScreenSnapshot2);
    LoadFolderBrowser();
    if (InArrowZone(x) && BrowseRowCount != 1) {
      FolderListOffset = 0;
      SnapshotFolderBrowser(ScreenSnapshot1);
      SlideScreens(ScreenSnapshot2, ScreenSnapshot1, 0, 0, 0, 0, kSlideForward, 0);
      KineticVelocity = 0;
      KineticTime = 0;
    } else {
      // Takes its root from BrowsePath, which EnterRow has just moved to the tapped folder.
      SetLibrary();
    }
  }
  // Reached on every path, also when the row was refused and no picture was taken here.
  orvan::BitmapRelease(ScreenSnapshot1, false);
  orvan::BitmapRelease(ScreenSnapshot2, false);
  FolderRowPressed = 0;
}

}  // namespace

// Returns 1 when a drag of the list starts and 0 when a button took the pen or it landed outside
// the rows. The buttons are asked first, and Up only below the root, where there is a parent to go
// to.
int FolderBrowserTouchDown(int x, int y) {
  if (PressBotButton(x, y)) return 0;
  if (!AtRoot() && PressUpButton(x, y)) return 0;
  if (PressNowPlayingButton(x, y)) return 0;
  if (!(x >= 0 && x < ScreenWidth && y >= RowsTop() && y < ScreenHeight - TopBarHeight)) return 0;
  // Catches a list still in motion: with KineticTime at 0, ListKineticStep takes no further steps.
  KineticVelocity = 0;
  DragActive = 1;
  LastTouchY = y;
  KineticTime = 0;
  uint32_t now = plat::GetTickCount();
  TouchDownX = x;
  LastMoveTick = now;
  TouchDownTick = now;
  TouchDownY = y;
  int row = RowAt(y);
  // Below the last row or in the arrow zone the drag still starts, so the list can be scrolled
  // from there, but no highlight is shown.
  if (row >= BrowseRowCount || InArrowZone(x)) return 1;
  FolderRowPressed = 1;
  PressRow(row);
  return 1;
}

bool FolderBrowserTopButtonsUp(int x, int y) {
  if (ReleaseUpButton(x, y) == 1) {
    UpToParent();
    return true;
  }
  if (ReleaseNowPlayingButton(x, y) == 1) {
    BackToNowPlaying();
    return true;
  }
  return false;
}

// Acts only if the pen came up close to where it went down, so the end of a scroll opens nothing.
// DragActive must still be set at this point, which is why FolderBrowserRelease clears it only
// after ListScreenPenUp.
void FolderRowPenUp(int x, int y) {
  if (!IsNearTouchDown(x, y, kTapRadius)) return;
  if (DragActive && IsMoveDue()) OpenTappedRow(x, y);
  TouchDownX = 0;
  TouchDownY = 0;
}

void FolderBrowserTouchMove(int dy) { ScrollFolderList(dy); }

// Once the finger leaves the tap radius the highlight stays off for the rest of the stroke, since
// only a new pen-down sets FolderRowPressed. Until then the row is worked out afresh, because the
// list may have scrolled under the finger.
void FolderRowPressFollow() {
  if (!FolderRowPressed) return;
  if (!IsNearTouchDown(TouchX, TouchY, kTapRadius)) {
    FolderRowPressed = 0;
    return;
  }
  PressRow(RowAt(TouchY));
}

void FolderBrowserReleasePrepare(bool slow) { PrepareListBounce(FolderOverscroll, FolderListOffset, FolderListMin, slow); }

// The bounce is prepared first, so that an action of the pen-up which zeroes the kinetic motion
// has the last word. The press flags go after ListScreenPenUp, which still needs them, and before
// UpdateFrame, so the new frame shows nothing pressed.
void FolderBrowserRelease(int x, int y, bool slow) {
  FolderBrowserReleasePrepare(slow);
  ListScreenPenUp(x, y);
  DragActive = 0;
  FolderRowPressed = 0;
  UpPressed = 0;
  NowPlayingPressed = 0;
  ResetBotButton();
  UpdateFrame();
}

// A velocity of 40 with a time of 600 gives a first step of int(40 * 300 / 600) = 20 pixels; the
// velocity then drops to 34 and the next step is 17.
void FolderBrowserKineticStep() { ListKineticStep(ScrollFolderList, FolderOverscroll); }
