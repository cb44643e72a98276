// The track-list page on the back of the Now Playing cover, drawn from an
// album's rows and shot for a person to look at.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/settings.h"
#include "orvan/core/startup_steps.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"

namespace {

TEST(TrackListPage, AlbumRowsUnderTheSongBar) {
  for (int s : {0, 1}) {
    ASSERT_TRUE(uitest::OpenInterface(240 << s, 320 << s, s));
    uitest::MakeStandInSkin(s);
    Settings = SettingsRecord{};
    const char16_t* titles[] = {u"Overture", u"A Song With a Rather Long Title That Wraps", u"Interlude", u"Night",
                                u"Harbour Lights", u"Untimed", u"Coda"};
    AlbumSongs.clear();
    FolderList.clear();
    for (int i = 0; i < 7; ++i) {
      AlbumSongs.push_back(u"\\Storage Card\\A\\" + plat::FromAscii(std::to_string(i + 1)) + u".mp3");
      FolderList.push_back({titles[i], uint8_t(i + 1), i == 5 ? 0 : 125 + 37 * i});
    }
    uitest::Text(SongArtistText.picture, u"The Artist", TextHeight, 0xC8C8C8);
    uitest::Text(SongTitleText.picture, u"A Song With a Rather Long Title", TextHeight, 0xFFFFFF);
    uitest::Text(SongAlbumText.picture, u"The Album", TextHeight, 0xC8C8C8);
    for (SongBarText* t : {&SongArtistText, &SongTitleText, &SongAlbumText}) {
      t->boxWidth = ScreenWidth - (4 << s) - SongBarButtonsImage.Width;
      t->boxX = SongBarButtonHalf + (2 << s);
    }
    LayoutSongBar();
    ComputeLayout();
    SizeTrackListBackground();
    ResetTitleRowRing(AlbumSize());
    TrackListShown = 1;
    Settings.AlbumPosition = 1;
    Settings.Paused = 0;
    SongBarAlpha = 32;
    DrawNowPlayingScreen(0);
    // The playing mark stands on the second row.
    const int markY = (TrackRowHeight - SmallPlayImage.Height) / 2 + TrackRowHeight + (16 << s) + SongBarHeight;
    EXPECT_EQ(*orvan::ViewPixel(orvan::MainScreen, (18 << s) + SmallPlayImage.Width / 2, markY + SmallPlayImage.Height / 2),
              SmallPlayImage.Pixels[SmallPlayImage.Width * (SmallPlayImage.Height / 2) + SmallPlayImage.Width / 2]);
    EXPECT_EQ(RowTimeImages[5].Width, 0);  // no time for 0 seconds
    EXPECT_NE(uitest::SaveShot("track_list_page@" + std::to_string(1 << s) + "x.png"), "");
    uitest::ReleaseInterface();
    AlbumSongs.clear();
    FolderList.clear();
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
  }
}

}  // namespace
