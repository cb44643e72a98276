// Now Playing on a memory screen: layout rules, the time and index texts,
// the cover with its published path, and the cover slide.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "platform/display/display_setup.h"
#include "platform/registry/registry.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

namespace {

// Calls the layout, text and drawing functions directly, with no window or messages, and checks
// the globals and pixels they leave. Those globals outlive a test, so SetUp puts the ones used
// here back to a known state.
class NowPlayingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(uitest::OpenInterface(240, 320, 0));
    uitest::MakeStandInSkin(0);
    Settings = SettingsRecord{};
    NoSoftKey = 0;
    AlwaysLoadEmbedAlbumPic = 0;
    PlayShuffle = 0;
    DebugOn = 0;
    HasCover = 0;
    TrackListShown = 0;
    NowPlayingFolder.clear();
    PlayList.clear();
    // No current song, in keeping with the empty queue; tests that need one fill PlayList first.
    CurrentIndex = -1;
    Duration = 0;
    PlayPosition = 0;
  }
  void TearDown() override {
    uitest::ReleaseInterface();
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
    PlayList.clear();
    CurrentIndex = -1;
  }

  // Reads one of the player's text values. "(missing)" comes back when the key cannot be opened,
  // which keeps that case apart from a value stored as empty text.
  plat::U16 Stored(plat::U16View name) {
    plat::RegKey key;
    plat::U16 text = u"(missing)";
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) == plat::kRegOk) {
      plat::RegGetString(key, name, &text);
      plat::RegCloseKey(key);
    }
    return text;
  }
};

