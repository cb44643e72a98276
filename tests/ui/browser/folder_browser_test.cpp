// The folder browser on a memory screen: its header's buttons by where it
// stands and whether a song plays, and shots of it for a person to look at.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/marquee_label.h"
#include "orvan/ui/browser/folder_browser.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "support/temp_device.h"

namespace {

class FolderBrowserTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const int s = GetParam();
    ASSERT_TRUE(uitest::OpenInterface(240 << s, 320 << s, s));
    uitest::MakeStandInSkin(s);
    Settings = SettingsRecord{};
    ComputeLayout();
  }
  void TearDown() override {
    uitest::ReleaseInterface();
    FolderList.clear();
    BrowseRowCount = 0;
    NowPlayingAlpha = 10;
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
  }
  void Show(plat::U16View path, int rows, uint8_t nowPlayingAlpha) {
    BrowsePath = plat::U16(path);
    NowPlayingAlpha = nowPlayingAlpha;
    FolderList.clear();
    for (int i = 0; i < rows; ++i)
      FolderList.push_back({u"\\" + plat::FromAscii(std::string(1, char('A' + i)) + " folder " + std::to_string(i + 1)),
                            uint8_t(i % 3 != 1), 0});
    BrowseRowCount = rows;
    PrepareFolderBrowser();
    SetFolderListRows(rows);
    DrawFolderBrowserScreen();
  }
  // The centre of a header button shows the button, not the strip.
  bool ButtonShown(int x) {
    const int y = BrowserButtonY + BackButtonImage.Height / 2;
    return *orvan::ViewPixel(orvan::MainScreen, x + BackButtonImage.Width / 2, y) ==
           orvan::MakeColor(orvan::MainScreen, 0xF0, 0xF0, 0xF0);
  }
};

TEST_P(FolderBrowserTest, HeaderButtonsFollowThePathAndThePlayer) {
  Show(u"\\", 5, 10);
  EXPECT_FALSE(ButtonShown(0));  // no Up at the root
  EXPECT_FALSE(ButtonShown(NowPlayingButtonX));

  Show(u"\\Storage Card\\Music", 14, 32);
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_TRUE(ButtonShown(NowPlayingButtonX));

  Show(u"\\Storage Card\\Music", 0, 10);  // a folder without folders: an empty list
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_FALSE(ButtonShown(NowPlayingButtonX));
  EXPECT_EQ(*orvan::ViewPixel(orvan::MainScreen, 20 << GetParam(), ScreenHeight / 2), 0xFFFF);
}

// With the skin the build made, at the root and two levels down, with and
// without a song playing, for a person to look at.
TEST_P(FolderBrowserTest, ShotsWithTheBuiltSkin) {
  test::TempDevice device;
  uitest::ReleaseInterface();
  if (!uitest::LoadBuiltSkin(device.deviceHost(), GetParam())) {
    ASSERT_FALSE(uitest::kSkinBuilt) << "the build draws the skin, but there is none";
    GTEST_SKIP() << "no skin built";
  }
  ComputeLayout();
  Settings.ScreenState = 6;
  const std::string scale = "@" + std::to_string(1 << GetParam()) + "x";
  struct Shot {
    const char16_t* path;
    int rows;
    uint8_t alpha;
    const char* name;
  } shots[] = {{u"\\", 5, 10, "folder_browser_root"},
               {u"\\Storage Card\\Music", 14, 32, "folder_browser_nested_playing"},
               {u"\\Storage Card\\Music", 14, 10, "folder_browser_nested"}};
  for (const Shot& shot : shots) {
    Show(shot.path, shot.rows, shot.alpha);
    SetFolderBrowserTitle(FolderBrowserTitle());
    for (int frame = 0; frame < 5; ++frame) DrawFolderBrowserScreen();  // the bottom bar fades in
    EXPECT_NE(uitest::SaveShot(std::string(shot.name) + scale + ".png"), "");
    // The first row: its name in dark text right of the icon, and the arrow
    // of a folder with folders of its own.
    const int s = GetParam(), top = StatusBarHeight + BrowserHeaderStrip.Height, r = TrackRowHeight;
    const int nameX = (6 << s) + FolderIconImage.Width, arrowX = ScreenWidth - (10 << s) - SubButtonImage.Width;
    EXPECT_GT(uitest::CountViewPixels(nameX, top, arrowX, top + r, uitest::DarkPixel), 20 << s) << shot.name;
    EXPECT_GT(uitest::CountViewPixels(arrowX, top, arrowX + SubButtonImage.Width, top + r,
                                      [](int r, int g, int b) { return r < 250 || g < 250 || b < 250; }),
              20 << s)
        << shot.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FolderBrowserTest, ::testing::Values(0, 1));

}  // namespace
