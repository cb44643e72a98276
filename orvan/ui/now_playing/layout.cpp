// Where every element of the screens stands for the current view, and the
// song bar's size, which follows its texts.
#include <algorithm>

#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/skin/skin_values.h"

namespace {

const orvan::Bitmap& ShownCover() { return HasCover ? CoverImage : DefaultCoverImage; }

// Half a width difference, rounded down.
int HalfOf(int difference) { return difference >> 1; }

}  // namespace

// The height matters just in the last case: with a screen of 800, a panel of 100 and a cover of
// 480 the top is 220. A cover too tall for its space starts at 0 instead of above the screen.
int CoverTopFor(int coverHeight) {
  const int s = ScreenScaleShift;
  int y;
  if (Settings.AlbumLayout == 0) y = 3 * TextHeight + (20 << s);  // under a song bar of three lines
  else if (NoSoftKey) y = SongBarHeight + StatusBarHeight;          // right under the song bar
  else y = ScreenHeight - PanelStrip.Height - coverHeight;         // standing on the transport panel
  return std::max(y, 0);
}

// Sets CoverY alone; whoever needs ReflectionY has to work it out from CoverY afterwards.
void PlaceNowPlayingCover(const orvan::Bitmap& cover) { CoverY = CoverTopFor(cover.Height); }

void PlaceNowPlayingCover() { PlaceNowPlayingCover(DefaultCoverImage); }

void ComputeLayout() {
  const uint8_t r = ViewRotation, p = LayoutRotation;
  if (r != p) {
    // 0 and 2 are the upright views, 1 and 4 the turned ones. Going from 0 to 2 keeps width and
    // height, going from 0 to 1 swaps them.
    const bool bothUpright = (r == 0 || r == 2) && (p == 0 || p == 2);
    const bool bothTurned = (r == 1 || r == 4) && (p == 1 || p == 4);
    if (!bothUpright && !bothTurned) std::swap(ScreenWidth, ScreenHeight);
    // Remembering the view makes a second call harmless; without it the sizes would be swapped
    // back.
    LayoutRotation = r;
  }
  // Runs after the swap, as do the reads of W and H below, so the positions follow the new view.
  ComputeBarGeometry();
  const int s = ScreenScaleShift;
  const int W = ScreenWidth, H = ScreenHeight;

  const orvan::Bitmap& cover = ShownCover();
  CoverX = HalfOf(W - cover.Width);
  PanelTop = H - PanelStripHeight;
  PlayButtonX = HalfOf(W - PlayImage.Width);
  // The distance between the left edges of neighbouring buttons: with s = 1 and a play button of
  // 60 it is 18 + 120 = 138.
  const int d = (9 << s) + 2 * PlayImage.Width;
  BackwardButtonX = PlayButtonX - d;
  ForwardButtonX = PlayButtonX + d;
  VolumeBarX = HalfOf(W - BarOnImage.Width);
  // This is 36 scaled pixels below PanelTop, so the volume bar lies inside the transport panel.
  VolumeBarY = H + (36 << s) - PanelStripHeight;
  // Centres the knob on the bar. A knob taller than the bar gives a negative half: 10 and 30 put
  // it 10 pixels higher than the bar.
  VolumeKnobY = VolumeBarY + (BarOnImage.Height - BarButtonImage.Height) / 2;
  PositionBarX = HalfOf(W - SmallBarOnImage.Width);
  ShuffleButtonX = W - (3 << s) - ShuffleFrameWidth;
  // Needs PositionBarX from above and the current width of the time picture. PlaceTimeTexts sets
  // both time positions again with slightly narrower gaps.
  ElapsedX = PositionBarX - (6 << s) - ElapsedTimeImage.Width;
  RemainingX = PositionBarX + SmallBarOnImage.Width + (6 << s);
  TrackIndexX = HalfOf(W - TrackIndexImage.Width);
  NowPlayingButtonX = W - NowPlayingButtonImage.Width;
  BrowserButtonY = 19 << s;
  CreditY = H - (13 << s);
  FlowBaseline = H - SongBarHeight;
  FlowPlayX = 6 << s;
  FlowInfoX = W - (6 << s) - FlowInfoImage.Width;
  FlowButtonY = H - (6 << s) - FlowPlayImage.Height;
  ScrollbarRightX = W - (6 << s);
  FlowAlbumX = HalfOf(W - FlowAlbumCaptionImage.Width);
  FlowArtistX = HalfOf(W - FlowArtistCaptionImage.Width);
  FlowTitleX = HalfOf(W - FlowSongTitleImage.Width);

  CoverY = CoverTopFor(cover.Height);
  ReflectionY = CoverY + cover.Height;
}

void ResizeSongBar() {
  const int s = ScreenScaleShift;
  const int texts = SongTitleText.picture.Height + SongAlbumText.picture.Height + SongArtistText.picture.Height;
  // The bar follows its three texts but keeps a minimum. With s = 1, texts of 30, 24 and 24 add up
  // to 78, so the bar is 84 high.
  const int b = std::max(texts, 42 << s);
  SongBarHeight = b;
  // Without the bar picture there is no background to draw; the height stands.
  if (!orvan::ResizeBitmap(SongBarImage, orvan::MainScreen, TopBarImage, 1, b, false))
    orvan::BitmapRelease(SongBarImage, false);
  if (DebugOn) DebugPrint(u"SongBar Height %d", b);
  const int barHeight = SmallBarOnImage.Height;
  // The position bar hangs two of its own heights below the song bar, so it has to be placed again
  // whenever the texts change the bar's height.
  PositionBarY = StatusBarHeight + b + 2 * barHeight;
  PositionKnobY = PositionBarY + (barHeight - SmallBarButtonImage.Height) / 2;
  // The picture's bottom edge meets the lower end of the repeat and shuffle boxes tested in
  // now_playing_input.cpp, which reach two song bars below the status bar.
  ToggleY = StatusBarHeight + 2 * b - RepeatImage.Height;
}

void LayoutSongBar() {
  ResizeSongBar();
  InitSongBarMarquees();
  // Uses the same formula as ComputeLayout, so the title is centred without laying out the whole
  // screen.
  FlowTitleX = HalfOf(ScreenWidth - FlowSongTitleImage.Width);
}

void PlaceTimeTexts() {
  const int s = ScreenScaleShift;
  // Subtracting the text's width keeps its right edge at a fixed gap from the bar, so a longer
  // time grows to the left. PositionBarX and PositionBarY must be set before this runs.
  ElapsedX = PositionBarX - (5 << s) - ElapsedTimeImage.Width;
  RemainingX = PositionBarX + SmallBarOnImage.Width + (4 << s);
  TimeTextY = PositionBarY + HalfOf(SmallBarOnImage.Height - ElapsedTimeImage.Height);
}
