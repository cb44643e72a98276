/*
 * Runs the album flow screen from entry to exit. EnterAlbumFlow turns the view and sets up the
 * centre cover, then two timer ticks place the side covers; moves are refused until both have run.
 * A move animates the covers and then steps FlowCurrent and FlowCenter together, so that
 * FlowCurrent stays FlowCenter - 1. Fast moves leave the new centre in its side shape, and
 * FlowMoveDirection tells FinishAlbumFlowMove from which side to snap it. FlowEntryAlbum stands
 * for the playing album, and comparing it with FlowCurrent decides whether Now Playing needs a new
 * picture.
 */
#include "orvan/ui/album_flow/album_flow_moves.h"

#include <utility>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/touch_records.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/row_lists/title_rows.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

using orvan::MainScreen;

uint8_t FlowEntryStage = 0;

namespace {

constexpr uint32_t kEntryTimerMs = 45;
constexpr int kMoveSteps = 5;

void StopMotion();
void StopDrag();

// One frame of a move: the covers in the given order at their x and y.
void PresentMoveFrame(std::initializer_list<AlbumFlowItem*> order) {
  orvan::ScreenBeginDraw(MainScreen);
  orvan::ScreenClear(MainScreen, 0);
  // Painted in list order, so a later cover lies over an earlier one; empty slots are null and
  // skipped.
  for (AlbumFlowItem* item : order)
    if (item) DrawFlowItem(*item, item->X, item->Y, orvan::BLIT_KEYED);
  FinishFlowFrame();
}

// The drag and its momentum end.
void StopMotion() {
  KineticVelocity = 0;
  KineticTime = 0;
  FlowDragVelocity = 0;
  FlowDragTime = 0;
}
void StopDrag() {
  StopMotion();
  FlowSpeed = 0;
}

// At an end, or before the entry has placed the neighbours, a move only
// finishes what is pending.
bool MoveRefused(bool atEnd, AlbumFlowItem* z, int side) {
  // False promises the caller a centre item that is not null, which both moves then use without a
  // test of their own.
  if (!atEnd && FlowEntryStage >= 2 && z) return false;
  if (FlowMoveDirection != 0)
    FinishAlbumFlowMove();
  else if (z && z->WarpStep != 0)
    WarpAlbumCover(*z, 0, side);
  return true;
}

// Both directions need the panel as a picture, as the side turning away on closing and the side
// coming up on opening, so the snapshot precedes the flip. On opening, the titles are loaded
// before the snapshot.
void TurnInfoPanel() {
  AlbumFlowItem* z = Centre();
  if (!z) return;
  if (FlowInfoShown) {
    SnapshotAlbumFlowInfo();
    FlipNowPlayingScreen(ScreenSnapshot1, z->Warped, StatusBarHeight, z->Y, false, false, 2, 1);
    FlowInfoShown = 0;
  } else {
    LoadAlbumFlowTitles(FlowCurrent, z->Folder);
    SnapshotAlbumFlowInfo();
    FlowInfoShown = 1;
    FlipNowPlayingScreen(z->Warped, ScreenSnapshot1, z->Y, StatusBarHeight, false, false, 1, 1);
  }
  StopDrag();
}

bool InRect(int x, int y, int left, int top, int right, int bottom) {
  // Right and bottom are excluded, so areas that share an edge never both claim a point.
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

void EnterAlbumFlow(int r) {
  if (DebugOn) DebugPrint(u"EnterAlbumFlow");
  // Without a table there is nothing to show.
  if (Settings.NoAlbumFlow || !AlbumFlowAssigned.load() || AlbumFlowCount < 1) return;
  // The frame timer stays off from here until StartFrameTick below, so an early return has to come
  // before this line.
  plat::KillTimer(MainWindow, kFrameTimer);
  Settings.StatusBarShown = 0;
  DragActive = 0;
  Settings.SongBarShown = 0;
  FlowInfoShown = 0;

  FindPlayingAlbumIndex();
  // FlowCurrent counts from 0 and slots from 1. With 10 albums and a stale FlowCurrent of 14,
  // SetFlowCenter holds 15 to 10, and FlowCurrent becomes 9.
  SetFlowCenter(FlowCurrent + 1);
  // FlowCurrent may come from a larger table: keep it on the centre.
  FlowCurrent = FlowCenter.load(std::memory_order_relaxed) - 1;
  AlbumFlowItem& z = *Centre();
  // Tested without the lock first, so a centre that is already loaded does not wait while the
  // cache thread holds FlowLoadLock for another item.
  if (z.LoadState.load(std::memory_order_acquire) == kFlowNotLoaded) LoadAlbumPicture(z);
  FlowEntryAlbum = FlowCurrent;
  FlowTitlesOrdinal = -1;
  CenterFlowCover(FlowCenter.load(std::memory_order_relaxed));

  const orvan::Bitmap& cover = HasCover ? CoverImage : DefaultCoverImage;
  if (r == orvan::kRotation270)
    AnimateRotationPlus90(cover, CoverSize, FlowCoverSize);
  else if (r == orvan::kRotation90)
    AnimateRotationMinus90(cover, CoverSize, FlowCoverSize);

  Settings.StatusBarShown = 1;
  if (ViewRotation != r) orvan::ScreenApplyRotation(MainScreen, uint8_t(r));
  ViewRotation = uint8_t(r);
  // The positions below are worked out only after the rotation and the new layout, so they belong
  // to the turned view.
  ComputeLayout();

  z.X = (ScreenWidth - z.Warped.Width) >> 1;
  // Uses the plain cover's height, which puts the picture's foot on the baseline; Warped is taller
  // because it includes the reflection.
  z.Y = FlowBaseline - z.Cover.Height;
  StartFrameTick();
  plat::SetTimer(MainWindow, kAlbumFlowEntryTimer, kEntryTimerMs);
  FlowEntryStage = 0;
  RenderFlowCaptions();
  FlowArtistX = (ScreenWidth - FlowArtistCaptionImage.Width) >> 1;

  StopMotion();
  SetScreen(Screen::AlbumFlow);
  FlowMoveDirection = 0;
  FlowTrackListOffset = 0;
  DragActive = 0;
  FlowSpeed = 0;
}

void AlbumFlowEntryTick() {
  const int S = FlowSideWidth;
  // The inner neighbours come on the first tick and the outer ones on the second, each outer one S
  // / 2 further out. The third slots get their shape only when a move needs them.
  if (FlowEntryStage == 0) {
    PlaceFlowCover(FlowLeft1, kFlowLeft, 0);
    PlaceFlowCover(FlowRight1, kFlowRight, 0);
    FlowEntryStage = 1;
    return;
  }
  plat::KillTimer(MainWindow, kAlbumFlowEntryTimer);
  PlaceFlowCover(FlowLeft2, kFlowLeft, -(S >> 1));
  PlaceFlowCover(FlowRight2, kFlowRight, S >> 1);
  FlowEntryStage = 2;
  // Started last, so this pass does not compete for FlowLoadLock while the neighbours are being
  // placed.
  StartAlbumFlowCachePass();
}

void LeaveAlbumFlow() {
  if (DebugOn) DebugPrint(u"LeaveAlbumFlow");
  plat::KillTimer(MainWindow, kFrameTimer);
  // An entry tick still to come would place covers over Now Playing and
  // start a cache pass.
  plat::KillTimer(MainWindow, kAlbumFlowEntryTimer);
  Settings.StatusBarShown = 0;
  if (const AlbumFlowItem* z = Centre()) {
    // The reverse of the turn made on entry, with the two cover sizes swapped. ViewRotation is
    // still needed here, so it is cleared only afterwards.
    if (ViewRotation == orvan::kRotation90)
      AnimateRotationPlus90(z->Cover, FlowCoverSize, CoverSize);
    else if (ViewRotation == orvan::kRotation270)
      AnimateRotationMinus90(z->Cover, FlowCoverSize, CoverSize);
  }
  ViewRotation = 0;
  orvan::ScreenApplyRotation(MainScreen, 0);
  ComputeLayout();
  InitSongBarMarquees();
  Settings.SongBarShown = 1;
  SetScreen(Screen::NowPlaying);
  StopMotion();
  Settings.StatusBarShown = 1;
  DragActive = 0;
  FlowMoveDirection = 0;
  FlowInfoShown = 0;
  if (FlowCurrent != FlowEntryAlbum) ScreenFadeOut(6);
  // The cache thread looks at this after each item it loads: it completes the one in hand, then
  // ends the pass. The next pass sets it back to 0.
  AFAbort = 1;
  StartFrameTick();
}

void Move2NextAlbumFlow(int fast) {
  AlbumFlowItem* z = Centre();
  if (MoveRefused(FlowCurrent >= AlbumFlowCount - 1, z, kFlowRight)) return;
  const int W = ScreenWidth, S = FlowSideWidth;
  AlbumFlowItem *l1 = FlowItem(FlowLeft1), *l2 = FlowItem(FlowLeft2);
  AlbumFlowItem *r1 = FlowItem(FlowRight1), *r2 = FlowItem(FlowRight2), *r3 = FlowItem(FlowRight3);
  plat::KillTimer(MainWindow, kFrameTimer);
  FlowInfoShown = 0;
  // The third cover comes into view during this move: it takes the full side shape and starts S
  // further right, to slide in from there.
  if (r3) {
    WarpAlbumCover(*r3, 4, kFlowRight);
    r3->X += S;
  }
  // Flattened first, because the centring and dZ below are computed from the flat width.
  WarpAlbumCover(*z, 0, kFlowRight);
  z->X = (W - z->Warped.Width) >> 1;
  // m and o carry the two positions through the loop, so each step continues from them and not
  // from what X holds after a warp.
  int m = z->X, o = r1 ? r1->X : 0;
  // Aims at the left side slot with the cover narrowed to 6/10. For W = 480, S = 100 and a flat
  // width of 200, m is 140 and the target (100 - 120) >> 1 = -10, so dZ = 150 / 5 = 30. The four
  // position steps give 110, 80, 50 and 20.
  const int dZ = (m - ((S - 6 * z->Warped.Width / 10) >> 1)) / kMoveSteps;
  const int dR = r1 ? (o - (W - r1->Warped.Width) / 2) / kMoveSteps : 0;
  for (int i = 0; i < kMoveSteps; ++i) {
    if (i == 0) {
      WarpFlowNeighbours();
    } else {
      // The shapes cross over: at i = 1 the old centre has step 1 and the new one step 3, at i = 4
      // they have 4 and 0. A fast move leaves the new centre's shape alone.
      WarpAlbumCover(*z, i, kFlowLeft);
      if (!fast && r1) WarpAlbumCover(*r1, 4 - i, kFlowRight);
    }
    if (i < kMoveSteps - 1) {
      z->X = m -= dZ;
      if (r1) r1->X = o -= dR;
      // Four steps of S / 8 add up to S / 2, the spacing the entry tick gave the outer slots.
      for (AlbumFlowItem* item : {l1, l2, r2, r3})
        if (item) item->X -= S >> 3;
    }
    // Outer covers come first and the incoming one last, on top. A fast move shows only steps 2
    // and 3.
    if (!fast || i == 2 || i == 3) PresentMoveFrame({l2, r3, r2, l1, z, r1});
  }
  // Has to precede SetFlowCenter: until then FlowRight1 still names the new centre.
  if (!fast) CenterFlowCover(FlowRight1);
  FlowCurrent += 1;
  SetFlowCenter(FlowCenter.load(std::memory_order_relaxed) + 1);
  RenderFlowCaptions();
  StartFrameTick();
}

// Mirrors Move2NextAlbumFlow: the old centre goes to the right side slot while l1 comes in from
// the left.
void Move2PrevAlbumFlow(int fast) {
  if (DebugOn) DebugPrint(u"Move2PrevAlbumFlow C=%d M=%d", FlowCurrent, int(FlowMoveDirection));
  AlbumFlowItem* z = Centre();
  if (MoveRefused(FlowCurrent <= 0, z, kFlowLeft)) return;
  const int W = ScreenWidth, S = FlowSideWidth;
  AlbumFlowItem *l1 = FlowItem(FlowLeft1), *l2 = FlowItem(FlowLeft2), *l3 = FlowItem(FlowLeft3);
  AlbumFlowItem *r1 = FlowItem(FlowRight1), *r2 = FlowItem(FlowRight2);
  plat::KillTimer(MainWindow, kFrameTimer);
  FlowInfoShown = 0;
  if (l3) {
    WarpAlbumCover(*l3, 4, kFlowLeft);
    l3->X -= S;
  }
  WarpAlbumCover(*z, 0, kFlowLeft);
  z->X = (W - z->Warped.Width) >> 1;
  int m = z->X, o = l1 ? l1->X : 0;
  // With W = 480, S = 100 and a flat width of 200, the target is 380 - 10 = 370 and m is 140, so
  // dZ = 230 / 5 = 46.
  const int dZ = (W - S + ((S - 6 * z->Warped.Width / 10) >> 1) - m) / kMoveSteps;
  // A fast move measures from where l1 stands to the middle. A slow one uses only m and S: 140 and
  // 100 give (140 - 15) / 5 = 25.
  const int dL = !l1 ? 0 : fast ? ((W - l1->Warped.Width) / 2 - o) / kMoveSteps : (m - (S - m / 2) / 2) / kMoveSteps;
  for (int i = 0; i < kMoveSteps; ++i) {
    if (i == 0) {
      WarpFlowNeighbours();
    } else {
      WarpAlbumCover(*z, i, kFlowRight);
      if (!fast && l1) WarpAlbumCover(*l1, 4 - i, kFlowLeft);
    }
    if (i < kMoveSteps - 1) {
      z->X = m += dZ;
      if (l1) l1->X = o += dL;
      for (AlbumFlowItem* item : {r1, l2, r2, l3})
        if (item) item->X += S >> 3;
    }
    if (!fast || i == 2 || i == 3) PresentMoveFrame({l3, l2, r2, r1, z, l1});
  }
  if (!fast) CenterFlowCover(FlowLeft1);
  FlowCurrent -= 1;
  SetFlowCenter(FlowCenter.load(std::memory_order_relaxed) - 1);
  RenderFlowCaptions();
  StartFrameTick();
}

void FinishAlbumFlowMove() {
  // 1 means the new centre came from the left (previous album), 2 from the right (next). With 0
  // only the speeds are cleared and the captions redrawn.
  if (FlowMoveDirection == 1)
    SnapFlowFromLeft();
  else if (FlowMoveDirection == 2)
    SnapFlowFromRight();
  FlowSpeed = 0;
  FlowDragVelocity = 0;
  FlowMoveDirection = 0;
  RenderFlowCaptions();
}

void SyncAlbumFlowToCurrent() {
  if (!IsShown(Screen::AlbumFlow)) return;
  const int old = FlowCurrent;
  FlowEntryAlbum = old;
  FindPlayingAlbumIndex();
  const int now = FlowCurrent;
  if (now == old) return;
  // FindPlayingAlbumIndex has overwritten FlowCurrent, but the moves step it themselves, so the
  // walk must begin from the old value. From 3 to 6 takes three forward moves.
  FlowCurrent = old;
  // The moves do not set the direction themselves, and FinishAlbumFlowMove needs it for the last
  // centre.
  FlowMoveDirection = now > old ? 2 : 1;
  for (int i = 0; i < (now > old ? now - old : old - now); ++i) {
    if (now > old)
      Move2NextAlbumFlow(1);
    else
      Move2PrevAlbumFlow(1);
  }
  FinishAlbumFlowMove();
  FlowEntryAlbum = FlowCurrent;
}

void PlayFlowTrackRow(int row) {
  if (row < 0 || row >= int(AlbumFlowSongs.size()) || PlayList.empty()) return;
  const plat::U16& path = AlbumFlowSongs[size_t(row)];
  const int count = int(PlayList.size());
  int from = CurrentIndex >= 0 && CurrentIndex < count ? CurrentIndex : 0;
  int found = -1;
  if (FlowCurrent == FlowEntryAlbum) {
    // The playing album: the song lies row - AlbumPosition entries away,
    // when the queue holds the album in order.
    const int target = from + (row - Settings.AlbumPosition);
    // With CurrentIndex 12, AlbumPosition 2 and row 5, the target is 15. The path must match as
    // well, since the queue may be in another order; otherwise the search below takes over.
    if (Settings.AlbumPosition >= 0 && target >= 0 && target < count && PlayList[size_t(target)].Text == path)
      found = target;
  }
  if (found < 0) {
    // Search the queue for the path, the way the album lies first.
    const int step = FlowEntryAlbum < FlowCurrent ? 1 : -1;
    // Both passes start at the current entry and go opposite ways, so of several equal paths the
    // nearest one in the first direction wins.
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
      const int dir = pass == 0 ? step : -step;
      for (int i = from; i >= 0 && i < count; i += dir)
        if (PlayList[size_t(i)].Text == path) {
          found = i;
          break;
        }
    }
  }
  if (found < 0) {
    if (DebugOn) DebugPrint(u"not in the queue: %s", path);
    return;
  }
  // Nothing is changed before this point, so a song the queue lacks leaves playback as it was.
  CurrentIndex = found;
  if (FlowCurrent == FlowEntryAlbum) Settings.AlbumPosition = row;
  SeekPending = 0;
  UpdatePlayStatus(0);
  PlayCurrentEntry(1);
  // Has to run before FlowEntryAlbum is updated below, which makes the two equal.
  if (FlowCurrent != FlowEntryAlbum) {
    NowPlayingFolder = CopyFolderPart(CurrentEntry()->Text);
    LoadNowPlayingPicture(NowPlayingFolder, CoverImage, CoverReflectionImage);
    LoadCurrentAlbum(0);
  }
  FlowEntryAlbum = FlowCurrent;
}

// The tests run in order of precedence: corner, pressed buttons, bottom strip, then panel and
// covers. Most branches return, so that one pen-up is not taken twice.
void AlbumFlowPenUp(int x, int y) {
  const int s = ScreenScaleShift, R = TrackRowHeight, W = ScreenWidth, H = ScreenHeight;
  const orvan::Bitmap& P = FlowInfoPanelImage;
  const int px = (W - P.Width) / 2;
  AlbumFlowItem* z = Centre();
  if (y < (15 << s) && x > W - (25 << s)) {
    HandleMinimizeCornerTap(x, y);
    return;
  }
  // The press is used up wherever the pen rises, but acts only when it rises inside the button's
  // area.
  if (PlayPressed) {
    PlayPressed = 0;
    if (InRect(x, y, 0, FlowButtonY, FlowPlayX + FlowPlayImage.Width, H)) PauseMusic();
    return;
  }
  if (FlowInfoPressed) {
    FlowInfoPressed = 0;
    if (InRect(x, y, FlowInfoX, FlowButtonY, W, H)) TurnInfoPanel();
    StopDrag();
    return;
  }
  if (y > H - TopBarHeight && !FlowInfoShown) {
    // A first tap only records its place and time, for the next one to be compared with.
    if (IsDoubleTap(x, y)) {
      LeaveAlbumFlow();
      DragActive = 0;
    } else {
      LastTapX = x;
      LastTapY = y;
      LastTapTick = plat::GetTickCount();
    }
    return;
  }
  if (!DragActive || !IsNearTouchDown(x, y, 5) || !z) return;
  if (FlowRowPressed && IsMoveDue()) {
    if (y < (16 << s) + FlowTrackListOffset) return;
    const int row = (y - 2 * R - (16 << s) - FlowTrackListOffset) / R;
    // The sign is tested apart from row because integer division rounds toward zero: with R = 20,
    // shift 0 and no offset, y = 50 gives -6 / 20 = 0, which would pass for the first row.
    if (y - 2 * R - (16 << s) - FlowTrackListOffset < 0 || row >= int(AlbumFlowSongs.size())) return;
    const int top = (row + 2) * R + (16 << s) + FlowTrackListOffset;
    FlowRowRect[0] = px;
    FlowRowRect[1] = top;
    FlowRowRect[2] = px + P.Width;
    FlowRowRect[3] = top + R;
    PlayFlowTrackRow(row);
    return;
  }
  if (FlowInfoShown && IsMoveDue()) {
    const int top = (16 << s) + 2 * R + FlowTrackListOffset, bottom = (16 << s) + P.Height + FlowTrackListOffset;
    // The panel closes only when the pen went down and rose outside it; a stroke that touches the
    // list at either end leaves it open.
    if (!InRect(x, y, px, top, W - px, bottom) && !InRect(TouchDownX, TouchDownY, px, top, W - px, bottom)) {
      TurnInfoPanel();
      FlowSpeed = 0;
    }
    return;
  }
  if (!FlowInfoShown && IsMoveDue()) {
    // The centre cover is centred, so W - z->X is its right edge: X = 140 in a width of 480 spans
    // 140 to 340. The strips on both sides step to the previous and next album, and pen-down and
    // pen-up must share the same area.
    const bool here = InRect(x, y, z->X, z->Y, W - z->X, H);
    if (here) {
      if (InRect(TouchDownX, TouchDownY, z->X, z->Y, W - z->X, H)) TurnInfoPanel();
      return;
    }
    if (InRect(x, y, 0, 0, z->X, H) && InRect(TouchDownX, TouchDownY, 0, 0, z->X, H)) {
      Move2PrevAlbumFlow(0);
      return;
    }
    if (InRect(x, y, W - z->X, 0, W, H) && InRect(TouchDownX, TouchDownY, W - z->X, 0, W, H)) {
      Move2NextAlbumFlow(0);
      return;
    }
    if (IsNearTouchDown(x, y, 20)) FinishAlbumFlowMove();
  }
}
