// LoadGraphics and LoadLanguage on a device with a small skin of the
// test's own making, or none at all.
#include <gtest/gtest.h>

#include <string>

#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/skin/button_images.h"
#include "orvan/ui/skin/interface_texts.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/registry/registry.h"
#include "platform/text/draw_text.h"
#include "platform/text/font.h"
#include "platform/window/window.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

namespace {

using orvan::Bitmap;

// Opaque columns of increasing red, so a test can tell them apart.
std::string ColumnsPng(uint32_t w, uint32_t h) {
  // Four bytes a pixel, so the byte offset of (x, y) is (y * w + x) * 4. size_t comes in before
  // the multiplication so that the product is not computed in 32 bits.
  fixture::Bytes rgba(size_t(w) * h * 4);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      // Red starts at 40 and grows by 4 a column, so column 53 holds 252 and column 54 starts
      // again at 0. Blue marks the row in steps of 8.
      p[0] = uint8_t(40 + x * 4), p[1] = 60, p[2] = uint8_t(y * 8), p[3] = 255;
    }
  return fixture::AsString(fixture::EncodePng(rgba, w, h));
}

std::string Utf16le(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return bytes;
}

// Two empty pictures count as different, so a comparison can't pass just because neither was
// drawn. Only the colours are compared, not the Plane values.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width != b.Width || a.Height != b.Height || !a.Pixels || !b.Pixels) return false;
  return std::equal(a.Pixels, a.Pixels + size_t(a.Width) * a.Height, b.Pixels);
}

class SkinLoaderTest : public ::testing::Test {
 protected:
  // The sizes of a 240 x 320 screen at scale shift 0, set by hand because LoadGraphics derives its
  // layout from them. These are globals that outlive a test, so pictures an earlier test left
  // behind are released here too. A test writes its skin files and lang.ini after this and before
  // it calls the loaders.
  void SetUp() override {
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    ScreenScaleShift = 0;
    ScreenWidth = 240;
    ScreenHeight = 320;
    CoverSize = 200;
    ThumbSize = 33;
    TextHeight = 13;
    PanelStripHeight = 50;
    ScaledPixel = 1;
    StatusBarHeight = 16;
    DebugOn = 0;
    NowPlayingAlpha = 10;
    for (Bitmap* b : {&BackButtonImage, &NowPlayingButtonImage, &PlaylistsButtonImage, &ArtistsButtonImage,
                      &AlbumsButtonImage, &DefaultThumbImage, &DefaultCoverImage, &ShuffleImage})
      orvan::BitmapRelease(*b, true);
  }
  void Gfx(const std::string& name, const std::string& bytes) {
    device.Write("device/Program Files/Orvan/gfx/" + name, bytes);
  }
  // Replaces the whole file, so one call has to hold every key the test needs.
  void LangIni(const std::u16string& text) { device.Write("device/Program Files/Orvan/lang.ini", Utf16le(text)); }
  // The width of a header caption "  text " as CaptionButtonImage renders it.
  int CaptionWidth(const std::u16string& text) {
    Bitmap caption;
    orvan::RenderText(caption, orvan::MainScreen, 12, 400, 0xFFFFFF, u"  " + text + u" ", 0, 0, 0, 0, 0x0A0A0A,
                      false, 0);
    return caption.Width;
  }
  // gtest builds a new fixture object for each test, so each one gets its own device and does not
  // see the files another test wrote.
  test::TempDevice device;
};

// LoadGraphics turns this value into PhoneSignalLevel, so it has to be written before the load. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void SetSignal(uint32_t raw) {
  plat::RegKey key;
  ASSERT_EQ(plat::RegCreateKey(plat::HKLM, u"System\\State\\Phone", &key), plat::kRegOk);
  plat::RegSetDword(key, u"Signal Strength Raw", raw);
  plat::RegCloseKey(key);
}

}  // namespace

