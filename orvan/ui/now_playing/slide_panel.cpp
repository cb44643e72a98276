// The slide panel under the song bar: repeat and shuffle, the position bar,
// the "k of N" index and the elapsed and remaining times.
#include <algorithm>
#include <cstdlib>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/skin_values.h"
#include "orvan/ui/view_fill.h"
#include "platform/text/format.h"

using orvan::BLIT_KEYED;
using orvan::MainScreen;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDarkKey = 0x0A0A0A;  // the ground white texts are keyed on

void RenderWhite(orvan::Bitmap& picture, plat::U16View text) {
  if (!orvan::RenderText(picture, MainScreen, TextHeight, 400, kWhite, text, 0, 0, 0, 0, kDarkKey, false, 0))
    orvan::BitmapRelease(picture, false);
}

// "m:ss", with a minus sign for a negative count; the parts are magnitudes of
// the quotient and remainder truncated toward zero.
plat::U16 MinutesText(int seconds) {
  const int minutes = std::abs(seconds / 60), rest = std::abs(seconds % 60);
  return seconds < 0 ? plat::Format(u"-%d:%02d", minutes, rest) : plat::Format(u"%d:%02d", minutes, rest);
}

void Blit(const orvan::Bitmap& picture, int x, int y, uint32_t op, uint32_t alpha) {
  orvan::BlitRectToView(picture, MainScreen, x, y, 0, 0, 0, 0, op, alpha);
}

void BlitFrame(const orvan::Bitmap& strip, int frame, int frameWidth, int x, int y, uint32_t alpha) {
  const int srcX = frame * frameWidth;
  if (frameWidth > 0 && srcX + frameWidth <= strip.Width)
    orvan::BlitRectToView(strip, MainScreen, x, y, frameWidth, 0, srcX, 0, BLIT_KEYED, alpha);
}

}  // namespace

plat::U16 ElapsedTimeText(int seconds) { return MinutesText(seconds); }

plat::U16 RemainingTimeText(int seconds, int duration) {
  // The remaining time is rounded up: it reads 0 only once the position has
  // passed the duration.
  const int r = int(double(seconds) - double(duration) - 0.9);
  return MinutesText(r);
}

void UpdateTimeTexts(int seconds) {
  RenderWhite(ElapsedTimeImage, ElapsedTimeText(seconds));
  RenderWhite(RemainingTimeImage, RemainingTimeText(seconds, Duration));
}

plat::U16 TrackIndexText() {
  // Under shuffle the index counts the songs heard; else the queue place.
  const int identity = Settings.PlayIdentity, index = CurrentIndex + 1;
  const bool shuffled = PlayShuffle != kShuffleOff;
  const int shown = shuffled ? identity : index, other = shuffled ? index : identity;
  return DebugOn ? plat::Format(u"%d of %d(%d)", shown, NoMusic(), other) : plat::Format(u"%d of %d", shown, NoMusic());
}

void UpdateTrackIndexText() {
  RenderWhite(TrackIndexImage, TrackIndexText());
  TrackIndexX = (ScreenWidth - TrackIndexImage.Width) >> 1;
  TrackIndexY = (10 << ScreenScaleShift) + 2 * SongBarHeight - TrackIndexImage.Height;
}

void DrawSlidePanel(int offsetX) {
  const int W = ScreenWidth, b = SongBarHeight, t = StatusBarHeight;
  uint8_t& a = SlidePanelAlpha;
  if (!ShowSlide && a == 0) return;
  if (a > 0) {
    FillViewRect(BlackBrush, offsetX, t + b, offsetX + W, t + 2 * b, std::min<uint32_t>(a, 14));
    BlitFrame(RepeatImage, RepeatAlbum, RepeatFrameWidth, offsetX + SlideBarMargin, ToggleY, a);
    BlitFrame(ShuffleImage, PlayShuffle, ShuffleFrameWidth, offsetX + ShuffleButtonX, ToggleY, a);
    Blit(SmallBarOffImage, offsetX + PositionBarX, PositionBarY, BLIT_KEYED, std::min<uint32_t>(a, 20));
    DrawPressFade(RepeatPressed, offsetX + SlideBarMargin, ToggleY, RepeatFrameWidth, RepeatImage.Height, 30);
    DrawPressFade(ShufflePressed, offsetX + ShuffleButtonX, ToggleY, ShuffleFrameWidth, ShuffleImage.Height, 30);

    // The filled part stays on the bar: a position past the duration or a
    // knob dragged before the bar's start draws no more than the bar.
    const int barWidth = SmallBarOnImage.Width;
    int64_t filled;
    if (SeekPreview) {
      filled = int64_t(PositionKnobX) - PositionBarX;
    } else {
      filled = Duration > 0 ? int64_t(std::max(PlayPosition, 0)) * barWidth / Duration : 0;
    }
    const int g = int(std::clamp<int64_t>(filled, 0, barWidth));
    if (!SeekPreview) PositionKnobX = PositionBarX + g - SmallBarButtonImage.Width / 2;
    if (g > 0)
      orvan::BlitRectToView(SmallBarOnImage, MainScreen, offsetX + PositionBarX, PositionBarY, g, 0, 0, 0, BLIT_KEYED,
                            a);
    Blit(SmallBarButtonImage, offsetX + PositionKnobX, PositionKnobY, BLIT_KEYED, a);
    if (SeekPreview) {
      const int cx = offsetX + PositionKnobX + (SmallBarButtonImage.Width - PressedImage.Width) / 2;
      const int cy = PositionKnobY + (SmallBarButtonImage.Height - PressedImage.Height) / 2;
      Blit(PressedImage, cx, cy, orvan::SRCCOPY, 32);
    }
    Blit(TrackIndexImage, offsetX + TrackIndexX, TrackIndexY, BLIT_KEYED, a);
    Blit(ElapsedTimeImage, offsetX + ElapsedX, TimeTextY, BLIT_KEYED, a);
    Blit(RemainingTimeImage, offsetX + RemainingX, TimeTextY, BLIT_KEYED, a);
  }
  if (ShowSlide && a != 30) a = uint8_t(std::min(a + 5, 30));
  else if (!ShowSlide && a != 0) a = uint8_t(std::max(a - 5, 0));
}

bool SeekPreviewShown() { return SeekPreview != 0; }
