/*
 * Plays the slide, flip and rotation between screens as loops that return only when the animation
 * is over. A page is first drawn into the back buffer and copied with Snapshot, and the loops then
 * move, warp or turn those copies. Slides and flips stop the frame timer and end with
 * StartFrameTick, while the rotation leaves the timer as it is. ScreenSnapshot1, ScreenSnapshot2
 * and WorkImage are shared scratch pictures, so their contents last only until the next step that
 * fills them.
 */
#include "orvan/ui/screens/transitions.h"

#include <algorithm>
#include <utility>

#include "orvan/core/phone/power_events.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

using orvan::Bitmap;
using orvan::MainScreen;

namespace {

constexpr uint32_t kSlideStepMs = 50;
constexpr uint32_t kFlipFrameMs = 33;
constexpr uint32_t kRotationSleepMs = 10;
// Goes with the step of width >> 3 in SlideScreens: eight steps cover about one screen width.
constexpr int kSlideSteps = 8;
// Goes with the eighths used in the flip: the moving edge goes from 7/8 of the width to 1/8 in
// seven frames, and back out again.
constexpr int kFoldFrames = 7;
constexpr uint32_t kKeyedFill = 0x10101010;

// Sleeps until ms have passed since the tick `since`.
void SleepUntil(uint32_t since, uint32_t ms) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32.
  const uint32_t spent = plat::GetTickCount() - since;
  if (spent < ms) plat::Sleep(ms - spent);
}

void Copy(const Bitmap& picture, int x, int y) {
  orvan::BlitRectToView(picture, MainScreen, x, y, 0, 0, 0, 0, orvan::SRCCOPY, 32);
}

// The bars drawn over every slide step.
void DrawSlideBars(int barX) {
  DrawBotBar(barX);
  DrawCreditLine();
  DrawStatusBar();
}

void PresentFrame() {
  orvan::ScreenEndDraw(MainScreen);
  orvan::ScreenPresent(MainScreen);
}

}  // namespace

// A start x of 0 means "place it for me": the picture is centred, and the incoming one is moved a
// screen width plus SlideGap to its side. Any other x is used as given. The right picture comes in
// on a forward slide, the left one on a slide back.
void SlideScreens(const Bitmap& left, const Bitmap& right, int leftX, int leftY, int rightX, int rightY, int direction,
                  int barMode) {
  // Without this a frame tick could draw the current screen between two steps.
  plat::KillTimer(MainWindow, kFrameTimer);
  const int width = ScreenWidth;
  const int step = width >> 3;
  if (leftX == 0) {
    if (left.Width != 0) leftX = (width - left.Width) >> 1;
    if (direction == kSlideBack) leftX -= SlideGap + width;
  }
  if (rightX == 0) {
    rightX = (width - right.Width) >> 1;
    if (direction == kSlideForward) rightX += SlideGap + width;
  }
  // Captures by reference, so the bar follows the picture's x at each step. A mode that names
  // neither picture keeps it at 0.
  auto barX = [&] { return barMode == kBarWithLeft ? leftX : barMode == kBarWithRight ? rightX : 0; };
  if (direction == kSlideForward) {
    const int target = (width - left.Width) >> 1;
    for (int i = 0; i < kSlideSteps; i++) {
      const uint32_t start = plat::GetTickCount();
      rightX -= step;
      // Eight steps do not cover the gap, so the last one jumps to the target. With full-width
      // pictures, width 240 and a gap of 16, rightX starts at 256 and would be 16 after eight
      // steps of 30.
      if (rightX <= target || i == kSlideSteps - 1) rightX = target;
      leftX -= step;
      orvan::ScreenBeginDraw(MainScreen);
      orvan::ScreenClear(MainScreen, 0);
      // The outgoing picture is left out of the final frame.
      if (rightX != target) Copy(left, leftX, leftY);
      Copy(right, rightX, rightY);
      DrawSlideBars(barX());
      PresentFrame();
      if (rightX == target) break;
      // Timed from the start of the step, so drawing time counts towards the 50 ms.
      SleepUntil(start, kSlideStepMs);
    }
  } else if (direction == kSlideBack) {
    const int target = (width - right.Width) >> 1;
    for (int i = 0; i < kSlideSteps; i++) {
      const uint32_t start = plat::GetTickCount();
      leftX += step;
      if (leftX > target) leftX = target;
      if (i == kSlideSteps - 1) leftX = 0;
      rightX += step;
      orvan::ScreenBeginDraw(MainScreen);
      orvan::ScreenClear(MainScreen, 0);
      if (leftX != target) Copy(right, rightX, rightY);
      Copy(left, leftX, leftY);
      DrawSlideBars(barX());
      PresentFrame();
      if (leftX == target) break;
      SleepUntil(start, kSlideStepMs);
    }
  }
  StartFrameTick();
}

