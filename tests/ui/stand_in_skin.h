// The interface on a memory screen: MainScreen opened at a chosen size and
// scale with the sizes start-up derives, and a plain stand-in skin made
// here (flat pictures of skin-like sizes), so layouts and drawings have
// something to place and show.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "graphics/screen_fixture.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/display/display_shot.h"

namespace uitest {

inline void Flat(orvan::Bitmap& b, int w, int h, uint8_t r, uint8_t g, uint8_t bl, bool plane = false) {
  orvan::BitmapCreate(b, orvan::MainScreen, w, h, 0, plane, plane ? 32 : 0);
  const uint16_t c = orvan::MakeColor(orvan::MainScreen, r, g, bl);
  for (int i = 0; i < w * h; ++i) b.Pixels[i] = c;
}

// A keyed glyph: a filled square inside a key-coloured box (the first pixel
// is the key).
inline void Glyph(orvan::Bitmap& b, int w, int h, uint8_t r, uint8_t g, uint8_t bl) {
  Flat(b, w, h, 10, 10, 10);
  const uint16_t c = orvan::MakeColor(orvan::MainScreen, r, g, bl);
  for (int y = h / 4; y < h - h / 4; ++y)
    for (int x = std::max(1, w / 4); x < w - w / 4; ++x) b.Pixels[y * w + x] = c;
}

inline void Text(orvan::Bitmap& b, plat::U16View text, int height, uint32_t colour, uint32_t key = 0x0A0A0A) {
  orvan::RenderText(b, orvan::MainScreen, height, 400, colour, text, 0, 0, 0, 0, key, false, 0);
}

// Opens MainScreen (w x h, scale shift s) and sets what start-up sets.
inline bool OpenInterface(int w, int h, int s) {
  if (!orvan::testing::OpenTestScreen(orvan::MainScreen, {.width = w, .height = h})) return false;
  ScreenWidth = w;
  ScreenHeight = h;
  ScreenScaleShift = s;
  ViewRotation = LayoutRotation = 0;
  TrackRowHeight = 28 << s;
  TopBarHeight = 50 << s;
  StatusBarHeight = 16 << s;
  ScaledPixel = SlideGap = uint8_t(1 << s);
  TextHeight = uint8_t(13 << s);
  RowTextHeight = uint8_t(14 << s);
  TitleTextHeight = uint8_t(15 << s);
  ThumbSize = uint8_t(33 << s);
  PanelStripHeight = uint8_t(60 << s);
  CoverSize = std::min(std::max(w, h) - (110 << s), std::min(w, h));
  RowRingMax = std::max(w, h) / TrackRowHeight - 1;
  return true;
}

// Skin-like pictures at scale s.
inline void MakeStandInSkin(int s) {
  const int k = 1 << s;
  Flat(TopBarImage, 1, 50 * k, 0x22, 0x24, 0x28);
  Flat(PanelStrip, 1, 60 * k, 0x22, 0x24, 0x28);
  Flat(DefaultCoverImage, CoverSize, CoverSize, 0x30, 0x32, 0x38);
  Flat(DefaultThumbImage, 33 * k, 33 * k, 0x30, 0x32, 0x38);
  Glyph(SongBarButtonsImage, 80 * k, 36 * k, 0xE0, 0xE0, 0xE0);
  SongBarButtonHalf = SongBarButtonsImage.Width / 2;
  for (orvan::Bitmap* b : {&PlayImage, &PauseImage, &ForwardImage, &BackwardImage})
    Glyph(*b, 36 * k, 36 * k, 0xF0, 0xF0, 0xF0);
  Glyph(BarOnImage, 120 * k, 8 * k, 0xB8, 0x88, 0x40);
  Glyph(BarOffImage, 120 * k, 8 * k, 0x70, 0x70, 0x70);
  Glyph(BarButtonImage, 12 * k, 12 * k, 0xFF, 0xFF, 0xFF);
  Glyph(SmallBarOnImage, 140 * k, 6 * k, 0xB8, 0x88, 0x40);
  Glyph(SmallBarOffImage, 140 * k, 6 * k, 0x70, 0x70, 0x70);
  Glyph(SmallBarButtonImage, 10 * k, 10 * k, 0xFF, 0xFF, 0xFF);
  Glyph(RepeatImage, 4 * 30 * k, 24 * k, 0xC8, 0xC8, 0xC8);
  Glyph(ShuffleImage, 3 * 30 * k, 24 * k, 0xC8, 0xC8, 0xC8);
  RepeatFrameWidth = RepeatImage.Width / 4;
  ShuffleFrameWidth = ShuffleImage.Width / 3;
  SlideBarMargin = 4 << s;
  Glyph(SmallPlayImage, 10 * k, 10 * k, 0xB8, 0x88, 0x40);
  Glyph(SmallPauseImage, 10 * k, 10 * k, 0xB8, 0x88, 0x40);
  Flat(AlbumBackImage, 1, 1, 0x1C, 0x1C, 0x20);
  Flat(FolderIconImage, 18 * k, 14 * k, 0xE0, 0xB0, 0x50);
  Glyph(SubButtonImage, 20 * k, 20 * k, 0x40, 0x40, 0x40);
  Glyph(BackButtonImage, 48 * k, 30 * k, 0xF0, 0xF0, 0xF0);
  Glyph(NowPlayingButtonImage, 48 * k, 30 * k, 0xF0, 0xF0, 0xF0);
  Flat(PressedImage, 30 * k, 30 * k, 0xFF, 0xFF, 0xFF, true);
  Text(CreditImage, u"Orvan 0.72 by Halvex  halvex.example", 13 * k, 0xC8C8C8);
  CreditTailWidth = CreditImage.Width / 3;
  orvan::BrushSetColor(BlackBrush, 0);
  orvan::BrushSetColor(BlueBrush, orvan::MakeColor(orvan::MainScreen, 45, 100, 255));
  SlowMarqueeSpeed = float(ScaledPixel * 0.3);
  MarqueeTextSpeed = float(ScaledPixel * 0.4);
}

// Everything the stand-in skin and the Now Playing drawers left behind,
// back to its empty start, so later tests find the state start-up leaves.
inline void ReleaseInterface() {
  for (orvan::Bitmap* b :
       {&TopBarImage, &PanelStrip, &DefaultCoverImage, &DefaultThumbImage, &SongBarButtonsImage, &PlayImage, &PauseImage,
        &ForwardImage, &BackwardImage, &BarOnImage, &BarOffImage, &BarButtonImage, &SmallBarOnImage, &SmallBarOffImage,
        &SmallBarButtonImage, &RepeatImage, &ShuffleImage, &SmallPlayImage, &SmallPauseImage, &AlbumBackImage,
        &FolderIconImage, &SubButtonImage, &BackButtonImage, &NowPlayingButtonImage, &PressedImage, &CreditImage,
        &SongBarImage, &TrackListBackImage, &BrowseHintImage, &BrowserHeaderStrip, &CoverImage, &CoverReflectionImage,
        &SmallCoverImage, &ElapsedTimeImage, &RemainingTimeImage, &TrackIndexImage, &SongTitleText.picture,
        &SongArtistText.picture, &SongAlbumText.picture, &ScreenSnapshot1, &ScreenSnapshot2, &SystemIconsImage,
        &ConnectionIconsImage, &ClockImage, &OperatorImage, &BotBarStrip, &ArrowImage, &PlayingMarkImage,
        &ListShuffleImage, &ListShuffleAlbumsImage, &PlaylistsButtonImage, &ArtistsButtonImage, &AlbumsButtonImage,
        &FlowPlayImage, &FlowPauseImage, &FlowInfoImage, &FlowSongTitleImage, &MarqueeLabel.text})
    orvan::BitmapRelease(*b, true);
  for (SongBarText* t : {&SongTitleText, &SongArtistText, &SongAlbumText}) {
    t->boxWidth = t->boxX = 0;
    t->marquee = {};
  }
  for (BotButton& b : BotButtons) orvan::BitmapRelease(b.caption, true);
  SongBarButtonHalf = RepeatFrameWidth = ShuffleFrameWidth = SlideBarMargin = CreditTailWidth = 0;
  SongBarAlpha = SlidePanelAlpha = 0;
  SongBarHeight = 0;
  HasCover = 0;
  TrackListShown = 0;
}

// The skin the build made (build*/skin/<s>) installed on the device and
// loaded as start-up loads it, with the language texts; false when the build
// has none.
inline bool LoadBuiltSkin(const std::string& deviceHost, int s) {
  const std::filesystem::path skin = std::filesystem::path(ORVAN_BINARY_DIR) / "skin" / std::to_string(s);
  if (!std::filesystem::exists(skin)) return false;
  const std::filesystem::path gfx = std::filesystem::path(deviceHost) / "Program Files" / "Orvan" / "gfx";
  std::filesystem::create_directories(gfx.parent_path());
  std::filesystem::copy(skin, gfx, std::filesystem::copy_options::recursive |
                                       std::filesystem::copy_options::overwrite_existing);
  LoadGraphics();
  LoadLanguage();
  return true;
}

// Whether this build draws the skin: then a shot without it is a failure.
inline constexpr bool kSkinBuilt =
#ifdef ORVAN_SKIN_BUILT
    true;
#else
    false;
#endif

// The display as shown, saved under the build's shots folder.
inline std::string SaveShot(const std::string& name) {
  orvan::ScreenPresent(orvan::MainScreen);
  const auto folder = std::filesystem::path(ORVAN_BINARY_DIR) / "shots";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  return plat::SaveDisplayShot(path).empty() ? path : std::string();
}

// Picture pixels of a rectangle of the back buffer, counted by a test of
// their 8-bit colour.
template <typename Test>
int CountViewPixels(int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, orvan::MainScreen.ViewHeight); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, orvan::MainScreen.ViewWidth); ++x) {
      const uint16_t p = *orvan::ViewPixel(orvan::MainScreen, x, y);
      n += test(int((p >> 11) * 255 / 31), int(((p >> 5) & 63) * 255 / 63), int((p & 31) * 255 / 31)) ? 1 : 0;
    }
  return n;
}
inline bool LightPixel(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
inline bool DarkPixel(int r, int g, int b) { return r < 90 && g < 90 && b < 90; }

}  // namespace uitest
