// The song bar: artist, title and album (each a marquee when too wide), the
// back and flip buttons, and under the screen the transport panel with the
// volume bar.
#include <algorithm>

#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/marquee.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/bars/top_buttons.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/skin_values.h"
#include "orvan/ui/view_fill.h"
#include "platform/system/clock.h"

using orvan::BLIT_ALPHA;
using orvan::BLIT_KEYED;
using orvan::MainScreen;
using orvan::SRCCOPY;

namespace {

// The three texts in their order on the bar, top to bottom.
SongBarText* const kBarTexts[] = {&SongArtistText, &SongTitleText, &SongAlbumText};

void Blit(const orvan::Bitmap& picture, int x, int y, uint32_t op, uint32_t alpha) {
  orvan::BlitRectToView(picture, MainScreen, x, y, 0, 0, 0, 0, op, alpha);
}

// A slice of a picture, w wide from source x, cut to what the picture holds.
void BlitColumns(const orvan::Bitmap& picture, int x, int y, int w, int srcX, uint32_t op, uint32_t alpha) {
  // With a picture 100 wide, srcX 60 and w 50, only 40 columns are left to draw. A source start at
  // or past the right edge gives zero or less and draws nothing.
  w = std::min(w, picture.Width - srcX);
  if (w > 0 && srcX >= 0) orvan::BlitRectToView(picture, MainScreen, x, y, w, 0, srcX, 0, op, alpha);
}

// Everything here fades with the song bar's alpha, but the strip and the volume bar stop at lower
// caps: at a = 24 the strip is drawn at 15, the empty bar at 20 and the filled part at 24.
void DrawTransportPanel(int offsetX, uint8_t a) {
  const int W = ScreenWidth;
  orvan::BlitToScreen(PanelStrip, MainScreen, offsetX, PanelTop, W, 0, BLIT_ALPHA, std::min<uint32_t>(a, 15));
  Blit(ForwardImage, offsetX + ForwardButtonX, PanelTop, SRCCOPY, a);
  Blit(BackwardImage, offsetX + BackwardButtonX, PanelTop, SRCCOPY, a);
  // The button shows what a press would do, so a paused player gets the play picture.
  Blit(Settings.Paused ? PlayImage : PauseImage, offsetX + PlayButtonX, PanelTop, SRCCOPY, a);
  DrawPressFade(PlayPressed, offsetX + PlayButtonX, PanelTop, PlayImage.Width, PlayImage.Height, a);
  DrawPressFade(ForwardPressed, offsetX + ForwardButtonX, PanelTop, ForwardImage.Width, ForwardImage.Height, a);
  DrawPressFade(BackwardPressed, offsetX + BackwardButtonX, PanelTop, BackwardImage.Width, BackwardImage.Height, a);

  Blit(BarOffImage, offsetX + VolumeBarX, VolumeBarY, BLIT_KEYED, std::min<uint32_t>(a, 20));
  // The clamp keeps the filled part within the bar whatever volume is stored.
  const int volume = std::clamp<int>(Settings.MusicVolume, 0, 100);
  const int filled = volume * BarOnImage.Width / 100;
  if (filled > 0) BlitColumns(BarOnImage, offsetX + VolumeBarX, VolumeBarY, filled, 0, BLIT_KEYED, std::min<uint32_t>(a, 30));
  // Kept without offsetX, so the stored place is that of the screen at rest. The knob's middle
  // sits on the end of the filled part: bar at 40, bar width 200, volume 25 and knob width 20 give
  // 40 + 50 - 10 = 80.
  VolumeKnobX = VolumeBarX + filled - BarButtonImage.Width / 2;
  Blit(BarButtonImage, offsetX + VolumeKnobX, VolumeKnobY, BLIT_KEYED, a);
  DrawPressFade(VolumeKnobPressed, offsetX + VolumeKnobX, VolumeKnobY, BarButtonImage.Width, BarButtonImage.Height, 30);
}

}  // namespace

