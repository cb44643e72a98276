// The header bar: the title area its icons leave, centring or scrolling
// of the title, and the icons' press and release.
#include "orvan/ui/bars/header_bar.h"

#include "orvan/ui/bars/marquee.h"
#include "ui/ui_fixture.h"

namespace {

using orvan::MainScreen;

class HeaderBarTest : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    ui_test::MakeInkPicture(strip, 1, 36, Colour(40, 40, 40), Colour(40, 40, 40));
    ui_test::MakeInkPicture(left, 50, 30, Colour(200, 0, 0), Colour(0, 0, 0), true);
    ui_test::MakeInkPicture(right, 60, 30, Colour(0, 200, 0), Colour(0, 0, 0), true);
    Init(240);
  }
  void Init(int width) {
    bar.hasLeft = bar.hasRight = 0;
    bar.leftPressed = bar.rightPressed = 0;
    HeaderBarInit(bar, MainScreen, 0, 16, width, 36, 2, 32, 60, 0.4f, strip, PressedImage);
  }
  int TitleWidth(plat::U16View text) {
    SetHeaderTitle(bar, text, 15, 400, 0xFFFFFF, 0x0A0A0A);
    return bar.title.Width;
  }
  orvan::Bitmap strip, left, right;
  HeaderBarRecord bar;
};

TEST_F(HeaderBarTest, TheIconsLeaveTheTitleAreaBetweenThem) {
  SetHeaderIcons(bar, nullptr, nullptr);
  EXPECT_EQ(bar.areaX, 0);
  EXPECT_EQ(bar.areaWidth, 240);

  SetHeaderIcons(bar, &left, &right);
  EXPECT_EQ(bar.leftX, 0);
  EXPECT_EQ(bar.leftY, 16 + 3);
  EXPECT_EQ(bar.rightX, 180);
  EXPECT_EQ(bar.areaX, 52);
  EXPECT_EQ(bar.areaWidth, 240 - 52 - 62);
}

TEST_F(HeaderBarTest, ATitleAsWideAsItsAreaStandsAndOnePixelMoreScrolls) {
  const int w = TitleWidth(u"Playlists (12)");
  ASSERT_GT(w, 20);
  Init(w);
  SetHeaderIcons(bar, nullptr, nullptr);
  SetHeaderTitle(bar, u"Playlists (12)", 15, 400, 0xFFFFFF, 0x0A0A0A);
  EXPECT_EQ(bar.marquee.scrolling, 0);
  EXPECT_EQ(bar.marquee.textPos, 2) << "centred at 0, then kept a margin from the edge";

  Init(w - 1);
  SetHeaderIcons(bar, nullptr, nullptr);
  SetHeaderTitle(bar, u"Playlists (12)", 15, 400, 0xFFFFFF, 0x0A0A0A);
  EXPECT_EQ(bar.marquee.scrolling, 1);
  EXPECT_EQ(bar.titleY, 16 + (36 - bar.title.Height) / 2);
}

TEST_F(HeaderBarTest, AFittingTitleIsCentredOnTheBarButKeptOffTheIcons) {
  SetHeaderIcons(bar, &left, &right);
  const int w = TitleWidth(u"Songs");
  EXPECT_EQ(bar.marquee.scrolling, 0);
  EXPECT_EQ(bar.marquee.textPos, float((240 - w) / 2));
  // A title that fits the area but not the bar's middle is pushed off the
  // wider right icon.
  const orvan::Bitmap* none = nullptr;
  ui_test::MakeInkPicture(right, 150, 30, Colour(0, 200, 0), Colour(0, 0, 0), true);
  SetHeaderIcons(bar, none, &right);
  const int w2 = TitleWidth(u"Artists");
  ASSERT_LE(w2, bar.areaWidth);
  EXPECT_EQ(bar.marquee.textPos, float(90 - 2 - w2)) << "right limit: the icon's x less the margin";
}

TEST_F(HeaderBarTest, TouchesPressAndReleaseOnlyThePressedIcon) {
  SetHeaderIcons(bar, &left, &right);
  struct Case {
    int downX, downY, upX, upY, down, up;
  } cases[] = {
      {10, 20, 10, 20, 1, 1},    // back button
      {0, 19, 49, 48, 1, 1},     // its corners, right and bottom edges outside
      {10, 20, 50, 20, 1, 0},    // released past its right edge
      {200, 30, 200, 30, 2, 2},  // Now Playing button
      {200, 30, 10, 20, 2, 0},   // released on the other icon
      {100, 30, 10, 20, 0, 0},   // the title area presses nothing
      {10, 18, 10, 18, 0, 0},    // above the icon
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderTouchDown(bar, c.downX, c.downY), c.down) << c.downX << "," << c.downY;
    EXPECT_EQ(HeaderTouchUp(bar, c.upX, c.upY), c.up) << c.upX << "," << c.upY;
    EXPECT_EQ(bar.leftPressed | bar.rightPressed, 0);
  }
}

TEST_F(HeaderBarTest, DrawsStripTitleAndIcons) {
  ClearWhite();
  SetHeaderIcons(bar, &left, &right);
  SetHeaderTitle(bar, u"Albums", 15, 400, 0xFFFFFF, 0x0A0A0A);
  bar.leftPressed = 1;
  DrawHeaderBar(bar);
  EXPECT_EQ(ui_test::PixelAt(120, 16), Colour(40, 40, 40));  // strip over the whole width
  EXPECT_EQ(ui_test::PixelAt(239, 51), Colour(40, 40, 40));
  EXPECT_EQ(ui_test::PixelAt(120, 52), Colour(255, 255, 255));
  EXPECT_EQ(ui_test::PixelAt(10, 25), Colour(200, 0, 0));
  EXPECT_EQ(ui_test::PixelAt(200, 25), Colour(0, 200, 0));
  EXPECT_EQ(bar.fadeActive, 1);  // the press starts the header's own fade
  EXPECT_EQ(bar.fadeAlpha, 30);
}

}  // namespace
