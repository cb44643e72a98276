// The track-list page on the back of the Now Playing cover, drawn from an
// album's rows: where the playing mark stands, and shots for a person to
// look at with the skin the build made.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "support/temp_device.h"

namespace {

// The parameter is the scale as a shift: 0 gives 240 x 320 and 1 gives 480 x 640. Lengths in the
// tests are written for the small screen and shifted by it, so 16 << s is 16 or 32 px.
class TrackListPage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(uitest::OpenInterface(240 << GetParam(), 320 << GetParam(), GetParam()));
    Settings = SettingsRecord{};
  }
  void TearDown() override {
    uitest::ReleaseInterface();
    // DrawAlbumPage appends to these global lists, so rows left here would show up in the next
    // test's album.
    AlbumSongs.clear();
    FolderList.clear();
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
  }
  // Seven songs, the second playing; one has no duration.
  void DrawAlbumPage() {
    const char16_t* titles[] = {u"Overture", u"A Song With a Rather Long Title That Wraps", u"Interlude", u"Night",
                                u"Harbour Lights", u"Untimed", u"Coda"};
    for (int i = 0; i < 7; ++i) {
      AlbumSongs.push_back(u"\\Storage Card\\A\\" + plat::FromAscii(std::to_string(i + 1)) + u".mp3");
      FolderList.push_back({titles[i], uint8_t(i + 1), i == 5 ? 0 : 125 + 37 * i});
    }
    RenderSongText(SongTextField::Artist, u"The Artist");
    RenderSongText(SongTextField::Title, u"A Song With a Rather Long Title");
    RenderSongText(SongTextField::Album, u"The Album");
    LayoutSongBar();
    ComputeLayout();
    SizeTrackListBackground();
    ResetTitleRowRing(AlbumSize());
    TrackListShown = 1;
    // Counts from 0, so this is the second song.
    Settings.AlbumPosition = 1;
    Settings.Paused = 0;
    SongBarAlpha = 32;
    DrawNowPlayingScreen(0);
  }
};

TEST_P(TrackListPage, PlayingMarkStandsOnItsRow) {
  const int s = GetParam();
  uitest::MakeStandInSkin(s);
  for (SongBarText* t : {&SongArtistText, &SongTitleText, &SongAlbumText}) {
    t->boxWidth = ScreenWidth - (4 << s) - SongBarButtonsImage.Width;
    t->boxX = SongBarButtonHalf + (2 << s);
  }
  DrawAlbumPage();
  // The mark is centred in its row, one row below the list's top, which lies 16 units under the
  // song bar.
  const int markY = (TrackRowHeight - SmallPlayImage.Height) / 2 + TrackRowHeight + (16 << s) + SongBarHeight;
  const int cx = SmallPlayImage.Width / 2, cy = SmallPlayImage.Height / 2;
  EXPECT_EQ(*orvan::ViewPixel(orvan::MainScreen, (18 << s) + cx, markY + cy),
            SmallPlayImage.Pixels[SmallPlayImage.Width * cy + cx]);
  EXPECT_EQ(RowTimeImages[5].Width, 0);  // no time for 0 seconds
  // The row before it has a time, which shows that times were drawn at all.
  EXPECT_GT(RowTimeImages[4].Width, 0);
}

TEST_P(TrackListPage, ShotWithTheBuiltSkin) {
  test::TempDevice device;
  if (!uitest::LoadBuiltSkin(device.deviceHost(), GetParam())) {
    // A missing skin is a failure if the build should have made one, and otherwise only skips the
    // test.
    ASSERT_FALSE(uitest::kSkinBuilt) << "the build draws the skin, but there is none";
    GTEST_SKIP() << "no skin built";
  }
  DrawAlbumPage();
  EXPECT_NE(uitest::SaveShot("track_list_page@" + std::to_string(1 << GetParam()) + "x.png"), "");
  // Every row's title in white within its own band, on one line.
  const int s = GetParam(), r = TrackRowHeight, top = SongBarHeight + (16 << s);
  const int x0 = 35 << s, x1 = TrackListBackImage.Width - (33 << s);
  for (int k = 0; k < 7; ++k) {
    const int y0 = top + k * r;
    EXPECT_GT(uitest::CountViewPixels(x0, y0, x1, y0 + r, uitest::LightPixel), 20 << s) << "row " << k + 1;
    int lines = 0;
    // Counts the pixel lines of the row that hold any light text. A title wrapped onto a second
    // line would take more than one text height.
    for (int y = y0; y < y0 + r; ++y) lines += uitest::CountViewPixels(x0, y, x1, y + 1, uitest::LightPixel) ? 1 : 0;
    EXPECT_LE(lines, RowTextHeight) << "row " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TrackListPage, ::testing::Values(0, 1));

}  // namespace
