// The More menu: its buttons by screen and what each one does.
#include "orvan/ui/menu/more_menu.h"

#include "orvan/core/library/library_lists.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/skin/interface_texts.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"
#include "ui/ui_fixture.h"

namespace {

class MoreMenu : public ui_test::UiScreen {
 protected:
  // ProgramFolder has to name the device folder the two button pictures are written to. The texts
  // matter too: the width checks need Refresh Library to be wider than both Cancel and About.
  void SetUp() override {
    UiScreen::SetUp();
    ProgramFolder = u"\\Program Files\\Orvan";
    const fixture::Bytes button = fixture::EncodePng(fixture::PatternRgba(400, 40, true), 400, 40);
    device.Write("device/Program Files/Orvan/gfx/buttonG.png", fixture::AsString(button));
    device.Write("device/Program Files/Orvan/gfx/buttonL.png", fixture::AsString(button));
    s_RefreshLibrary = u"Refresh Library";
    s_SetLibrary = u"Set Library";
    s_About = u"About";
    s_Quit = u"Quit";
    s_Cancel = u"Cancel";
  }
  // The menu's state lives in globals, so a folder browser screen or an open menu would otherwise
  // carry over into the next test.
  void TearDown() override {
    Settings = SettingsRecord{};
    PopupMenuOpen = 0;
    UiScreen::TearDown();
  }
  // Opens the menu on a page and runs button i.
  void Run(uint8_t screenState, int i) {
    // The screen state comes first because OpenMoreMenu picks its buttons by it. The press fade is
    // switched on by hand so that the check below proves the command ended it, even for a button
    // that does not exist.
    Settings.ScreenState = screenState;
    PopupMenuOpen = 1;
    OpenMoreMenu();
    pressFadeActive = 1;
    MoreMenuCommand(i);
    EXPECT_EQ(pressFadeActive, 0);
  }
  test::TempDevice device;
};

TEST_F(MoreMenu, FiveButtonsOnTheListsThreeInTheFolderBrowser) {
  for (uint8_t state : {0, 1, 2, 3}) {
    Settings.ScreenState = state;
    OpenMoreMenu();
    EXPECT_EQ(PopupMenu.count, 5);
    EXPECT_EQ(PopupMenu.gap, 8);
  }
  // Labels are bold, dark on light grey; the last light on near-black.
  const int refreshWidth = PopupMenu.labels[0].Width;
  EXPECT_GT(refreshWidth, PopupMenu.labels[4].Width);
  // Text pictures carry 15-bit colour: 0xC8C8C8's green widens to 51 of 63.
  EXPECT_EQ(PopupMenu.labels[0].Pixels[0], Colour(200, 204, 200));
  // At this darkness 15-bit colour changes nothing: green 10 is 1 of 31, which widens to 2 of 63,
  // the same as 10 gives directly.
  EXPECT_EQ(PopupMenu.labels[4].Pixels[0], Colour(10, 10, 10));
  Settings.ScreenState = 6;
  OpenMoreMenu();
  EXPECT_EQ(PopupMenu.count, 3);
  EXPECT_LT(PopupMenu.labels[0].Width, refreshWidth) << "About first";
}

TEST_F(MoreMenu, QuitLeavesTheMenuOpenCancelLetsItSlideAway) {
  struct Case {
    uint8_t state;
    int button;
    // Quit and Cancel are buttons 3 and 4 on the lists but 1 and 2 in the folder browser. Button 9
    // is past the end and leaves the menu open.
    uint8_t opening;
  } cases[] = {{1, 3, 1}, {1, 4, 0}, {6, 1, 1}, {6, 2, 0}, {2, 9, 1}};
  for (const Case& c : cases) {
    Run(c.state, c.button);
    EXPECT_EQ(PopupMenu.opening, c.opening) << int(c.state) << " " << c.button;
    EXPECT_EQ(PopupMenuOpen, 1) << "the slide ends it";
  }
}

TEST_F(MoreMenu, SetLibraryClosesAtOnceAndOpensTheFolderBrowser) {
  // The queue starts with a current song so that the checks can see it emptied and the index put
  // back to -1.
  PlayList.push_back({u"\\Storage Card\\A\\1.mp3", 0, 0});
  CurrentIndex = 0;
  Run(1, 1);
  EXPECT_EQ(PopupMenuOpen, 0);
  EXPECT_EQ(PopupMenu.opening, 0);
  EXPECT_TRUE(PlayList.empty());
  EXPECT_EQ(CurrentIndex, -1);
  EXPECT_EQ(Settings.ScreenState, 6);
}

}  // namespace
