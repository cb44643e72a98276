// The Now Playing screen: the cover with its reflection under the song bar
// and the slide panel, or, turned over, the album's track list.
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screen_shown.h"
#include "orvan/ui/screens/transitions.h"
#include "orvan/ui/view_fill.h"

using orvan::MainScreen;
using orvan::SRCCOPY;

namespace {

void Blit(const orvan::Bitmap& picture, int x, int y) {
  orvan::BlitRectToView(picture, MainScreen, x, y, 0, 0, 0, 0, SRCCOPY, 32);
}

}  // namespace

// The view is cleared before the off-screen test, so a page slid wholly past the left edge leaves
// it black. The list page is drawn before the song bar, which then covers rows scrolled up beneath
// it.
void DrawNowPlayingScreen(int offsetX) {
  orvan::ScreenClear(MainScreen, 0);
  if (offsetX <= -ScreenWidth) return;
  if (TrackListShown) {
    DrawTrackListPage(offsetX);
    DrawSongBar(offsetX);
    return;
  }
  Blit(HasCover ? CoverImage : DefaultCoverImage, offsetX + CoverX, CoverY);
  Blit(CoverReflectionImage, offsetX + CoverX, ReflectionY);
  DrawSongBar(offsetX);
  DrawSlidePanel(offsetX);
}

void DrawTrackListPage(int offsetX) {
  const int s = ScreenScaleShift, b = SongBarHeight, r = TrackRowHeight;
  Blit(TrackListBackImage, offsetX, b + (16 << s));
  if (TrackRowPressed) {
    const PressRect& p = TrackRowPressRect;
    FillViewRect(BlueBrush, offsetX + p.left, p.top, offsetX + p.right, p.bottom, 32);
  }
  // A negative position means no row is marked.
  if (Settings.AlbumPosition >= 0) {
    // Centres the mark in its row. With offset -50, row height 40, icon height 20, position 3,
    // shift 0 and a bar of 60: -50 + 10 + 120 + 16 + 60 = 156.
    const int y = TrackListOffset + (r - SmallPlayImage.Height) / 2 + r * Settings.AlbumPosition + (16 << s) + b;
    // A mark scrolled up to the status bar is skipped. It shows the current state, unlike the
    // transport button.
    if (y > StatusBarHeight) Blit(Settings.Paused ? SmallPauseImage : SmallPlayImage, offsetX + (18 << s), y);
  }
  DrawNowPlayingTrackList(TrackListOffset);
}

bool NowPlayingShowsTrackList() { return TrackListShown != 0; }

void ShowNowPlayingFromRight() {
  // Set before the early return, so the cover side is up even when no slide runs.
  TrackListShown = 0;
  if (!ScreenShowsFrames()) return;
  SnapshotNowPlaying(ScreenSnapshot2);
  SlideScreens(ScreenSnapshot1, ScreenSnapshot2, 0, 0, 0, 0, kSlideForward, kBarWithLeft);
}
