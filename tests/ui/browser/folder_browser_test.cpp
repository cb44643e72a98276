// The folder browser on a memory screen: its header's buttons by where it
// stands and whether a song plays, and shots of it for a person to look at.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "orvan/core/library_lists.h"
#include "orvan/core/library_root.h"
#include "orvan/core/player_state.h"
#include "orvan/core/services.h"
#include "orvan/core/settings.h"
#include "orvan/core/startup_steps.h"
#include "orvan/ui/browser/folder_browser.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"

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
  const std::string scale = "@" + std::to_string(1 << GetParam()) + "x";
  Show(u"\\", 5, 10);
  EXPECT_FALSE(ButtonShown(0));  // no Up at the root
  EXPECT_FALSE(ButtonShown(NowPlayingButtonX));
  EXPECT_NE(uitest::SaveShot("folder_browser_root" + scale + ".png"), "");

  Show(u"\\Storage Card\\Music", 14, 32);
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_TRUE(ButtonShown(NowPlayingButtonX));
  EXPECT_NE(uitest::SaveShot("folder_browser_nested" + scale + ".png"), "");

  Show(u"\\Storage Card\\Music", 0, 10);  // a folder without folders: an empty list
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_FALSE(ButtonShown(NowPlayingButtonX));
  EXPECT_EQ(*orvan::ViewPixel(orvan::MainScreen, 20 << GetParam(), ScreenHeight / 2), 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(Scales, FolderBrowserTest, ::testing::Values(0, 1));

}  // namespace
