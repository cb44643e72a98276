// The folder browser's title label between the Up and Now Playing buttons.
#include "orvan/ui/bars/marquee_label.h"

#include "ui/ui_fixture.h"

namespace {

class MarqueeLabelTest : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    // The box of a 60-pixel Up and a 70-pixel Now Playing button.
    MarqueeLabelConfigure(label, orvan::MainScreen, 62, 240 - 2 - 70 - 62, 36, 60, 0.4f);
  }
  int Set(plat::U16View text) {
    MarqueeLabelSetText(label, text, 15, 400, 0xFFFFFF, 0x0A0A0A, 240);
    return label.text.Width;
  }
  // A title whose picture is more than min and at most max pixels wide.
  plat::U16 TitleWiderThan(int min, int max) {
    plat::U16 name = u"Music";
    while (Set(u"\\" + name + u" (9)") <= min) name += u'i';
    EXPECT_LE(label.text.Width, max);
    return u"\\" + name + u" (9)";
  }
  MarqueeLabelRecord label;
};

TEST_F(MarqueeLabelTest, AFittingTitleIsCentredOnTheScreenInsideTheBox) {
  const int w = Set(u"\\ (3)");
  EXPECT_EQ(label.marquee.scrolling, 0);
  EXPECT_EQ(label.marquee.textPos, float((240 - w) / 2));
  EXPECT_EQ(label.yOffset, (36 - label.text.Height) / 2);
  // Wider than the room right of the middle: pushed left to the box's end.
  const int w2 = Set(TitleWiderThan(2 * (62 + label.boxWidth) - 240, label.boxWidth));
  ASSERT_GT((240 - w2) / 2 + w2, 62 + label.boxWidth);
  EXPECT_EQ(label.marquee.textPos, float(62 + label.boxWidth - w2));
}

TEST_F(MarqueeLabelTest, ATitleTooWideScrollsAndANarrowerBoxMayStartIt) {
  Set(u"\\Storage Card\\Music\\A very long folder name (12)");
  EXPECT_EQ(label.marquee.scrolling, 1);

  const int w = Set(TitleWiderThan(60, label.boxWidth));
  ASSERT_EQ(label.marquee.scrolling, 0);
  // The Now Playing button appears: the box shrinks below the title.
  MarqueeLabelSetWidth(label, w - 1, 240);
  EXPECT_EQ(label.marquee.scrolling, 1);
  EXPECT_EQ(label.marquee.textPos, 0);
  // A title already scrolling starts again with both copies together.
  label.marquee.scrollOffset = 33;
  label.marquee.pauseCount = 4;
  MarqueeLabelSetWidth(label, w - 2, 240);
  EXPECT_EQ(label.marquee.scrollOffset, 0);
  EXPECT_EQ(label.marquee.pauseCount, 0);
  MarqueeLabelSetWidth(label, w, 240);
  EXPECT_EQ(label.marquee.scrolling, 0);
}

TEST_F(MarqueeLabelTest, DrawsInsideItsBoxAtTheGivenPlace) {
  orvan::ScreenClear(orvan::MainScreen, 0x40);
  Set(u"\\Storage Card\\Music\\A very long folder name (12)");
  for (int i = 0; i < 50; i++) {
    plat::Sleep(60);
    DrawMarqueeLabel(label, 0, 16, 32);
  }
  const uint16_t ground = 0x4040;
  bool inkInBox = false;
  for (int y = 16; y < 52; y++) {
    for (int x = 0; x < 240; x++) {
      const bool ink = ui_test::PixelAt(x, y) != ground;
      if (x < 62 || x >= 62 + label.boxWidth) {
        ASSERT_FALSE(ink) << x << "," << y;
      }
      inkInBox = inkInBox || ink;
    }
  }
  EXPECT_TRUE(inkInBox);
}

}  // namespace
