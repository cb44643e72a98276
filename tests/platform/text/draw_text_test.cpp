#include <gtest/gtest.h>

#include <set>

#include "platform/text/draw_text.h"
#include "platform/text/font_files.h"
#include "support/ink.h"

namespace {

using namespace plat;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

using fixture::Ink;

Ink InkOf(const TextSurface& s, uint16_t background) {
  return fixture::FindInk(s.pixels.data(), s.width, s.height, [&](uint16_t p) { return p != background; });
}

TextSurface Surface(int w, int h, uint32_t colour) {
  TextSurface s;
  EXPECT_TRUE(MakeTextSurface(&s, w, h));
  FillTextSurface(&s, {0, 0, w, h}, colour);
  return s;
}

TEST(Fonts, TahomaComesFromWineAndWeightChoosesBold) {
  EXPECT_EQ(fonts::FontFileFor(u"Tahoma", false), "/usr/share/wine/fonts/tahoma.ttf");
  EXPECT_EQ(fonts::FontFileFor(u"TAHOMA", true), "/usr/share/wine/fonts/tahomabd.ttf");
  // A face that is not there is fontconfig's nearest; the fallback family
  // is DejaVu Sans.
  EXPECT_NE(fonts::FontFileFor(u"No Such Face At All", false), "");
  EXPECT_NE(fonts::FallbackFontFile(false).find("DejaVuSans"), std::string::npos);
  // Weight 550 is the first bold one.
  EXPECT_GT(MeasureText(MakeFont(20, kBoldWeight), u"Bold words").width,
            MeasureText(MakeFont(20, kBoldWeight - 1), u"Bold words").width);
}

TEST(Fonts, CellHeightIsTheLineHeight) {
  for (int height : {9, 13, 14, 26, 40}) {
    SCOPED_TRACE(height);
    const TextExtent extent = MeasureText(MakeFont(height, FW_NORMAL), u"Hello");
    EXPECT_EQ(extent.height, height);
    EXPECT_GT(extent.width, height);  // five letters are wider than one cell
    EXPECT_EQ(DrawText(nullptr, MakeFont(height, FW_NORMAL), u"a\nb\nc", {0, 0, 200, 200}, 0, kWhite), 3 * height);
  }
  EXPECT_EQ(MeasureText(MakeFont(14, FW_NORMAL), u"").width, 0);
  EXPECT_EQ(MeasureText(MakeFont(14, FW_NORMAL), u"ab").width,
            MeasureText(MakeFont(14, FW_NORMAL), u"a\r\nb").width);  // control characters take no room
  EXPECT_GT(MeasureText(MakeFont(-14, FW_NORMAL), u"x").height, 14);  // an em of 14 has a taller cell
}

TEST(DrawText, InkStaysInsideTheBoxAndUsesOneColour) {
  const Font font = MakeFont(14, FW_NORMAL);
  const TextRect box{10, 5, 90, 40};
  TextSurface s = Surface(120, 80, kBlack);
  const int height = DrawText(&s, font, u"A long line of words that wraps and runs past the bottom of its box", box,
                              DT_WORDBREAK, kWhite);
  EXPECT_GT(height, box.bottom - box.top);  // the layout is taller than the box...
  const Ink ink = InkOf(s, ColourTo555(kBlack));
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, box.left);  // ...but nothing is drawn outside it
  EXPECT_LT(ink.right, box.right);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LT(ink.bottom, box.bottom);
  std::set<uint16_t> colours(s.pixels.begin(), s.pixels.end());
  EXPECT_EQ(colours, (std::set<uint16_t>{0, 0x7FFF}));  // monochrome: no in-between shades

  // With DT_NOCLIP the same text reaches below the box.
  TextSurface unclipped = Surface(120, 80, kBlack);
  DrawText(&unclipped, font, u"A long line of words that wraps and runs past the bottom of its box", box,
           DT_WORDBREAK | DT_NOCLIP, kWhite);
  EXPECT_GE(InkOf(unclipped, 0).bottom, box.bottom);
}

TEST(DrawText, WordBreakGivesWholeLines) {
  const Font font = MakeFont(13, FW_NORMAL);
  const std::u16string text = u"Songs of the long winter evenings";
  const int width = MeasureText(font, text).width;
  const int lines = DrawText(nullptr, font, text, {0, 0, width / 3, 500}, DT_WORDBREAK, kWhite) / 13;
  EXPECT_GT(lines, 1);
  EXPECT_EQ(DrawText(nullptr, font, text, {0, 0, width / 3, 500}, DT_WORDBREAK, kWhite), lines * 13);
  EXPECT_EQ(DrawText(nullptr, font, text, {0, 0, width + 1, 500}, DT_WORDBREAK, kWhite), 13);
}

TEST(DrawText, CentringAndVerticalPlacement) {
  const Font font = MakeFont(14, FW_BOLD);
  TextSurface s = Surface(200, 60, kWhite);
  const int result = DrawText(&s, font, u"Now", {0, 0, 200, 60}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0x0A0A0A);
  EXPECT_EQ(result, (60 - 14) / 2 + 14);
  const Ink ink = InkOf(s, ColourTo555(kWhite));
  ASSERT_GT(ink.count, 0);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 5);
}

