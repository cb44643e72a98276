// The About page: its limits, drags, flings and springs, its buttons, and
// leaving it by Donate or Cancel.
#include "orvan/ui/about/about_page.h"

#include <vector>

#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/skin/interface_texts.h"
#include "platform/run/config.h"
#include "platform/run/shell.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"
#include "ui/ui_fixture.h"

namespace {

using plat::U16;

constexpr int kTop = 16;
constexpr int kButtonW = 80, kButtonH = 34;

U16 Words(int n) {
  U16 text;
  for (int i = 0; i < n; i++) text += u"music ";
  return text;
}

class AboutPageTest : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    plat::GetConfig().headless = true;  // the shell only records
    ProgramFolder = u"\\Program Files\\Orvan";
    WriteButton();
    s_Donate = u"Donate";
    s_Cancel = u"Cancel";
  }
  void TearDown() override {
    FreeAboutPage(page);
    FreeAboutPage(AboutPage);
    Settings = SettingsRecord{};
    DonateUrl = kDonateUrl;
    plat::GetConfig().headless = false;
    UiScreen::TearDown();
  }
  void WriteButton() {
    const fixture::Bytes png = fixture::EncodePng(fixture::PatternRgba(2 * kButtonW, kButtonH, false), 2 * kButtonW,
                                                  kButtonH);
    device.Write("device/Program Files/Orvan/gfx/ptbutton.png", fixture::AsString(png));
  }
  // The page on the 240 x 320 screen, each paragraph of words words.
  void Build(int words, plat::U16View heading1 = u"Licence") {
    BuildAboutPage(page, orvan::MainScreen, 240, 320, kTop, 20, 12, 18, 0x0A0A0A, 0x4088B8, 0xFFFFFF, ProgramFolder,
                   u"Orvan", heading1, Words(words), u"Warranty", Words(words), u"Donate", u"Cancel");
    AboutPageSetClip(page, 0, kTop, 240, 320);
  }
  // A drag in the clip rectangle: one move of delta pixels over ms, then
  // the release at the same place.
  void Drag(double delta, int ms, bool slow = false) {
    int y = 0;
    uint32_t tick = 0;
    ASSERT_EQ(AboutPageTouchDown(page, 120, 300, &y, &tick), 1);
    EXPECT_EQ(y, 300);
    AboutPageTouchMove(page, 120, 300, delta, ms);
    EXPECT_EQ(AboutPageTouchUp(page, 120, 300, slow), kAboutNothing);
  }
  // Frame ticks until the motion ends; false when it never does.
  bool Settle() {
    for (int i = 0; i < 1000; i++) {
      if (page.aboutVelocity == 0.0 || page.aboutMoveTime == 0) return true;
      AboutPageInertiaStep(page);
    }
    return false;
  }
  int DonateY() const { return page.buttonY + page.pageY + kButtonH / 2; }
  int DonateX() const { return page.leftButtonX + kButtonW / 2; }

  test::TempDevice device;
  AboutPageRecord page;
};

TEST_F(AboutPageTest, APageThatFitsStaysUnderTheStatusBar) {
  Build(3);
  EXPECT_EQ(page.lowerLimit, kTop);
  EXPECT_EQ(page.page.Height, 320);
  EXPECT_EQ(page.aboutButtonWidth, kButtonW);
  for (double delta : {40.0, -40.0}) {
    Drag(delta, 100);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(page.pageY, kTop);
  }
}

TEST_F(AboutPageTest, ALongPageScrollsUntilItsBottomStandsAnEighthAboveTheScreensBottom) {
  Build(200);
  ASSERT_GT(page.page.Height, 320 - kTop);
  EXPECT_EQ(page.lowerLimit, 320 - 320 / 8 - page.page.Height);
  AboutPageScrollBy(page, 1000);  // at most the visible height at once
  EXPECT_EQ(page.pageY, kTop - (320 - kTop));
}

