// Shots of the album flow with the skin the build made, for a person to
// look at: the covers at rest, and the info panel with its track list.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/title_rows.h"
#include "orvan/ui/screen_drawers.h"
#include "support/album_files.h"
#include "support/temp_device.h"

TEST(AlbumFlowShot, CoversAndInfoPanelWithTheBuiltSkin) {
  test::TempDevice device;
  ASSERT_TRUE(uitest::OpenInterface(320, 240, 0));
  Settings = SettingsRecord{};
  // A missing skin fails the test only if the build was meant to draw one; otherwise the test is
  // skipped.
  if (!uitest::LoadBuiltSkin(device.deviceHost(), 0)) {
    ASSERT_FALSE(uitest::kSkinBuilt) << "the build draws the skin, but there is none";
    GTEST_SKIP() << "no skin built";
  }
  AudioInspector = CreateAudioFileInfo();
  // The cover size has to be known before AssignAF, which scales the default item to it.
  FlowCoverSize = CoverSize - 78;
  FlowSideWidth = 20 + FlowCoverSize / 2;
  const char* titles[] = {"Overture", "A Song With a Rather Long Title That Wraps", "Interlude", "Night", "Coda"};
  for (int a = 0; a < 3; ++a) {
    const std::string folder = "card/Band/Album " + std::to_string(a + 1);
    // The songs carry no embedded picture, so the flow has only the default cover to show.
    for (int t = 0; t < 5; ++t)
      device.Write(folder + "/0" + std::to_string(t + 1) + ".mp3",
                   test::TaggedMp3(titles[t], "The Band", "Album " + std::to_string(a + 1)));
    AlbumFolders.push_back({u"\\Storage Card\\Band\\Album " + plat::FromAscii(std::to_string(a + 1)), 0, 0});
  }
  AssignAF(3);
  RenderSongText(SongTextField::Title, u"Interlude");
  LayoutSongBar();
  ComputeLayout();
  // Of three albums the second is centred, which makes FlowLeft1 item 1 and FlowRight1 item 3, the
  // two placed below.
  SetFlowCenter(2);
  // FlowCurrent counts albums from 0 while flow items count from 1, so album 1 here is item 2.
  FlowCurrent = FlowEntryAlbum = 1;
  CenterFlowCover(2);
  RenderFlowCaptions();
  PlaceFlowCover(FlowLeft1, kFlowLeft, 0);
  PlaceFlowCover(FlowRight1, kFlowRight, 0);
  Settings.Paused = 0;
  Settings.AlbumPosition = 2;
  StatusBarAlpha = 32;
  // Both shots use the same drawing order: the flow first, then the status bar and the buttons
  // over it.
  auto frame = [] {
    orvan::ScreenBeginDraw(orvan::MainScreen);
    DrawAlbumFlowScreen(0);
    DrawStatusBar();
    DrawFlowButtons();
    orvan::ScreenEndDraw(orvan::MainScreen);
  };
  frame();
  EXPECT_NE(uitest::SaveShot("album_flow@1x.png"), "");
  // The centre cover's middle is the cover (the default one's dark square
  // and light note), and its captions stand under it.
  const AlbumFlowItem& z = *FlowItem(2);
  // The sampled square reaches a quarter of the cover's width each way from its middle: a width of
  // 100 gives q = 25 and a square about 50 pixels wide.
  const int mx = z.X + z.Warped.Width / 2, my = z.Y + z.Warped.Height / 2, q = z.Warped.Width / 4;
  // Even one pure black pixel in the square fails, so the cover's dark part must be drawn in
  // something lighter than 0, 0, 0.
  EXPECT_EQ(uitest::CountViewPixels(mx - q, my - q, mx + q, my + q, [](int r, int g, int b) { return r + g + b == 0; }),
            0);
  EXPECT_GT(uitest::CountViewPixels(mx - q, my - q, mx + q, my + q,
                                    [](int r, int g, int b) { return r > 90 && g > 90 && b > 90; }),
            q);
  // The captions are looked for from the baseline down to 240, the bottom of the screen opened
  // above.
  EXPECT_GT(uitest::CountViewPixels(mx - 60, FlowBaseline, mx + 60, 240, uitest::LightPixel), 60);
  // The index and the folder must name the same album: index 1 is item 2. The titles are loaded
  // before the panel is shown, so the next frame has rows to draw.
  LoadAlbumFlowTitles(FlowCurrent, FlowItem(2)->Folder);
  FlowInfoShown = 1;
  frame();
  EXPECT_NE(uitest::SaveShot("album_flow_info@1x.png"), "");
  // The panel's first track row: its title's text band in white.
  const int panelX = (ScreenWidth - FlowInfoPanelImage.Width) / 2, rowTop = StatusBarHeight + 2 * TrackRowHeight;
  // The band is one row high and is inset 35 pixels on the left and 33 on the right, so light
  // pixels at the panel's edges don't count as title text.
  EXPECT_GT(uitest::CountViewPixels(panelX + 35, rowTop, panelX + FlowInfoPanelImage.Width - 33, rowTop + TrackRowHeight,
                                    uitest::LightPixel),
            20);
  // One entry for each of the five files written to the album's folder.
  EXPECT_EQ(AlbumFlowSongs.size(), 5u);

  // This state is global and outlives the test, so it is put back before the table and the lists
  // are emptied.
  FlowInfoShown = 0;
  FlowTitlesOrdinal = -1;
  AssignAF(0);
  ClearLibraryLists();
  uitest::ReleaseInterface();
  // These images are released one by one here, while the main screen is still open.
  for (orvan::Bitmap* b : {&FlowAlbumCaptionImage, &FlowArtistCaptionImage, &FlowInfoPanelImage})
    orvan::BitmapRelease(*b, true);
  DestroyAudioFileInfo(AudioInspector);
  AudioInspector = nullptr;
  orvan::ScreenClose(orvan::MainScreen);
  orvan::ScreenDestroy(orvan::MainScreen);
}
