/*
 * Pins down the string helpers on their edge cases: UTF-8 both ways, ASCII case folding, code page
 * 1252 and a type-checked printf-like Format. Bad input gives a fixed visible result, U+FFFD for
 * text and "%!" for a conversion.
 */
#include <gtest/gtest.h>

#include "platform/text/format.h"
#include "platform/text/ustring.h"

using namespace plat;

TEST(Text, Utf8RoundTripAndMalformedInput) {
  U16 text = u"A\u00e9\u20ac\U0001F3B5z";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u00e9"), "\xC3\xA9");
  // Truncated sequence, overlong form, lone continuation byte, encoded surrogate.
  EXPECT_EQ(FromUtf8("a\xE2\x82"), u"a\uFFFD\uFFFD");
  // Each unusable byte becomes its own U+FFFD: two here, three for the encoded surrogate below.
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(FromUtf8("\x80"), u"\uFFFD");
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  // An unpaired surrogate cannot reach UTF-8.
  EXPECT_EQ(ToUtf8(U16(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, CaseFoldingIsAsciiOnlyAndShorterFirst) {
  EXPECT_EQ(CompareNoCase(u"ABC", u"abc"), 0);
  EXPECT_LT(CompareNoCase(u"ab", u"ABC"), 0);
  // The first differing letter decides before length does, so "b" is greater although shorter;
  // length matters when one string is a prefix of the other, as above.
  EXPECT_GT(CompareNoCase(u"b", u"Abc"), 0);
  EXPECT_NE(CompareNoCase(u"\u00c9", u"\u00e9"), 0);  // not folded outside ASCII
  EXPECT_TRUE(EndsWithNoCase(u"song.MP3", u".mp3"));
  EXPECT_FALSE(EndsWithNoCase(u"mp3", u".mp3"));
}

TEST(Text, Cp1252MapsTheHighRangeAndUndefinedBytes) {
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page and keep their own value as
  // the code point.
  const uint8_t bytes[] = {0x41, 0x80, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x9F, 0xE9};
  EXPECT_EQ(FromCp1252(bytes, sizeof bytes), u"A\u20ac\u0081\u008d\u008f\u0090\u009d\u0178\u00e9");
}

TEST(Text, FormatConversions) {
  struct Case {
    U16 got, want;
  } cases[] = {
      {Format(u"%02d:%02d:%02d", 7, 5, 59), u"07:05:59"},
      {Format(u"%d \t%s", -12, U16(u"x%sy")), u"-12 \tx%sy"},
      {Format(u"%0X", 0xC018), u"C018"},
      {Format(u"%x", -1), u"ffffffff"},
      {Format(u"%.5u", 42u), u"00042"},
      {Format(u"%5d|%-4d|", 42, 7), u"   42|7   |"},
      {Format(u"%c%c", u'o', 'k'), u"ok"},
      {Format(u"%.2f", 1.005 + 0.5), u"1.50"},
      {Format(u"100%%"), u"100%"},
      {Format(u"%d", INT64_C(5000000000)), u"5000000000"},
      {Format(u"%s", u"wide"), u"wide"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Text, FormatMismatchesNeverReadTheWrongThing) {
  // A wrong, missing or unknown argument costs just its own conversion: "%d %d" with one value
  // still prints the 1.
  EXPECT_EQ(Format(u"%s", 5), u"%!");
  EXPECT_EQ(Format(u"%d", u"text"), u"%!");
  EXPECT_EQ(Format(u"%d %d", 1), u"1 %!");
  EXPECT_EQ(Format(u"%q", 1), u"%!");
  EXPECT_EQ(Format(u"trailing %"), u"trailing ");
}
