#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "orvan/graphics/primitives.h"
#include "orvan/graphics/text_render.h"
#include "screen_fixture.h"
#include "support/ink.h"

namespace orvan {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// Close to black but not equal to it: it is stored as 0x0841, so a background in this colour can
// be told from true black, 0x0000.
constexpr uint32_t kKey = 0x0A0A0A;

using fixture::Ink;

// Pixels equal to the colour (equal) or different from it.
Ink InkOf(const Bitmap& b, uint16_t colour, bool equal) {
  return fixture::FindInk(b.Pixels, b.Width, b.Height, [&](uint16_t p) { return (p == colour) == equal; });
}

// Runs on ScreenSpec's defaults, 48 by 64 pixels in raw format 1. TearDown leaves the display
// setup alone; OpenTestScreen writes it anew before the next test.
class TextRender : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing::OpenTestScreen(screen_, {})); }
  void TearDown() override {
    ScreenClose(screen_);
    ScreenDestroy(screen_);
  }
  Screen screen_;
};

// A width of 0 asks for a Bitmap measured from the text. The height of 99 and the extra width of 7
// are there to show that they then have no effect.
TEST_F(TextRender, MeasuredTextIsOnePixelLargerThanItsExtent) {
  const plat::TextExtent extent = plat::MeasureText(plat::MakeFont(14, 400), u"Artists");
  Bitmap bitmap;
  ASSERT_TRUE(RenderText(bitmap, screen_, 14, 400, kWhite, u"Artists", 0, 0, 99, 7, kKey, false, 0));
  EXPECT_EQ(bitmap.Width, extent.width + 1);
  EXPECT_EQ(bitmap.Height, 14);  // the drawn text's height, not extent + 1
  EXPECT_EQ(bitmap.PlaneBytes, 0u);
  const uint16_t key = bitmap.Pixels[0];
  const Ink ink = InkOf(bitmap, key, false);
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, 1);  // the text starts one pixel in
}

// The width is fixed and the height grows by whole lines. Two 13-pixel lines already exceed the
// given 20, and ink beyond 26 means a third line was drawn.
TEST_F(TextRender, WordBreakWrapsInsideTheBox) {
  Bitmap bitmap;
  const std::u16string text = u"A very long album title that needs three or more lines";
  ASSERT_TRUE(RenderText(bitmap, screen_, 13, 400, kWhite, text, plat::DT_WORDBREAK, 100, 20, 0, kKey, false, 0));
  EXPECT_EQ(bitmap.Width, 100);
  EXPECT_EQ(bitmap.Height % 13, 0);
  EXPECT_GT(bitmap.Height / 13, 1);
  const Ink ink = InkOf(bitmap, bitmap.Pixels[0], false);
  EXPECT_LT(ink.right, 100);
  EXPECT_GT(ink.bottom, 2 * 13);  // the lines below the given height are drawn too
  // extraWidth widens the Bitmap and the box alike.
  ASSERT_TRUE(RenderText(bitmap, screen_, 13, 400, kWhite, text, plat::DT_WORDBREAK, 100, 20, 30, kKey, false, 0));
  EXPECT_EQ(bitmap.Width, 130);
}

TEST_F(TextRender, ColoursPassThroughRgb555) {
  Bitmap bitmap;
  ASSERT_TRUE(RenderText(bitmap, screen_, 16, 700, kWhite, u"Play & Pause", 0, 0, 0, 0, 0x000000, false, 0));
  // "&" is drawn as itself, and nothing but the two colours appears.
  EXPECT_EQ(std::set<uint16_t>(bitmap.Pixels, bitmap.Pixels + bitmap.Width * bitmap.Height),
            (std::set<uint16_t>{0x0000, 0xFFFF}));
  Bitmap ampersand;
  ASSERT_TRUE(RenderText(ampersand, screen_, 16, 400, kWhite, u"&", 0, 0, 0, 0, 0x000000, false, 0));
  // An ampersand taken as a prefix mark would leave next to no ink.
  EXPECT_GT(InkOf(ampersand, 0, false).count, 5);

  Screen rgb555;
  // Raw format 2 has five bits for green instead of six, so white is 0x7FFF. Opening this Screen
  // resets the shared display while screen_ is open, so screen_ is not drawn with again here.
  ASSERT_TRUE(testing::OpenTestScreen(rgb555, {.rawFormat = 2}));
  ASSERT_TRUE(RenderText(bitmap, rgb555, 16, 700, kWhite, u"Play", 0, 0, 0, 0, 0x000000, false, 0));
  EXPECT_EQ(std::set<uint16_t>(bitmap.Pixels, bitmap.Pixels + bitmap.Width * bitmap.Height),
            (std::set<uint16_t>{0x0000, 0x7FFF}));
  ScreenClose(rgb555);
  ScreenDestroy(rgb555);
}

