/*
 * Checks which button a message box answers with and how its text is broken into lines. With no
 * back end set, the box's flags alone decide the answer; with one set, the button it returns is
 * checked against those the box has. Every box is recorded in a process-wide list, so tests count
 * from its size at their start, and the back end is set back to null after use.
 */
#include <gtest/gtest.h>

#include "platform/system/system.h"

using namespace plat;

namespace {

int g_pressed = 0;
uint32_t g_flagsSeen = 0;
// Plays the user: remembers the flags it was given and presses whatever button the test chose.
int Press(U16View, U16View, uint32_t flags) {
  g_flagsSeen = flags;
  return g_pressed;
}

}  // namespace

TEST(MessageBox, WithoutAUserTheDefaultButtonAnswers) {
  struct Case {
    uint32_t flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR | MB_DEFBUTTON2, IDOK},  // no second button
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {0xE, IDOK},  // an unknown type is a plain box
  };
  SetMessageBoxBackEnd(nullptr);
  const size_t before = MessageBoxesShown().size();
  for (const Case& c : cases) EXPECT_EQ(MessageBox(Hwnd::None, u"text", u"Orvan", c.flags), c.answer) << c.flags;
  EXPECT_EQ(MessageBoxesShown().size(), before + std::size(cases));
}

TEST(MessageBox, AShownBoxAnswersWithTheButtonPressed) {
  SetMessageBoxBackEnd(Press);
  const size_t before = MessageBoxesShown().size();
  g_pressed = IDNO;
  EXPECT_EQ(MessageBox(Hwnd::None, u"Delete?", u"Orvan", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(g_flagsSeen, MB_YESNO | MB_ICONQUESTION);
  // Closed without a button: cancelled where the box can be, else its
  // default; a button the box does not have counts as none.
  g_pressed = 0;
  EXPECT_EQ(MessageBox(Hwnd::None, u"t", u"c", MB_YESNOCANCEL), IDCANCEL);
  // A yes/no box has no cancel button, so closing it gives its default, here the second button.
  EXPECT_EQ(MessageBox(Hwnd::None, u"t", u"c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  g_pressed = IDRETRY;
  EXPECT_EQ(MessageBox(Hwnd::None, u"t", u"c", MB_OK), IDOK);
  SetMessageBoxBackEnd(nullptr);
  ASSERT_EQ(MessageBoxesShown().size(), before + 4);
  EXPECT_EQ(MessageBoxesShown()[before].text, u"Delete?");
}

// Breaks go at spaces, existing line breaks stay, and 0 columns means no limit. In the cut word,
// "abcde" and "fghij" fill two lines; the remaining "kl" and " mn" make exactly five columns, so
// they share the last.
TEST(MessageBox, LongTextIsBrokenIntoLinesThatFit) {
  const struct {
    const char16_t* text;
    size_t columns;
    const char16_t* lines;
  } kCases[] = {
      {u"short", 10, u"short"},
      {u"one two three four", 9, u"one two\nthree\nfour"},
      {u"exactly nine", 7, u"exactly\nnine"},
      {u"abcdefghijkl mn", 5, u"abcde\nfghij\nkl mn"},  // a word longer than a line is cut
      {u"kept\nbreaks here", 6, u"kept\nbreaks\nhere"},
      {u"", 4, u""},
      {u"no limit at all", 0, u"no limit at all"},
  };
  for (const auto& c : kCases) EXPECT_EQ(plat::WrapMessageBoxText(c.text, c.columns), plat::U16(c.lines)) << c.columns;
}