// Needs the text pictures and box widths to be set already, since their comparison decides which
// texts scroll. A picture exactly as wide as its box stands still.
void InitSongBarMarquees() {
  for (SongBarText* text : {&SongAlbumText, &SongTitleText, &SongArtistText}) {
    if (text->picture.Width > text->boxWidth) {
      MarqueeStartScrolling(text->marquee);
      text->marquee.lastTick = plat::GetTickCount();
    } else {
      // This position counts from the screen's left edge, not the box's, so DrawSongBar adds no
      // boxX to it.
      MarqueeStandAt(text->marquee, float((ScreenWidth - text->picture.Width) / 2));  // centred on the whole width
    }
  }
}

void RestartSongMarquees() {
  const uint32_t now = plat::GetTickCount();
  for (SongBarText* text : kBarTexts)
    if (text->marquee.scrolling) text->marquee.lastTick = now;
}

void StepSongBarMarquee(SongBarText& text, int x, int y, uint32_t alpha, float speed) {
  text.marquee.marqueeDivisor = 60;
  text.marquee.marqueeSpeed = speed;
  DrawMarqueeText(text.marquee, text.picture, MainScreen, x, x, y, text.boxWidth, alpha);
}

void DrawSongBar(int offsetX) {
  const int W = ScreenWidth, b = SongBarHeight, t = StatusBarHeight;
  uint8_t& a = SongBarAlpha;
  // Hiding takes effect only once the alpha has run down to 0; until then the bar is still drawn,
  // fading.
  if (offsetX <= -W || (!Settings.SongBarShown && a == 0)) return;
  if (TrackListShown) FillViewRect(BlackBrush, offsetX, t, offsetX + W, t + b, 32);  // opaque over the list
  orvan::BlitToScreen(SongBarImage, MainScreen, offsetX, t, W, 0, BLIT_ALPHA, std::min<uint32_t>(a, 20));

  const int texts = SongArtistText.picture.Height + SongTitleText.picture.Height + SongAlbumText.picture.Height;
  // Centres the stack of three texts in the bar; texts taller than the bar start at its top edge
  // instead of above it.
  int y = t + std::max(b - texts, 0) / 2;
  for (SongBarText* text : kBarTexts) {
    if (text->marquee.scrolling) {
      const float speed = text == &SongTitleText ? MarqueeTextSpeed : SlowMarqueeSpeed;
      StepSongBarMarquee(*text, offsetX + text->boxX, y, a, speed);
    } else {
      Blit(text->picture, int(float(offsetX) + text->marquee.textPos), y, BLIT_KEYED, a);
    }
    y += text->picture.Height;
  }

  // The buttons picture holds both buttons side by side: the left half goes to the left edge, the
  // right half to the right edge.
  const int half = SongBarButtonHalf;
  const int m = t + (b - SongBarButtonsImage.Height) / 2;
  BlitColumns(SongBarButtonsImage, offsetX, m, half, 0, BLIT_KEYED, a);
  DrawPressFade(UpPressed, offsetX, m, half, SongBarButtonsImage.Height, 30);
  // On the list side the cover's thumbnail takes the place of the right button.
  if (TrackListShown) {
    const orvan::Bitmap& thumb = HasCover ? SmallCoverImage : DefaultThumbImage;
    Blit(thumb, offsetX + W - ScaledPixel - thumb.Width, t + (b - thumb.Height) / 2, SRCCOPY, a);
  } else {
    BlitColumns(SongBarButtonsImage, offsetX + W - half, m, half, half, BLIT_KEYED, a);
  }

  if (!NoSoftKey) DrawTransportPanel(offsetX, a);

  // The alpha steps after drawing, so a bar being shown is drawn at 0, 8, 16, 24 and then 32. Each
  // call that gets this far moves the fade one step, so a second call in a frame would double its
  // speed.
  if (Settings.SongBarShown && a != 32) a = uint8_t(std::min(a + 8, 32));
  else if (!Settings.SongBarShown && a != 0) a = uint8_t(std::max(a - 8, 0));
}