// Flings end exactly on the end they reach, however small the last step:
// one of a single pixel reverses and would round to nothing beyond the end.
TEST_F(AboutPageTest, FlingsSettleExactlyOnTheirEnd) {
  struct Case {
    const char* name;
    int offset;  // from the end the fling heads for, inside the page's range
    double delta;
    int ms;
    bool towardsTop;
  } cases[] = {
      {"one pixel past the lower end", 1, 1, 160, false},
      {"a hard fling down the page", 60, 30, 100, false},
      {"a gentle one", 10, 4, 120, false},
      {"one pixel past the top", 1, -1, 160, true},
      {"a hard fling back up", 100, -30, 100, true},
  };
  Build(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.pageY = c.towardsTop ? page.topLimit - c.offset : page.lowerLimit + c.offset;
    Drag(c.delta, c.ms);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(page.pageY, c.towardsTop ? page.topLimit : page.lowerLimit);
    EXPECT_EQ(page.aboutBouncing, 0);
  }
}

TEST_F(AboutPageTest, DraggedPastAnEndItSpringsBackOnRelease) {
  Build(200);
  Drag(-50, 200);  // down beyond the top
  EXPECT_GT(page.pageY, kTop);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(page.pageY, kTop);
  page.pageY = page.lowerLimit + 5;
  Drag(45, 200, true);  // up beyond the lower end, even slowly
  ASSERT_TRUE(Settle());
  EXPECT_EQ(page.pageY, page.lowerLimit);
}

TEST_F(AboutPageTest, ASlowReleaseLeavesThePageWhereItIs) {
  Build(200);
  Drag(20, 100, true);
  EXPECT_EQ(page.pageY, kTop - 20);
  AboutPageInertiaStep(page);
  EXPECT_EQ(page.pageY, kTop - 20);
  Drag(20, 100, false);  // the same drag released quickly flings on
  AboutPageInertiaStep(page);
  EXPECT_LT(page.pageY, kTop - 40);
}

TEST_F(AboutPageTest, ButtonsActOnlyWhenReleasedOnThemselves) {
  Build(200);
  page.pageY = kTop - 30;  // the buttons follow the page
  ASSERT_EQ(AboutPageTouchDown(page, DonateX(), DonateY(), nullptr, nullptr), 1);
  EXPECT_EQ(page.leftPressed, 1);
  EXPECT_EQ(page.aboutDragging, 0);
  AboutPageTouchMove(page, DonateX(), DonateY() + 60, -60, 100);  // a press does not drag
  EXPECT_EQ(page.pageY, kTop - 30);
  EXPECT_EQ(AboutPageTouchUp(page, DonateX(), DonateY() + 60, false), kAboutNothing);
  EXPECT_EQ(page.leftPressed, 0);

  AboutPageTouchDown(page, DonateX(), DonateY(), nullptr, nullptr);
  EXPECT_EQ(AboutPageTouchUp(page, DonateX() + 10, DonateY(), false), kAboutDonate);
  const int cancelX = page.rightButtonX + 5;
  AboutPageTouchDown(page, cancelX, DonateY(), nullptr, nullptr);
  EXPECT_EQ(page.rightPressed, 1);
  EXPECT_EQ(AboutPageTouchUp(page, DonateX(), DonateY(), false), kAboutNothing) << "released on the other button";
  AboutPageTouchDown(page, cancelX, DonateY(), nullptr, nullptr);
  EXPECT_EQ(AboutPageTouchUp(page, cancelX, DonateY(), false), kAboutCancel);
  EXPECT_EQ(AboutPageTouchDown(page, 120, kTop - 1, nullptr, nullptr), 0) << "the status bar is outside the clip";
}

TEST_F(AboutPageTest, WithoutTheButtonPictureCaptionsShowAndNothingPresses) {
  Build(200);
  orvan::Bitmap withButtons;
  orvan::CopyBitmapRect(withButtons, page.page, 0, 0, 0, 0, 0xFF);
  FreeAboutPage(page);
  std::remove((device.deviceHost() + "/Program Files/Orvan/gfx/ptbutton.png").c_str());
  Build(200);
  EXPECT_EQ(page.aboutButtonWidth, 0);
  EXPECT_EQ(page.rightButtonX, 240 - 10);
  // The Donate caption, centred on a button of no width, stands at its left.
  const uint16_t dark = Colour(10, 10, 10);
  int darkPixels = 0;
  for (int y = page.buttonY; y < page.buttonY + 24; y++)
    for (int x = 0; x < 60; x++) darkPixels += page.page.Pixels[y * 240 + x] == dark;
  EXPECT_GT(darkPixels, 20);
  // A press where Donate stood drags the page instead.
  int y = 0;
  uint32_t tick = 0;
  EXPECT_EQ(AboutPageTouchDown(page, 10, page.buttonY + page.pageY + 4, &y, &tick), 1);
  EXPECT_EQ(page.leftPressed, 0);
  EXPECT_EQ(page.aboutDragging, 1);
  EXPECT_EQ(AboutPageTouchUp(page, 10, page.buttonY + page.pageY + 4, false), kAboutNothing);
  ClearWhite();
  DrawAboutPage(page);  // draws the page, no button half
}