namespace {

// The part of a flip picture the card turns: a picture taller than the
// screen gives a band of one screen width and 9/8 of its height, from its
// visible top when it starts above the screen (y then becomes 0).
void CutFlipPicture(Bitmap& out, const Bitmap& picture, int& y) {
  if (picture.Height > ScreenHeight) {
    // A screen 320 high gives a band of 360 rows.
    const int band = ScreenHeight + ScreenHeight / 8;
    if (y < 0) {
      // Only the rows from the visible top on are left to copy: a height of 400 at y -50 gives 350
      // rows from row 50, and a height of 500 gives the full 360.
      orvan::CopyBitmapRect(out, picture, ScreenWidth, std::min(picture.Height + y, band), 0, -y, 0);
      y = 0;
    } else {
      orvan::CopyBitmapRect(out, picture, ScreenWidth, band, 0, 0, 0);
    }
  } else {
    orvan::CopyBitmapRect(out, picture, 0, 0, 0, 0, 0);
  }
}

// Draws the frames of one flip. ScreenSnapshot1 must already hold the background, since each frame
// paints it first to cover the frame before.
struct FlipDrawing {
  int albumFlow;

  // What stands over every flip frame.
  void DrawBars() const {
    DrawStatusBar();
    if (albumFlow) DrawFlowButtons();
    else DrawSongBar(0);
  }

  // A shrinking or growing frame: picture resized, on the background, with
  // its reflection right below it; drawn as fast as it can be.
  void SizedFrame(const Bitmap& picture, int w, int h, int y, bool reflection) const {
    orvan::ScreenBeginDraw(MainScreen);
    orvan::ResizeBitmap(WorkImage, MainScreen, picture, w, h, false);
    orvan::BitmapShowFullScreen(ScreenSnapshot1, MainScreen, 32);
    // Centred by the width of the resized picture, so a shrinking card stays in the middle.
    const int x = (ScreenWidth - WorkImage.Width) / 2;
    Copy(WorkImage, x, y);
    if (reflection && orvan::MakeReflection(FlipFrameImage, WorkImage, 0)) Copy(FlipFrameImage, x, y + WorkImage.Height);
    DrawBars();
    PresentFrame();
  }