TEST_F(NowPlayingTest, TimeTexts) {
  struct Case {
    int position, duration;
    // Minutes are not turned into hours, so 3600 s reads 60:00. Remaining time has a minus sign
    // while there is time left; beyond the end the sign goes and the count starts at zero one
    // second over: 206 of 205 reads 0:00, 207 reads 0:01.
    const char16_t *elapsed, *remaining;
  } cases[] = {
      {0, 205, u"0:00", u"-3:25"},  {207, 205, u"3:27", u"0:01"}, {206, 205, u"3:26", u"0:00"},
      {204, 205, u"3:24", u"-0:01"}, {-5, 0, u"-0:05", u"-0:05"},  {3600, 7200, u"60:00", u"-60:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElapsedTimeText(c.position), c.elapsed) << c.position;
    EXPECT_EQ(RemainingTimeText(c.position, c.duration), c.remaining) << c.position << " of " << c.duration;
  }
}

TEST_F(NowPlayingTest, RotationKeepsOrSwapsTheSides) {
  struct Case {
    uint8_t from, to;
    bool swapped;
  } cases[] = {{0, 2, false}, {1, 4, false}, {0, 1, true}, {4, 0, true}, {2, 4, true}, {1, 1, false}};
  for (const Case& c : cases) {
    // Each case starts again from 240 x 320, whatever its starting rotation, since the case before
    // may have swapped the sides.
    ScreenWidth = 240;
    ScreenHeight = 320;
    LayoutRotation = c.from;
    ViewRotation = c.to;
    ComputeLayout();
    EXPECT_EQ(ScreenWidth, c.swapped ? 320 : 240) << int(c.from) << "->" << int(c.to);
    EXPECT_EQ(ScreenHeight, c.swapped ? 240 : 320) << int(c.from) << "->" << int(c.to);
    EXPECT_EQ(LayoutRotation, c.to);
  }
  // Puts both rotations back to 0, as the last case leaves them at 1.
  ViewRotation = LayoutRotation = 0;
}

TEST_F(NowPlayingTest, CoverRuleOverLayoutAndSoftKeys) {
  // With this height the two rules for a cover at the top differ by one pixel, 3 * 13 + 20 = 59
  // against 42 + 16 = 58, so the table can tell them apart.
  SongBarHeight = 42;
  const int h = DefaultCoverImage.Height;
  struct Case {
    uint8_t layout, noSoftKey;
    int screenHeight, y;
  } cases[] = {
      {0, 0, 320, 3 * 13 + 20},  // under a three-line song bar, whatever the soft keys
      {0, 1, 320, 3 * 13 + 20},
      {1, 1, 320, 42 + 16},  // right under the song bar
      {2, 1, 320, 42 + 16},
      {1, 0, 320, 320 - PanelStrip.Height - h},  // standing on the panel
      {2, 0, 320, 320 - PanelStrip.Height - h},
      {2, 0, 200, 0},  // too short a screen
  };
  for (const Case& c : cases) {
    Settings.AlbumLayout = c.layout;
    NoSoftKey = c.noSoftKey;
    // Only the number changes, not the memory screen; that is enough because nothing is drawn
    // here.
    ScreenHeight = c.screenHeight;
    ComputeLayout();
    EXPECT_EQ(CoverY, c.y) << int(c.layout) << "/" << int(c.noSoftKey) << " at " << c.screenHeight;
    EXPECT_EQ(ReflectionY, CoverY + h);
    EXPECT_EQ(CoverX, (240 - DefaultCoverImage.Width) / 2);
  }
}

TEST_F(NowPlayingTest, SongBarIsAtLeast42HighWithItsTextsCentred) {
  uitest::Text(SongArtistText.picture, u"Artist", 13, 0xC8C8C8);
  uitest::Text(SongTitleText.picture, u"Title", 13, 0xFFFFFF);
  // With no album text and two texts of 13 px, the content is too low to fill the bar, so its
  // minimum height decides.
  orvan::BitmapRelease(SongAlbumText.picture, false);
  // 156 px for each text, the width on which the scrolling limit below rests.
  for (SongBarText* t : {&SongArtistText, &SongTitleText, &SongAlbumText}) t->boxWidth = 240 - 4 - 80;
  LayoutSongBar();
  EXPECT_EQ(SongBarHeight, 42);
  EXPECT_EQ(SongBarImage.Height, 42);
  EXPECT_EQ(PositionBarY, 16 + 42 + 2 * SmallBarOnImage.Height);
  // The toggle buttons end at y 100, which is 16 plus twice the bar's 42, whatever the height of
  // their picture.
  EXPECT_EQ(ToggleY, 16 + 84 - RepeatImage.Height);
  // A text exactly as wide as its box stays still, centred on the screen.
  uitest::Flat(SongTitleText.picture, SongTitleText.boxWidth, 13, 10, 10, 10);
  InitSongBarMarquees();
  EXPECT_EQ(SongTitleText.marquee.scrolling, 0);
  // Here (240 - 156) / 2 = 42.
  EXPECT_EQ(SongTitleText.marquee.textPos, float((240 - SongTitleText.boxWidth) / 2));
  // A single pixel more than the box is enough to start the scrolling. The marquees are set up
  // again after each change of the picture, as that is when its width is compared.
  uitest::Flat(SongTitleText.picture, SongTitleText.boxWidth + 1, 13, 10, 10, 10);
  InitSongBarMarquees();
  EXPECT_EQ(SongTitleText.marquee.scrolling, 1);
}

TEST_F(NowPlayingTest, TrackIndexUnderShuffleCountsTheSongsHeard) {
  for (int i = 0; i < 8; ++i) PlayList.push_back({u"\\Storage Card\\A\\" + plat::U16(1, char16_t(u'a' + i)), 0, 0});
  CurrentIndex = 4;  // song 5 of the queue
  // Under shuffle this number is shown as it stands, while the queue index counts from 0 and is
  // shown plus one: 4 reads as 5.
  Settings.PlayIdentity = 2;
  EXPECT_EQ(TrackIndexText(), u"5 of 8");
  PlayShuffle = kShuffleSongs;
  EXPECT_EQ(TrackIndexText(), u"2 of 8");
  DebugOn = 1;
  // The debug setting adds the song's place in the queue in brackets.
  EXPECT_EQ(TrackIndexText(), u"2 of 8(5)");
  DebugOn = 0;
  PlayShuffle = 0;
}

// The position fill stays on the bar: past the duration, or a knob dragged
// before the bar's start.
TEST_F(NowPlayingTest, PositionFillIsHeldToTheBar) {
  ComputeLayout();
  ShowSlide = 1;
  SlidePanelAlpha = 30;
  Duration = 205;
  const int w = SmallBarOnImage.Width, half = SmallBarButtonImage.Width / 2;
  struct Case {
    int position;
    // PositionKnobX is the knob's left edge, so half its width is taken off to centre it on the
    // position. 300 s of a 205 s song ends at the same place as 205.
    int knob;
  } cases[] = {{0, PositionBarX - half}, {205, PositionBarX + w - half}, {300, PositionBarX + w - half}};
  for (const Case& c : cases) {
    PlayPosition = c.position;
    DrawSlidePanel(0);
    EXPECT_EQ(PositionKnobX, c.knob) << c.position;
  }
  // Dragged left of the bar: no fill is drawn, the bar's grey shows.
  SeekPreview = 1;
  PositionKnobX = PositionBarX - 40;
  // The draws above left a full bar on the screen, and its pixels must not be taken for this
  // draw's.
  orvan::ScreenClear(orvan::MainScreen, 0);
  DrawSlidePanel(0);
  // The filled bar's pixel at column 40, row 3; the same spot on the screen must not show it.
  const uint16_t filled = SmallBarOnImage.Pixels[SmallBarOnImage.Width * 3 + 40];
  EXPECT_NE(*orvan::ViewPixel(orvan::MainScreen, PositionBarX + 40, PositionBarY + 3), filled);
  SeekPreview = 0;
  Duration = 0;
  PlayPosition = 0;
  DrawSlidePanel(0);  // no division
  ShowSlide = 0;
}

TEST_F(NowPlayingTest, VolumeZeroPutsTheKnobHalfItsWidthLeftOfTheBar) {
  ComputeLayout();
  Settings.MusicVolume = 0;
  SongBarAlpha = 32;
  DrawSongBar(0);
  EXPECT_EQ(VolumeKnobX, VolumeBarX - BarButtonImage.Width / 2);
  Settings.MusicVolume = 100;
  DrawSongBar(0);
  EXPECT_EQ(VolumeKnobX, VolumeBarX + BarOnImage.Width - BarButtonImage.Width / 2);
  // Without soft keys there is no transport panel to hit-test.
  NoSoftKey = 1;
  // A mark that no drawn knob would leave: if it is still -1 after the draw, the knob was not
  // placed.
  VolumeKnobX = -1;
  DrawSongBar(0);
  EXPECT_EQ(VolumeKnobX, -1);
}

// Adds real picture and song files. Host folder card/ is seen by the player as \Storage Card, and
// device/ as the root of the device. Album A has a folder picture and B has none, so each test can
// choose which source of the cover is left.
class CoverTest : public NowPlayingTest {
 protected:
  test::TempDevice device;
  void SetUp() override {
    NowPlayingTest::SetUp();
    SetPictureTempPaths(u"\\Program Files\\Orvan");
    const fixture::Bytes jpeg = fixture::EncodeJpeg(fixture::PatternRgba(64, 64, false), 64, 64);
    device.Write("card/A/folder.jpg", fixture::AsString(jpeg));
    device.Write("card/A/1.mp3");
    device.Write("card/A/2.mp3");
    device.Write("card/B/1.mp3");
    // The temporary picture that stands for the one from a song's tags. It holds JPEG data despite
    // its name; tests write it empty to have no such picture.
    device.Write("device/Program Files/Orvan/orvan.bmp", fixture::AsString(jpeg));
  }
};

TEST_F(CoverTest, CurrentAlbumNamesTheShownPicture) {
  LoadNowPlayingPicture(u"\\Storage Card\\A");
  EXPECT_EQ(Stored(u"CurrentAlbum"), u"\\Storage Card\\A\\folder.jpg");
  EXPECT_EQ(HasCover, 1);
  EXPECT_EQ(NowPlayingFolder, u"\\Storage Card\\A");
  EXPECT_EQ(CoverReflectionImage.Height, CoverImage.Height / 2);
  EXPECT_EQ(ReflectionY, CoverY + CoverImage.Height);

  // No picture of the folder: the tags' picture is tried, and when there is
  // none either the default cover stands in.
  device.Write("device/Program Files/Orvan/orvan.bmp", "");
  LoadNowPlayingPicture(u"\\Storage Card\\B");
  // The value is emptied, so readers of it do not go on showing album A's picture.
  EXPECT_EQ(Stored(u"CurrentAlbum"), u"");
  EXPECT_EQ(HasCover, 0);
  EXPECT_EQ(CoverX, (240 - DefaultCoverImage.Width) / 2);

  // Always the tags' cover: the temporary picture, on every song.
  const fixture::Bytes jpeg = fixture::EncodeJpeg(fixture::PatternRgba(64, 64, false), 64, 64);
  device.Write("device/Program Files/Orvan/orvan.bmp", fixture::AsString(jpeg));
  AlwaysLoadEmbedAlbumPic = 1;
  // A has a folder picture and B has not, yet both publish the temporary one: with this setting
  // on, the folder's picture is passed over.
  for (const char16_t* folder : {u"\\Storage Card\\A", u"\\Storage Card\\B"}) {
    LoadNowPlayingPicture(folder);
    EXPECT_EQ(Stored(u"CurrentAlbum"), PictureTempPath) << plat::ToUtf8(folder);
    EXPECT_EQ(HasCover, 1);
  }
  AlwaysLoadEmbedAlbumPic = 0;
}

TEST_F(CoverTest, TrackInfoIsWrittenUnderItsNames) {
  WriteCurrentTrackInfo(u"Title", u"Artist", u"Album");
  EXPECT_EQ(Stored(u"CurrentTitle"), u"Title");
  EXPECT_EQ(Stored(u"CurrentArtist"), u"Artist");
  // The album's name has a value of its own, because CurrentAlbum holds the path of the picture.
  EXPECT_EQ(Stored(u"CurrentAlbumName"), u"Album");
}

TEST_F(CoverTest, OnlyANewAlbumSlidesItsCoverIn) {
  PlayList = {{u"\\Storage Card\\A\\1.mp3", 0, 0}, {u"\\Storage Card\\A\\2.mp3", 0, 0},
              {u"\\Storage Card\\B\\1.mp3", 0, 0}};
  CurrentIndex = 0;
  LoadNowPlayingPicture(u"\\Storage Card\\A");
  // The slide shows itself only in the number of frames presented: none within the same folder,
  // five for a new one.
  const uint32_t before = plat::DisplayFrameCount();
  CurrentIndex = 1;  // the same album's next song
  SlideNowPlayingCover(1);
  EXPECT_EQ(plat::DisplayFrameCount(), before);
  EXPECT_EQ(HasCover, 1);

  // Without a temporary picture, album B has no cover at all, so it is the default cover that
  // slides in and gives the reflection its height.
  device.Write("device/Program Files/Orvan/orvan.bmp", "");
  CurrentIndex = 2;
  SlideNowPlayingCover(1);
  EXPECT_EQ(plat::DisplayFrameCount(), before + 5);
  EXPECT_EQ(NowPlayingFolder, u"\\Storage Card\\B");
  EXPECT_EQ(HasCover, 0);
  EXPECT_EQ(CoverReflectionImage.Height, DefaultCoverImage.Height / 2);
}

}  // namespace