TEST_F(SkinLoaderTest, WithoutPicturesEverythingDerivedIsZero) {
  LoadGraphics();
  LoadLanguage();
  EXPECT_EQ(ProgramFolder, u"\\Program Files\\Orvan");
  EXPECT_EQ(PictureTempPath, u"\\Program Files\\Orvan\\orvan.bmp");
  EXPECT_EQ(CachePictureTempPath, u"\\Program Files\\Orvan\\orvanafbg.bmp");
  for (const Bitmap* b : {&TopBarImage, &BackButtonImage, &NowPlayingButtonImage, &PlaylistsButtonImage,
                          &PanelStrip, &BotBarStrip, &DefaultCoverImage, &DefaultThumbImage, &HeaderBar.background})
    EXPECT_EQ(b->Width, 0);
  EXPECT_EQ(SongBarButtonHalf, 0);
  EXPECT_EQ(ConnectionIconWidth, 0);
  EXPECT_EQ(ShuffleFrameWidth, 0);
  EXPECT_EQ(RepeatFrameWidth, 0);
  // With no button picture the text box loses only its margins: 240 - 4 = 236. With a picture its
  // width comes off as well, as FrameWidthsAndHalvesFromThePictures shows.
  EXPECT_EQ(SongTitleText.boxWidth, 240 - 4);
  EXPECT_EQ(SongAlbumText.boxX, 2);
  EXPECT_EQ(MarqueeLabel.boxX, 2);
  // The marquee lies between the two header buttons. Both are 0 wide here, so it starts at 2 and
  // keeps 2 free on the right: 236 pixels.
  EXPECT_EQ(MarqueeLabel.boxWidth, 240 - 2 - 2);
  EXPECT_EQ(SlideBarMargin, 4);
  EXPECT_FLOAT_EQ(SlowMarqueeSpeed, 0.3f);
  EXPECT_FLOAT_EQ(MarqueeTextSpeed, 0.4f);
  EXPECT_EQ(HeaderBar.y, 16);
  EXPECT_GT(CreditImage.Width, CreditTailWidth);
  EXPECT_GT(CreditTailWidth, 0);
  // No lang.ini: the defaults, the plurals lower-cased after their captions.
  EXPECT_EQ(s_NoService, u"No Service");
  EXPECT_EQ(s_BrowseHints, u"tap folder to set the library or arrow to view the sub-folder.");
  EXPECT_EQ(s_Songs, u"songs");
  EXPECT_EQ(s_Playlist, u"playlist");
  for (const BotButton& b : BotButtons) {
    EXPECT_EQ(b.alpha, 32);
    // The caption picture takes the full fifth of the screen, 48 pixels, whatever the length of
    // its text.
    EXPECT_EQ(b.caption.Width, 240 / 5);
    EXPECT_GT(b.caption.Height, 0);
  }
}

TEST_F(SkinLoaderTest, PhoneSignalInBars) {
  // 14 and 15 mark the edge of the first bar. 255 gives no bars although it is above 100, and
  // 0x164 gives the same five bars as its low byte 0x64, which is 100.
  for (auto [raw, bars] : {std::pair{100u, 5}, {0u, 0}, {255u, 0}, {60u, 3}, {14u, 0}, {15u, 1}, {0x164u, 5}}) {
    SetSignal(raw);
    LoadGraphics();
    EXPECT_EQ(PhoneSignalLevel, bars) << raw;
  }
}

namespace {
plat::WParam announced = 0;
int announcements = 0;
plat::LResult RecordAnnouncement(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  // The message carries the main window's handle in wParam. Everything else, and this message too
  // once recorded, goes on to the default procedure.
  if (message == 0x8032) {
    ++announcements;
    announced = wParam;
  }
  return plat::DefWindowProc(hwnd, message, wParam, lParam);
}
// Dispatches until the queue is empty. A posted message reaches RecordAnnouncement only through
// this, so a test pumps after LoadGraphics and before it looks at the counters.
void PumpMessages() {
  plat::Msg msg;
  while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
}
}  // namespace

TEST_F(SkinLoaderTest, AnnouncesTheMainWindowToTessaryOnly) {
  ASSERT_TRUE(plat::RegisterWindowClass(u"Tessary", RecordAnnouncement));
  ASSERT_TRUE(plat::RegisterWindowClass(u"OrvanTestMain", plat::DefWindowProc));
  MainWindow = plat::CreateWindow(u"OrvanTestMain", u"Orvan", 0, 0, 0, 10, 10, plat::Hwnd::None);

  // A window of the class but another title is not Tessary.
  plat::Hwnd other = plat::CreateWindow(u"Tessary", u"Other", 0, 0, 0, 10, 10, plat::Hwnd::None);
  announcements = 0;
  LoadGraphics();
  PumpMessages();
  EXPECT_EQ(announcements, 0);
  // Gone before the second half, so the window made next is the only one of the class.
  plat::DestroyWindow(other);

  plat::CreateWindow(u"Tessary", u"Tessary", 0, 0, 0, 10, 10, plat::Hwnd::None);
  LoadGraphics();
  PumpMessages();
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(announced, plat::WParam(MainWindow));
  // MainWindow is a global, and the reset below ends the windows of this test; a later
  // LoadGraphics must not find the old handle.
  MainWindow = plat::Hwnd::None;
  plat::ResetWindowSystem();
}