  // A folding or unfolding frame: the picture warped onto the corners,
  // paced 33 ms from the last presented one.
  void WarpedFrame(const Bitmap& picture, const int32_t (&c)[8], int y, bool reflection) const {
    orvan::ScreenBeginDraw(MainScreen);
    // The fill goes with the blit below. In the album flow the card is drawn keyed over the
    // covers; otherwise the area outside the corners is 0, like the cleared background it is
    // copied onto.
    orvan::WarpBitmapTrapezoid(WorkImage, MainScreen, picture, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                               albumFlow ? kKeyedFill : 0, reflection);
    orvan::BitmapShowFullScreen(ScreenSnapshot1, MainScreen, 32);
    orvan::BlitRectToView(WorkImage, MainScreen, (ScreenWidth - WorkImage.Width) / 2, y, 0, 0, 0, 0,
                          albumFlow ? orvan::BLIT_KEYED : orvan::SRCCOPY, 32);
    DrawBars();
    orvan::ScreenEndDraw(MainScreen);
    // The wait sits between drawing and presenting, so uneven drawing times do not show in the
    // pace. When the last tick is more than 33 ms old there is no wait.
    SleepUntil(LastFrameTick, kFlipFrameMs);
    orvan::ScreenPresent(MainScreen);
    LastFrameTick = plat::GetTickCount();
  }
};

// Corner indexes into {x1, y1, x2, y2, x3, y3, x4, y4}: top-left,
// top-right, bottom-left, bottom-right.
enum { TLx, TLy, TRx, TRy, BLx, BLy, BRx, BRy };

}  // namespace

// Shrinks the front, folds it to an edge, unfolds the back from there and grows it to size.
// Direction 1 moves the right edge and any other value the left. Outside the album flow
// TrackListShown changes between the two halves, so whatever is drawn later sees the new side.
void FlipNowPlayingScreen(const Bitmap& front, const Bitmap& back, int frontY, int backY, bool frontReflection,
                          bool backReflection, int direction, int albumFlow) {
  plat::KillTimer(MainWindow, kFrameTimer);
  // The sides are copied before ScreenSnapshot1 is overwritten with the background, so that
  // picture may itself be passed in, as when SnapshotAlbumFlowInfo has left the panel there.
  Bitmap F, B;
  CutFlipPicture(F, front, frontY);
  CutFlipPicture(B, back, backY);
  const FlipDrawing draw{albumFlow};

  orvan::ScreenBeginDraw(MainScreen);
  if (albumFlow) DrawAlbumFlow(0.0f);
  else orvan::ScreenClear(MainScreen, 0);
  Snapshot(ScreenSnapshot1);

  // Shrink.
  int w = F.Width, h = F.Height, y = frontY;
  for (int k = 1; k <= 2; k++) {
    w = F.Width - k * (F.Width >> 5);
    h = F.Height - k * (F.Height >> 5);
    // The top moves down by half of what the height loses, which keeps the card centred: a height
    // of 320 becomes 310 and then 300, with y 5 and 10 lower.
    y = frontY + k * (F.Height >> 6);
    draw.SizedFrame(F, w, h, y, frontReflection);
  }

  // Fold: the front narrows towards its far edge.
  const int a = w >> 3, b = h >> 5;
  int32_t c[8];
  if (direction == 1) {
    const int32_t fold[8] = {0, b, w - a, 0, 0, h - b, w - a, h};
    std::copy(fold, fold + 8, c);
  } else {
    const int32_t fold[8] = {w - a, 0, 0, b, w - a, h, 0, h - b};
    std::copy(fold, fold + 8, c);
  }
  // The corners change after each drawing, so the seventh frame shows six changes. With w 226 and
  // h 300, a is 28 and b is 9: the moving edge goes from 198 to 30, and the far edge's height from
  // 282 to 174.
  for (int i = 0; i < kFoldFrames; i++) {
    draw.WarpedFrame(F, c, y, frontReflection);
    if (direction == 1) {
      c[TRx] -= a, c[BRx] -= a, c[TLy] += b, c[BLy] -= b;
    } else {
      c[TLx] -= a, c[BLx] -= a, c[TRy] += b, c[BRy] -= b;
    }
  }

  // The card's edge: the other side is up from here.
  if (!albumFlow) TrackListShown = !TrackListShown;

  // Unfold: the back widens from the edge.
  const int w2 = B.Width - (B.Width >> 4), h2 = B.Height - (B.Height >> 4);
  // For a back of 240 by 320, w2 is 225 and h2 is 300, so a2 is 28, b2 is 9 and q is 75. Over
  // seven frames the moving edge goes from 28 to 196, and its inset at top and bottom shrinks from
  // 75 to 21.
  const int a2 = w2 >> 3, b2 = h2 >> 5, q = h2 >> 2;
  if (direction == 1) {
    const int32_t unfold[8] = {0, 0, a2, q, 0, h2, a2, h2 - q};
    std::copy(unfold, unfold + 8, c);
  } else {
    const int32_t unfold[8] = {a2, q, 0, 0, a2, h2 - q, 0, h2};
    std::copy(unfold, unfold + 8, c);
  }
  // Starts lower by 1/32 of the height, which the two growing frames take back in steps of 1/64 to
  // end at backY.
  const int backTop = backY + (B.Height >> 5);
  for (int i = 0; i < kFoldFrames; i++) {
    draw.WarpedFrame(B, c, backTop, backReflection);
    if (direction == 1) {
      c[TRx] += a2, c[BRx] += a2, c[TRy] -= b2, c[BRy] += b2;
    } else {
      c[TLx] += a2, c[BLx] += a2, c[TLy] -= b2, c[BLy] += b2;
    }
  }

  // Grow back to full size.
  for (int k = 1; k <= 2; k++)
    draw.SizedFrame(B, w2 + k * (B.Width >> 5), h2 + k * (B.Height >> 5), backTop - k * (B.Height >> 6),
                    backReflection);

  StartFrameTick();
}