TEST_F(AboutPageTest, HeadingsAreShownInLowerCase) {
  auto pageWith = [this](plat::U16View heading) {
    Build(20, heading);
    std::vector<uint16_t> pixels(page.page.Pixels, page.page.Pixels + page.page.Width * page.page.Height);
    FreeAboutPage(page);
    return pixels;
  };
  const auto lower = pageWith(u"licence");
  EXPECT_EQ(pageWith(u"LiCENCE"), lower);
  EXPECT_NE(pageWith(u"lICENCE2"), lower);
}

TEST_F(AboutPageTest, ThePressedButtonShowsItsOtherHalf) {
  Build(200);
  ClearWhite();
  DrawAboutPage(page);
  const uint16_t before = ui_test::PixelAt(DonateX(), DonateY() - 10);
  AboutPageTouchDown(page, DonateX(), DonateY(), nullptr, nullptr);
  DrawAboutPage(page);
  EXPECT_NE(ui_test::PixelAt(DonateX(), DonateY() - 10), before);
  AboutPageTouchUp(page, 0, 0, false);
  DrawAboutPage(page);
  EXPECT_EQ(ui_test::PixelAt(DonateX(), DonateY() - 10), before);
}

class AboutScreenTest : public AboutPageTest {
 protected:
  void Open() {
    Settings.ScreenState = 2;
    Settings.BotBarShown = 1;
    OpenAboutScreen();
    ASSERT_EQ(Settings.ScreenState, 7);
    EXPECT_EQ(Settings.BotBarShown, 0);
    EXPECT_EQ(AboutPage.pageY, StatusBarHeight);
    EXPECT_EQ(AboutPage.visibleHeight, 320 - StatusBarHeight);
  }
  void ExpectLeft() {
    EXPECT_EQ(Settings.ScreenState, 2);
    EXPECT_EQ(Settings.BotBarShown, 1);
    EXPECT_FALSE(orvan::BitmapHasPixels(AboutPage.page));
    EXPECT_EQ(AboutPage.aboutButtonWidth, 0);
  }
};

TEST_F(AboutScreenTest, DonateOpensTheWebAddressAndLeaves) {
  const size_t before = plat::ShellExecutions().size();
  Open();
  TakeAboutAction(3);  // no such action
  EXPECT_EQ(Settings.ScreenState, 7);
  TakeAboutAction(kAboutDonate);
  ExpectLeft();
  const auto done = plat::ShellExecutions();
  ASSERT_EQ(done.size(), before + 1);
  EXPECT_EQ(done.back().file, kDonateUrl);
  EXPECT_EQ(done.back().show, plat::SW_SHOWNORMAL);
  Open();
  TakeAboutAction(kAboutCancel);
  ExpectLeft();
  EXPECT_EQ(plat::ShellExecutions().size(), before + 1);
}

// The address is a registry value: only a web address reaches the shell,
// never a program, a file or a script, and the page is left all the same.
TEST_F(AboutScreenTest, AnAddressThatIsNoWebAddressIsRefused) {
  const plat::U16View refused[] = {u"\\windows\\wmplayer.exe", u"file:///etc/passwd", u"javascript:alert(1)",
                                   u"https://", u"https://orvan.example/\n--help", u"ftp://orvan.example/"};
  for (plat::U16View address : refused) {
    SCOPED_TRACE(plat::ToUtf8(address));
    const size_t before = plat::ShellExecutions().size();
    DonateUrl = U16(address);
    Open();
    TakeAboutAction(kAboutDonate);
    ExpectLeft();
    EXPECT_EQ(plat::ShellExecutions().size(), before);
  }
  DonateUrl = u"HTTP://orvan.example/give";
  const size_t before = plat::ShellExecutions().size();
  Open();
  TakeAboutAction(kAboutDonate);
  EXPECT_EQ(plat::ShellExecutions().size(), before + 1);
}

}  // namespace
