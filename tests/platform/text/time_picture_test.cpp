// Time pictures written letter by letter.
#include "platform/text/time_picture.h"

#include <gtest/gtest.h>

#include "platform/text/ustring.h"

namespace {

TEST(TimePicture, ElementsQuotesAndOtherText) {
  // The hour, minute and second are the fourth to sixth values. Morning has single digits in all
  // three, so padding shows; midnight and noon are where the 12-hour clock must give 12, not 0.
  const plat::LocalTime morning{2026, 12, 26, 9, 5, 7, 6}, afternoon{2026, 12, 26, 14, 30, 0, 6},
      midnight{2026, 12, 26, 0, 0, 9, 6}, noon{2026, 12, 26, 12, 59, 59, 6};
  // The time is held by reference, so the four times above must outlive the table.
  struct Case {
    const plat::LocalTime& time;
    const char16_t* picture;
    const char16_t* text;
  } cases[] = {
      {morning, plat::kDefaultTimePicture, u"9:05"},
      {afternoon, plat::kDefaultTimePicture, u"14:30"},
      {morning, u"hh:mm:ss tt", u"09:05:07 AM"},
      {afternoon, u"h:mm t", u"2:30 P"},
      {midnight, u"h H HH", u"12 0 00"},
      {noon, u"h:mm tt", u"12:59 PM"},
      {morning, u"hhhh mmm", u"09 05"},  // longer runs count as two
      {morning, u"'at' H'h'", u"at 9h"},
      {morning, u"H 'o''clock' ''", u"9 o'clock '"},
      {morning, u"%s %d %n", u"%7 %d %n"},  // never a printf format: s is the second
      {morning, u"H 'unclosed", u"9 unclosed"},
      {morning, u"", u""},
  };
  // Comparing as UTF-8 makes a mismatch print as readable text, followed by its picture.
  for (const Case& c : cases)
    EXPECT_EQ(plat::ToUtf8(plat::FormatTimePicture(c.time, c.picture)), plat::ToUtf8(c.text))
        << plat::ToUtf8(c.picture);
}

}  // namespace
