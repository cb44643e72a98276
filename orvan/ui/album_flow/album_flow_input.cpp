// The album flow under the pen, as far as the main window routes it: the
// play and info buttons and the drag start at the pen-down, the covers or
// the info panel's rows following the finger, the flick that leaves the
// flow, the release rules before AlbumFlowPenUp, and the kinetic step.
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/hit_rect.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_gestures.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/system/clock.h"

namespace {

constexpr int kTapRadius = 10;
constexpr int kTrackListGap = 16;
// The covers keep their momentum unless the pen rested this long.
constexpr uint32_t kFlowRestMs = 500;
constexpr float kFlowRestSpeed = 0.6f, kFlowSpeedDecay = 0.8f;
constexpr double kFlowStepScale = 90.0, kFlowDragDecay = 0.75;

// The top of the first track row on screen, moving with the scroll: offset 30, rows of 40 and a
// scaled gap of 16 give 126.
int RowsTop() { return FlowTrackListOffset + 2 * TrackRowHeight + Scaled(kTrackListGap); }

}  // namespace

// Buttons are tested first and return 0, so a press on one never starts a drag. Anything else
// starts one and returns 1.
int AlbumFlowTouchDown(int x, int y) {
  int w = ScreenWidth, h = ScreenHeight;
  int px = (w - FlowInfoPanelImage.Width) / 2;
  if (PointInRect(x, y, FlowPlayX, FlowButtonY, FlowPlayX + FlowPlayImage.Width, h)) {
    PlayPressed = 1;
    return 0;
  }
  if (PointInRect(x, y, FlowInfoX, FlowButtonY, w, h)) {
    FlowInfoPressed = 1;
    return 0;
  }
  if (FlowInfoShown && PointInRect(x, y, px, 0, w - px, h)) {
    BeginTouchDrag(x, y);
    int top = RowsTop();
    // A press above the rows still drags the list. Without this test a y just above top would
    // divide to 0 and mark the first row.
    if (y < top || TrackRowHeight <= 0) return 1;
    // With top 126 and rows of 40, y = 250 gives row 3, whose rectangle runs from 246 to 286.
    int row = (y - top) / TrackRowHeight;
    if (row < int(AlbumFlowSongs.size())) {
      FlowRowRect[0] = px;
      FlowRowRect[1] = top + row * TrackRowHeight;
      FlowRowRect[2] = px + FlowInfoPanelImage.Width;
      FlowRowRect[3] = FlowRowRect[1] + TrackRowHeight;
      FlowRowPressed = 1;
    }
  }
  // A move still running is brought to its end first, so the new drag starts from settled covers.
  if (FlowMoveDirection != 0) FinishAlbumFlowMove();
  BeginTouchDrag(x, y);
  return 1;
}

// A finger moving right makes FlowSpeed negative; the kinetic step subtracts in the same sense.
void AlbumFlowTouchMove(int dx, int dy) {
  if (FlowInfoShown) ScrollAlbumFlowTrackList(dy);
  else FlowSpeed -= float(dx);
}

void AlbumFlowGestures() {
  int flick = Scaled(kFlickDistance);
  if (FlowInfoShown) {
    if (!FlowRowPressed) return;
    // Once the finger leaves the tap radius the press counts as a scroll, and the row stays
    // unmarked even if the finger returns.
    if (!IsNearTouchDown(TouchX, TouchY, kTapRadius)) {
      FlowRowPressed = 0;
      return;
    }
    if (TrackRowHeight <= 0) return;
    // The rectangle is worked out again from the current offset so that the highlight follows the
    // scrolling list; left and right don't change.
    int row = (TouchY - 2 * TrackRowHeight - FlowTrackListOffset - Scaled(kTrackListGap)) / TrackRowHeight;
    int top = (row + 2) * TrackRowHeight + Scaled(kTrackListGap) + FlowTrackListOffset;
    FlowRowRect[1] = top;
    FlowRowRect[3] = top + TrackRowHeight;
    return;
  }
  bool down = KineticVelocity < -flick, up = KineticVelocity > flick;
  // Between the two thresholds no flick leaves the flow, however fast.
  if (TouchX < ThirdHeight) {
    if (ViewRotation == 4 ? down : up) LeaveAlbumFlow();
  } else if (TouchX > TwoThirdsHeight) {
    if (ViewRotation == 1 ? down : up) LeaveAlbumFlow();
  }
}

void AlbumFlowReleasePrepare(bool slow) {
  if (FlowInfoShown) {
    PrepareListBounce(FlowTrackOverscroll, FlowTrackListOffset, FlowTrackListMin, slow);
    return;
  }
  // Both of the last two speeds must be low, so a single slow sample at the end of a quick swipe
  // doesn't kill the momentum. A long rest does so by itself, before the last move or after it.
  if ((SpeedX < kSlowReleaseSpeed && PrevSpeedX < kSlowReleaseSpeed) || LastMoveInterval > kFlowRestMs ||
      plat::GetTickCount() - LastMoveTick > kFlowRestMs) {
    if (DebugOn) DebugPrint(u"reset X %f %f %d", SpeedX, PrevSpeedX, int(LastMoveInterval));
    FlowDragVelocity = 0;
    FlowDragTime = 0;
  }
}

void AlbumFlowPenUpFinish() {
  DragActive = 0;
  FlowRowPressed = 0;
  PlayPressed = 0;
  FlowInfoPressed = 0;
}

// The order matters: momentum is settled before AlbumFlowPenUp runs, and the press flags stay set
// until it has returned.
void AlbumFlowRelease(int x, int y, bool slow) {
  AlbumFlowReleasePrepare(slow);
  AlbumFlowPenUp(x, y);
  AlbumFlowPenUpFinish();
  UpdateFrame();
}

void AlbumFlowKineticStep() {
  if (FlowInfoShown) {
    ListKineticStep(ScrollAlbumFlowTrackList, FlowTrackOverscroll);
    return;
  }
  if (DebugOn)
    DebugPrint(u"AF CAF=%d D=%f P=%d M=%d", int(FlowCurrent), FlowDragVelocity, int(DragActive),
               int(FlowMoveDirection));
  if (DragActive) return;
  // A speed of 1.0 goes to 0.8, 0.64 and 0.512, and then to 0; the cut-off keeps it from shrinking
  // for ever.
  if (FlowSpeed >= -kFlowRestSpeed && FlowSpeed <= kFlowRestSpeed) FlowSpeed = 0;
  else FlowSpeed *= kFlowSpeedDecay;
  // Zero time means no fling is left, and also guards the division below.
  if (FlowDragTime == 0) return;
  // Velocity 40 over a time of 100 gives step 36, then 30 gives 27. Once the result truncates to
  // 0, both values are cleared and the fling ends.
  int step = int(FlowDragVelocity * kFlowStepScale / FlowDragTime);
  if (step == 0) {
    FlowDragVelocity = 0;
    FlowDragTime = 0;
    return;
  }
  FlowSpeed -= float(step);
  FlowDragVelocity *= kFlowDragDecay;
}