namespace {

// Shows six frames in which the picture turns by angleStep and nears the size ratio toExtent /
// fromExtent. The first frame is already turned by firstAngle but still has its own size.
void AnimateRotation(const Bitmap& picture, int fromExtent, int toExtent, int firstAngle, int angleStep) {
  // Neither extent can scale anything when it is 0 or less (and the ratio
  // would divide by it).
  // A dark panel shows nothing.
  if (fromExtent <= 0 || toExtent <= 0 || LcdOff) return;
  const double ratio = double(toExtent) / double(fromExtent);
  int dw, dh;
  if (ratio > 1.0) {
    const double s = ratio - 1.0;
    // A fifth of the whole change per frame, because six frames have five changes between them.
    // From 200 to 300 the ratio is 1.5, so a width of 200 grows by 20 each time and reaches 300 in
    // the sixth frame.
    dw = int(picture.Width * s * 0.2);
    dh = int(picture.Height * s * 0.2);
  } else {
    const double s = 1.0 - ratio;
    dw = int(-picture.Width * s * 0.2);
    dh = int(-picture.Height * s * 0.2);
  }
  Bitmap sized;
  int w = picture.Width, h = picture.Height;
  for (int k = 0; k < 6; k++) {
    // Resized from the original picture each time, so scaling losses do not add up.
    orvan::ResizeBitmap(sized, MainScreen, picture, w, h, false);
    orvan::RotateBitmap(RotationImage, sized, firstAngle + k * angleStep, 0);
    orvan::ScreenBeginDraw(MainScreen);
    orvan::ScreenClear(MainScreen, 0);
    Copy(RotationImage, (ScreenWidth - RotationImage.Width) / 2, (ScreenHeight - RotationImage.Height) / 2);
    DrawStatusBar();
    DrawSongBar(0);
    PresentFrame();
    plat::Sleep(kRotationSleepMs);
    w += dw;
    h += dh;
  }
}

}  // namespace

void AnimateRotationPlus90(const Bitmap& picture, int fromExtent, int toExtent) {
  // The angles run 15, 30 and so on to 90.
  AnimateRotation(picture, fromExtent, toExtent, 15, 15);
}

void AnimateRotationMinus90(const Bitmap& picture, int fromExtent, int toExtent) {
  // The angles run from 345 down to 270.
  AnimateRotation(picture, fromExtent, toExtent, 345, -15);
}

void Snapshot(Bitmap& target) { orvan::LoadPicture(target, MainScreen, nullptr, orvan::kFitNatural, 0, 0); }