TEST(DrawText, AmpersandAndFallbackCharactersLeaveInk) {
  const Font font = MakeFont(16, FW_NORMAL);
  // "&" is a character, never a prefix mark; U+2669 (a music note) is not in
  // Tahoma and comes from the fallback face.
  for (std::u16string text : {u"&", u"\u2669", u"\u00E9\u00DF"}) {
    TextSurface s = Surface(40, 20, kBlack);
    DrawText(&s, font, text, {0, 0, 40, 20}, DT_SINGLELINE, kWhite);
    EXPECT_GT(InkOf(s, 0).count, 3) << ToUtf8(text);
  }
}

TEST(DrawText, EveryScriptIsDrawnFromAFaceThatHasIt) {
  const struct {
    const char* script;
    const char16_t* name;
  } kNames[] = {
      {"Japanese", u"\u3072\u3089\u304C\u306A \u30AB\u30BF\u30AB\u30CA \u6771\u4EAC\u4E8B\u5909"},
      {"Chinese", u"\u6C5F\u5357\u591C\u96E8 \u9EC4\u6CB3\u5927\u5408\u5531"},
      {"Korean", u"\uC11C\uC6B8\uC758 \uBC24 \uD558\uB298"},
      {"Arabic", u"\u0623\u063A\u0627\u0646\u064A \u0627\u0644\u0635\u062D\u0631\u0627\u0621"},
      {"Hebrew", u"\u05E9\u05D9\u05E8\u05D9\u05DD \u05D9\u05E9\u05E0\u05D9\u05DD"},
      {"Thai", u"\u0E40\u0E1E\u0E25\u0E07\u0E44\u0E17\u0E22 \u0E01\u0E23\u0E38\u0E07\u0E40\u0E17\u0E1E"},
      {"Devanagari", u"\u0930\u093E\u0917 \u092F\u092E\u0928 \u0915\u0932\u094D\u092F\u093E\u0923"},
      {"Greek", u"\u0398\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1 \u039D\u03CD\u03C7\u03C4\u03B1"},
      {"Cyrillic", u"\u041D\u043E\u0447\u043D\u0430\u044F \u041C\u043E\u0441\u043A\u0432\u0430"},
  };
  // The two fonts of the list rows: the bold title row and the plain one.
  std::set<std::string> fallbacks;
  for (const Font& font : {MakeFont(16, 600), MakeFont(14, 500)}) {
    const std::vector<GlyphSource> tahoma = DescribeGlyphs(font, u"H");
    ASSERT_EQ(tahoma.size(), 1u);
    ASSERT_NE(tahoma[0].file.find("tahoma"), std::string::npos) << tahoma[0].file;
    for (const auto& name : kNames) {
      for (const GlyphSource& g : DescribeGlyphs(font, name.name)) {
        EXPECT_NE(g.glyph, 0u) << name.script << " U+" << std::hex << uint32_t(g.code);
        if (g.file == tahoma[0].file) continue;
        fallbacks.insert(g.file);
        EXPECT_NEAR(g.capHeight, tahoma[0].capHeight, 1) << name.script << " from " << g.file;
      }
      // Each name reaches ink on its row.
      TextSurface s = Surface(240, font.height, kBlack);
      DrawText(&s, font, name.name, {0, 0, 240, font.height}, DT_SINGLELINE, kWhite);
      EXPECT_GT(InkOf(s, 0).count, 20) << name.script;
    }
  }
  // Tahoma has none of the East Asian and Indic scripts.
  EXPECT_GE(fallbacks.size(), 3u);
}

TEST(DrawText, EllipsisKeepsTheTextInItsBox) {
  const Font font = MakeFont(14, FW_NORMAL);
  const std::u16string text = u"An album title far too long for its row";
  TextSurface s = Surface(200, 20, kBlack);
  DrawText(&s, font, text, {0, 0, 80, 20}, DT_WORD_ELLIPSIS | DT_NOCLIP, kWhite);
  const Ink ink = InkOf(s, 0);
  ASSERT_GT(ink.count, 0);
  EXPECT_LT(ink.right, 80);
  EXPECT_GT(ink.right, 60);  // the box is used, not emptied
}

TEST(DrawText, SurfacesAndFills) {
  TextSurface s;
  EXPECT_FALSE(MakeTextSurface(&s, 0, 10));
  EXPECT_FALSE(MakeTextSurface(&s, 10, kMaxTextSurfaceSide + 1));
  ASSERT_TRUE(MakeTextSurface(&s, 4, 3));
  FillTextSurface(&s, {3, 2, -5, 1}, 0x5A5A5A);  // corners in any order, clipped
  EXPECT_EQ(s.pixels, (std::vector<uint16_t>{0, 0, 0, 0, 0x2D6B, 0x2D6B, 0x2D6B, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ColourTo555(0xFFFFFF), 0x7FFF);
  EXPECT_EQ(ColourTo555(0x0000FF), 0x7C00);  // red is the low byte
  EXPECT_EQ(ColourTo555(0xFF0000), 0x001F);
}

}  // namespace