TEST_F(TextRender, ARowOnTheWhitePageKeepsItsWhite) {
  // A list row's text on its white box, copied whole onto the white page:
  // the box does not show, and black stays black.
  ScreenClear(screen_, 0xFF);
  Bitmap row;
  ASSERT_TRUE(RenderText(row, screen_, 14, 500, 0x0A0A0A, u"Sunday Morning", plat::DT_WORD_ELLIPSIS, 40, 18, 0,
                         kWhite, false, 0));
  BlitRectToView(row, screen_, 4, 20, 0, 0, 0, 0, SRCCOPY, 32);
  // Near counts pixels that are almost white: a white that lost the lowest green bit would be
  // 0xFFDF, with red 31, green 62 and blue 31.
  int white = 0, near = 0, dark = 0;
  for (int y = 0; y < screen_.ViewHeight; ++y)
    for (int x = 0; x < screen_.ViewWidth; ++x) {
      const uint16_t p = *ViewPixel(screen_, x, y);
      const int r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
      if (p == 0xFFFF) ++white;
      else if (r >= 0x1E && g >= 0x3C && b >= 0x1E) ++near;
      if (p == 0x0841) ++dark;
    }
  EXPECT_EQ(near, 0);
  EXPECT_EQ(white + dark, screen_.ViewWidth * screen_.ViewHeight);
  EXPECT_GT(dark, 10);
  Bitmap black;
  ASSERT_TRUE(RenderText(black, screen_, 14, 500, kWhite, u"x", 0, 0, 0, 0, 0x000000, false, 0));
  EXPECT_EQ(black.Pixels[0], 0x0000);
}

TEST_F(TextRender, ShadowSitsBelowAndRightOnGrey) {
  // 0x5A >> 3 is 11, and green doubles to 22: 11 << 11 | 22 << 5 | 11 is 0x5ACB.
  const uint16_t grey = 0x5ACB;    // 0x5A5A5A through RGB555 into RGB565
  const uint16_t shadow = 0x0841;  // 0x0A0A0A
  const uint16_t white = 0xFFFF;
  Bitmap plain, shadowed;
  ASSERT_TRUE(RenderText(plain, screen_, 14, 700, kWhite, u"Now Playing", 0, 0, 0, 0, kKey, false, 0));
  ASSERT_TRUE(RenderText(shadowed, screen_, 14, 700, kWhite, u"Now Playing", 0, 0, 0, 0, kKey, true, 2));
  EXPECT_EQ(shadowed.Width, plain.Width + 2);
  EXPECT_EQ(shadowed.Height, plain.Height + 2);
  EXPECT_EQ(shadowed.Pixels[0], grey);
  EXPECT_EQ(std::set<uint16_t>(shadowed.Pixels, shadowed.Pixels + shadowed.Width * shadowed.Height),
            (std::set<uint16_t>{grey, shadow, white}));
  const Ink text = InkOf(shadowed, white, true);
  const Ink dark = InkOf(shadowed, shadow, true);
  EXPECT_EQ(dark.right, text.right + 2);
  EXPECT_EQ(dark.bottom, text.bottom + 2);

  // In a box no taller than one line, a wrapped text and its shadow still
  // come out whole.
  ASSERT_TRUE(RenderText(shadowed, screen_, 14, 400, kWhite, u"one two three four five six", plat::DT_WORDBREAK, 60,
                         14, 0, kKey, true, 2));
  // The division rounds down, so multiplying back below catches a height that is not a whole
  // number of lines plus the shadow's 2 rows.
  const int lines = (shadowed.Height - 2) / 14;
  EXPECT_GT(lines, 1);
  EXPECT_EQ(shadowed.Height, lines * 14 + 2);
  EXPECT_EQ(InkOf(shadowed, shadow, true).bottom, InkOf(shadowed, white, true).bottom + 2);
}

TEST_F(TextRender, EllipsisKeepsTheTextInItsBox) {
  Bitmap bitmap;
  ASSERT_TRUE(RenderText(bitmap, screen_, 14, 400, kWhite, u"Songs from a very long album title indeed",
                         plat::DT_WORD_ELLIPSIS | plat::DT_SINGLELINE, 80, 14, 0, kKey, false, 0));
  EXPECT_EQ(bitmap.Width, 80);
  EXPECT_EQ(bitmap.Height, 14);
  const Ink ink = InkOf(bitmap, bitmap.Pixels[0], false);
  EXPECT_LT(ink.right, 80);
  // The cut must come near the right edge; an ellipsis after the first word would fail here.
  EXPECT_GT(ink.right, 60);
}

TEST_F(TextRender, CallersFontMatchesTheMadeOne) {
  Bitmap made, given;
  ASSERT_TRUE(RenderText(made, screen_, 18, 600, 0x00C8C8, u"About", plat::DT_CENTER, 90, 20, 0, kWhite, false, 0));
  ASSERT_TRUE(RenderTextWithFont(given, screen_, plat::MakeFont(18, 600), 0x00C8C8, u"About", plat::DT_CENTER, 90,
                                 20, 0, kWhite, false, 0));
  // Must stop the test on a mismatch, because memcmp reads this many bytes from both buffers.
  ASSERT_EQ(made.PixelBytes, given.PixelBytes);
  EXPECT_EQ(std::memcmp(made.Pixels, given.Pixels, made.PixelBytes), 0);
}

TEST_F(TextRender, ImpossibleSizesFail) {
  Bitmap bitmap;
  ASSERT_TRUE(RenderText(bitmap, screen_, 14, 400, kWhite, u"x", 0, 0, 0, 0, kKey, false, 0));
  EXPECT_FALSE(RenderText(bitmap, screen_, 14, 400, kWhite, u"x", 0, 9000, 14, 0, kKey, false, 0));
  // The Bitmap held a good render before the call, so this shows that a failure empties it.
  EXPECT_EQ(bitmap.Width, 0);
  EXPECT_FALSE(RenderText(bitmap, screen_, 14, 400, kWhite, u"x", 0, -20, 14, 0, kKey, false, 0));
  // Differs from the successful call above only in the shadow, so the negative offset is what
  // fails.
  EXPECT_FALSE(RenderText(bitmap, screen_, 14, 400, kWhite, u"x", 0, 0, 0, 0, kKey, true, -3));
}

}  // namespace
}  // namespace orvan