TEST_F(SkinLoaderTest, TranslatedPluralKeepsItsCaseOnItsButton) {
  // The file is in capitals to show the order of work: the captions are drawn from the text as
  // written, and the plurals are lower-cased afterwards. The umlaut shows that this is not limited
  // to ASCII, and s_Cancel that other texts keep their case.
  LangIni(u"\uFEFFs_Songs=LIEDER\r\ns_Albums=\u00C4LBEN\r\ns_Cancel=Abbrechen\r\n");
  LoadGraphics();
  LoadLanguage();
  EXPECT_EQ(s_Songs, u"lieder");
  EXPECT_EQ(s_Albums, u"\u00E4lben");
  EXPECT_EQ(s_Cancel, u"Abbrechen");
  const plat::Font font = plat::MakeFont(12, plat::FW_BOLD);
  Bitmap upper, lower;
  const uint32_t format = plat::DT_CENTER | plat::DT_WORDBREAK;
  // The same font, format, colours and box as the button's caption, 48 being 240 / 5. A change to
  // how LoadLanguage draws captions has to be repeated here, or the pixels differ.
  orvan::RenderTextWithFont(upper, orvan::MainScreen, font, 0xFFFFFF, u"LIEDER", format, 48, 40, 0, 0x0A0A0A, false, 0);
  orvan::RenderTextWithFont(lower, orvan::MainScreen, font, 0xFFFFFF, u"lieder", format, 48, 40, 0, 0x0A0A0A, false, 0);
  EXPECT_TRUE(SamePixels(BotButtons[1].caption, upper));
  // Proves that the two spellings give different pictures; without it the check above could pass
  // for either.
  EXPECT_FALSE(SamePixels(BotButtons[1].caption, lower));
}

TEST_F(SkinLoaderTest, CaptionsWidenOnlyTheButtonsTheyDoNotFit) {
  // The one picture written here serves the Now Playing, Playlists and Artists buttons as well,
  // which is why they all start 40 wide.
  Gfx("pback.png", ColumnsPng(40, 30));
  LangIni(u"s_Up=Zur\u00FCck zur Liste\r\ns_Playlists=P\r\n");
  LoadGraphics();
  EXPECT_EQ(BackButtonImage.Width, 40);
  EXPECT_EQ(NowPlayingButtonImage.Width, 40);
  // Has to follow LoadGraphics, since it draws the captions into the loaded buttons and widens
  // them where needed. The marquee box is then laid out again from the new widths.
  LoadLanguage();
  EXPECT_EQ(BackButtonImage.Width, CaptionWidth(u"Zur\u00FCck zur Liste"));
  EXPECT_EQ(PlaylistsButtonImage.Width, 40);  // "  P " fits
  EXPECT_EQ(ArtistsButtonImage.Width, std::max(40, CaptionWidth(u"Artists")));
  EXPECT_EQ(BackButtonImage.Height, 30);
  // "Now Playing" is laid out in a 39-pixel box: 39 + 6 is wider than 40.
  EXPECT_EQ(NowPlayingButtonImage.Width, 45);
  EXPECT_EQ(MarqueeLabel.boxX, BackButtonImage.Width + 2);
  EXPECT_EQ(MarqueeLabel.boxWidth, 240 - 2 - 45 - (BackButtonImage.Width + 2));
}