void SnapshotListPage(Bitmap& target, uint8_t screenState) {
  // A state without a page drawer draws nothing here, and the snapshot then holds whatever was in
  // the back buffer.
  DrawListPage(screenState);
  Snapshot(target);
}

void SnapshotNowPlaying(Bitmap& target) {
  DrawNowPlayingScreen(0);
  Snapshot(target);
}

void SnapshotFolderBrowser(Bitmap& target) {
  orvan::ScreenClear(MainScreen, 0xFF);
  // The list and header alone, without the browser's own bars, as the slide draws its bars over
  // every step.
  DrawFolderList();
  Snapshot(target);
}

void SnapshotAlbumFlowInfo() {
  const uint8_t rotation = MainScreen.Rotation;
  const bool turned = rotation == orvan::kRotation90 || rotation == orvan::kRotation270;
  if (turned) {
    // The swapped sides and the screen's rotation belong together: the panel is centred by
    // ScreenWidth, so both change before the drawing and both are put back at the end.
    std::swap(ScreenWidth, ScreenHeight);
    orvan::ScreenApplyRotation(MainScreen, orvan::kRotation0);
  }
  DrawAlbumFlowInfoPanel();
  Snapshot(ScreenSnapshot2);
  // Cuts the panel out of the full picture at the place where it was drawn. Both shared snapshots
  // are overwritten.
  orvan::CopyBitmapRect(ScreenSnapshot1, ScreenSnapshot2, FlowInfoPanelImage.Width, FlowInfoPanelImage.Height,
                        (ScreenWidth - FlowInfoPanelImage.Width) / 2, StatusBarHeight, 0);
  if (turned) {
    std::swap(ScreenWidth, ScreenHeight);
    orvan::ScreenApplyRotation(MainScreen, rotation);
  }
}

void MinimizePlayer() {
  // The fade has to come before the suspend, since frames no longer reach the user on a suspended
  // screen.
  ScreenFadeOut(6);
  orvan::ScreenSuspend(MainScreen);
  plat::ShowWindow(MainWindow, plat::SW_MINIMIZE);
  MinimizeTick = plat::GetTickCount();
}

int HandleMinimizeCornerTap(int x, int y) {
  // The corner scales with the screen: at shift 1 and width 480 it is y below 30 and x above 430.
  if (y < (15 << ScreenScaleShift) && x > ScreenWidth - (25 << ScreenScaleShift)) {
    MinimizePlayer();
    return 1;
  }
  return 0;
}

void ClearMinimizeTick() { MinimizeTick = 0; }

void PM2Back() {
  if (DebugOn) DebugPrint(u"PM2Back %d", int(Settings.ScreenState));
  if (!IsShown(Screen::NowPlaying)) return;
  // Changed first, so the header buttons and the page below are those of the screen being returned
  // to.
  Settings.ScreenState = Settings.PrevScreenState;
  StopKineticScrolling();
  ClearFolderOverscroll();
  // Both pages are drawn in the same back buffer, so this one must be copied before the list page
  // is drawn over it.
  SnapshotNowPlaying(ScreenSnapshot2);
  UpdateHeaderButtons(Settings.ScreenState);
  // From the folder browser the Songs page slides in; the next frame tick
  // draws the browser.
  DrawListPage(IsShown(Screen::FolderBrowser) ? uint8_t(Screen::Songs) : Settings.ScreenState);
  Snapshot(ScreenSnapshot1);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideBack, kBarWithLeft);
  pressFadeActive = 0;  // the press highlight stops
}

// Leaves Settings.ScreenState as it finds it; the header buttons follow the value set by then. The
// browser is copied first, because the Songs page is drawn into the same buffer.
void SlideInSongsScreen() {
  SnapshotFolderBrowser(ScreenSnapshot1);
  UpdateHeaderButtons(Settings.ScreenState);
  DrawSongsPage();
  Snapshot(ScreenSnapshot2);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideForward, kBarFixed);
}
