/*
 * Checks how text is cut into lines, with made-up widths in place of a font so that each result
 * can be worked out by hand. A helper gives every UTF-16 unit its own advance, runs the layout and
 * turns the returned ranges back into strings, which a table of cases then compares. The surrogate
 * test calls the layout directly, since the helper would give both halves of a pair a width.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/draw_text.h"
#include "platform/text/text_layout.h"

namespace {

using plat::textlayout::Line;

// Every character 10 pixels wide, control characters 0, "..." 30.
std::vector<std::u16string> Lines(std::u16string_view text, int box, uint32_t format) {
  std::vector<int> advances;
  for (char16_t c : text) advances.push_back(c < 0x20 ? 0 : 10);
  std::vector<std::u16string> out;
  for (const Line& line : plat::textlayout::Layout(text, advances, box, format, 30)) {
    std::u16string shown(text.substr(line.begin, line.end - line.begin));
    if (line.ellipsis) shown += u"...";
    // The three dots count as 10 each, matching the 30 passed to Layout. Control characters left
    // inside a line add nothing: "one\r\ntwo" has eight units but is 60 wide.
    EXPECT_EQ(line.width, int(shown.size() - std::count_if(shown.begin(), shown.end(), [](char16_t c) {
                                return c < 0x20;
                              })) * 10);
    out.push_back(shown);
  }
  return out;
}

using V = std::vector<std::u16string>;

TEST(TextLayout, LinesBreaksAndEllipsis) {
  using namespace plat;
  struct Case {
    const char* name;
    std::u16string text;
    int box;
    uint32_t format;
    V lines;
  };
  // For the ellipsis, 80 less 30 for the dots leaves 50, so "Great" stays; at 60, "ab " fits in
  // the remaining 30 but loses its space. A box of 20 still gets the whole 30 of dots.
  const Case cases[] = {
      {"plain", u"one two", 30, 0, {u"one two"}},
      {"newline", u"one\ntwo", 100, 0, {u"one", u"two"}},
      {"crlf", u"one\r\ntwo\r\n", 100, 0, {u"one", u"two", u""}},
      {"single line keeps newlines on one line", u"one\r\ntwo", 100, DT_SINGLELINE, {u"one\r\ntwo"}},
      {"word break at spaces", u"the quick brown fox", 100, DT_WORDBREAK, {u"the quick", u"brown fox"}},
      {"word break drops the spaces at the break", u"ab    cd", 30, DT_WORDBREAK, {u"ab", u"cd"}},
      {"a word wider than the box is split", u"abcdefgh ij", 30, DT_WORDBREAK, {u"abc", u"def", u"gh", u"ij"}},
      {"word break and newline", u"aa bb\ncc", 30, DT_WORDBREAK, {u"aa", u"bb", u"cc"}},
      {"single line ignores word break", u"aa bb cc", 30, DT_WORDBREAK | DT_SINGLELINE, {u"aa bb cc"}},
      {"ellipsis when too wide", u"Greatest Hits", 80, DT_WORD_ELLIPSIS, {u"Great..."}},
      {"ellipsis drops a trailing space", u"ab cdefgh", 60, DT_END_ELLIPSIS, {u"ab..."}},
      {"no ellipsis when it fits", u"Hits", 80, DT_WORD_ELLIPSIS, {u"Hits"}},
      {"ellipsis in a tiny box", u"abcdef", 20, DT_WORD_ELLIPSIS, {u"..."}},
      {"empty text is one empty line", u"", 50, 0, {u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.text, c.box, c.format), c.lines);
  }
}

TEST(TextLayout, NeverSplitsASurrogatePair) {
  // U+1F600 twice: each pair is one 10-pixel character (second half 0).
  const std::u16string text = u"\U0001F600\U0001F600";
  // The first pair fills the box exactly, so the break must fall after its zero-width half, at
  // unit 2 and not 1.
  std::vector<int> advances = {10, 0, 10, 0};
  const auto lines = plat::textlayout::Layout(text, advances, 10, plat::DT_WORDBREAK, 30);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].end, 2u);
  EXPECT_EQ(lines[1].begin, 2u);
}

}  // namespace