TEST_F(SkinLoaderTest, SmallCoverFallsBackToTheLargeOne) {
  Gfx("pmusic.png", ColumnsPng(90, 60));
  LoadGraphics();
  EXPECT_EQ(DefaultCoverImage.Width, 200);
  // The longer side fills the 200-pixel box and the other keeps the proportion, rounded down: 60 *
  // 200 / 90 = 133. The thumbnail does the same in 33 pixels: 60 * 33 / 90 = 22.
  EXPECT_EQ(DefaultCoverImage.Height, 133);
  EXPECT_EQ(DefaultThumbImage.Width, 33);
  EXPECT_EQ(DefaultThumbImage.Height, 22);
  // Once the small picture exists the thumbnail comes from it. It is upright, so now the height is
  // 33 and the width 22.
  Gfx("pmusics.png", ColumnsPng(60, 90));
  LoadGraphics();
  EXPECT_EQ(DefaultThumbImage.Width, 22);
  EXPECT_EQ(DefaultThumbImage.Height, 33);
}

TEST_F(SkinLoaderTest, FrameWidthsAndHalvesFromThePictures) {
  Gfx("prepeat.png", ColumnsPng(113, 12));
  Gfx("pshuffle.png", ColumnsPng(84, 12));
  Gfx("conicon.png", ColumnsPng(112, 11));
  Gfx("pubuttons.png", ColumnsPng(73, 30));
  Gfx("sttopbar.png", ColumnsPng(4, 50));
  LoadGraphics();
  // The divisions round down: 113 / 4 = 28 with one column left over, 84 / 3 = 28, 112 / 7 = 16
  // and 73 / 2 = 36.
  EXPECT_EQ(RepeatFrameWidth, 28);
  EXPECT_EQ(ShuffleFrameWidth, 28);
  EXPECT_EQ(ConnectionIconWidth, 16);
  EXPECT_EQ(SongBarButtonHalf, 36);
  EXPECT_EQ(SongArtistText.boxWidth, 240 - 4 - 73);
  EXPECT_EQ(SongArtistText.boxX, 36 + 2);
  // Of the four columns in the file a single one is kept.
  EXPECT_EQ(PanelStrip.Width, 1);
  EXPECT_EQ(PanelStrip.Height, 50);
  EXPECT_EQ(BotBarStrip.Height, 40);
  EXPECT_EQ(HeaderBar.background.Height, 36);
}

TEST(ButtonImages, WideningStretchesTheMiddleColumn) {
  Bitmap image;
  ASSERT_TRUE(orvan::BitmapCreate(image, orvan::MainScreen, 6, 2, 0, true, 32));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) {
      // Each pixel holds 100 plus its column, so after widening the value tells which source
      // column it came from.
      image.Pixels[y * 6 + x] = uint16_t(100 + x);
      image.Plane[y * 6 + x] = uint8_t(x == 0 ? 0 : 32);  // a transparent left edge
    }
  WidenButtonImage(image, 10);
  ASSERT_EQ(image.Width, 10);
  ASSERT_EQ(image.Height, 2);
  // Columns 0 to 2 stay on the left, column 3 (6 / 2) is repeated five times, and 4 and 5 close
  // the right edge: 3 + 5 + 2 = 10.
  const int source[10] = {0, 1, 2, 3, 3, 3, 3, 3, 4, 5};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(image.Plane[y * 10 + x], source[x] == 0 ? 0 : 32) << x;
      // The colour under a fully transparent pixel is left unchecked, as it does not show.
      if (source[x] != 0) {
        EXPECT_EQ(image.Pixels[y * 10 + x], 100 + source[x]) << x;
      }
    }
  WidenButtonImage(image, 8);  // never narrower
  EXPECT_EQ(image.Width, 10);
}

TEST(SongTexts, TheTitleAlsoGivesTheAlbumFlowsTitle) {
  TextHeight = 13;
  RenderSongText(SongTextField::Title, u"Song");
  RenderSongText(SongTextField::Artist, u"Band");
  EXPECT_GT(SongTitleText.picture.Width, 0);
  EXPECT_TRUE(SamePixels(SongTitleText.picture, FlowSongTitleImage));
  EXPECT_GT(SongArtistText.picture.Width, 0);
  // Releasing the title must free both of its pictures and leave the artist's alone.
  ReleaseSongText(SongTextField::Title);
  EXPECT_EQ(SongTitleText.picture.Width, 0);
  EXPECT_EQ(FlowSongTitleImage.Width, 0);
  EXPECT_GT(SongArtistText.picture.Width, 0);
  ReleaseSongText(SongTextField::Artist);
  EXPECT_EQ(SongArtistText.picture.Width, 0);
}
