// lang.ini lookups: whole keys with their "=", the first line holding the
// key wins wherever it stands, values end at "\r", cuts at limit - 1.
#include <gtest/gtest.h>

#include <string>

#include "orvan/ui/skin/lang_ini.h"

namespace {

// The text as UTF-16LE bytes, the way a translator's editor saves it.
std::string Utf16le(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  }
  return bytes;
}

plat::U16 Lookup(const std::string& bytes, const char16_t* key, int limit = 30, const char16_t* def = u"default") {
  const LangIni file = ParseLangIni(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  plat::U16 value = u"left over";
  ReadIniValue(&file, key, &value, def, limit);
  return value;
}

}  // namespace

TEST(LangIni, LookupTable) {
  const std::u16string forty(40, u'x');
  const struct {
    const char* name;
    std::string bytes;
    const char16_t* key;
    plat::U16 expected;
  } cases[] = {
      {"albums line first", Utf16le(u"s_ShuffleAlbums=Alle Alben\r\ns_Shuffle=Zufall\r\n"), u"s_Shuffle=", u"Zufall"},
      {"albums key itself", Utf16le(u"s_ShuffleAlbums=Alle Alben\r\ns_Shuffle=Zufall\r\n"), u"s_ShuffleAlbums=",
       u"Alle Alben"},
      {"key inside another line wins", Utf16le(u"s_Quit=Ende s_Cancel=Weg\r\ns_Cancel=Abbruch\r\n"), u"s_Cancel=",
       u"Weg"},
      {"40 characters keep 29", Utf16le(u"s_Songs=" + forty + u"\r\n"), u"s_Songs=", std::u16string(29, u'x')},
      {"byte-order mark is part of the first line", Utf16le(u"\uFEFFs_Songs=Lieder\r\n"), u"s_Songs=", u"Lieder"},
      {"LF-only line keeps its LF", Utf16le(u"s_Songs=Lieder\ns_album=Album\n"), u"s_Songs=", u"Lieder\n"},
      {"last line without line end", Utf16le(u"s_a=1\r\ns_Songs=Lieder"), u"s_Songs=", u"Lieder"},
      {"nothing is trimmed", Utf16le(u"s_Songs= Lieder \r\n"), u"s_Songs=", u" Lieder "},
      {"empty value", Utf16le(u"s_Songs=\r\n"), u"s_Songs=", u""},
      {"key without = is not the key", Utf16le(u"s_Songs Lieder\r\n"), u"s_Songs=", u"default"},
      {"missing key", Utf16le(u"s_Quit=Ende\r\n"), u"s_Songs=", u"default"},
      {"an odd last byte is dropped", Utf16le(u"s_Songs=Lieder") + "\x41", u"s_Songs=", u"Lieder"},
      {"text after a zero unit is not read", Utf16le(std::u16string(u"s_a=1") + u'\0' + u"s_Songs=x\r\n"),
       u"s_Songs=", u"default"},
      {"empty file", "", u"s_Songs=", u"default"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.bytes, c.key), c.expected) << c.name;
}

TEST(LangIni, LongLinesGoOnAsFurtherLines) {
  // A key that starts past unit 259 of a line is found on the continuation;
  // one that straddles the cut is not found at all.
  const std::u16string pad(259, u'-');
  EXPECT_EQ(Lookup(Utf16le(pad + u"s_Songs=Lieder\r\n"), u"s_Songs="), u"Lieder");
  EXPECT_EQ(Lookup(Utf16le(std::u16string(255, u'-') + u"s_Songs=Lieder\r\n"), u"s_Songs="), u"default");
  // A value cut by the read ends at the cut.
  EXPECT_EQ(Lookup(Utf16le(u"s_Songs=" + std::u16string(300, u'y') + u"\r\n"), u"s_Songs=", 400).size(), 259u - 8);
}

TEST(LangIni, DefaultsAndLimits) {
  plat::U16 value;
  const char16_t hint[] = u"tap folder to set the library or arrow to view the sub-folder.";
  ReadIniValue(nullptr, u"s_BrowseHints=", &value, hint, 80);
  EXPECT_EQ(value, hint);
  EXPECT_EQ(value.size(), 62u);
  ReadIniValue(nullptr, u"s_Songs=", &value, u"a default longer than its limit", 10);
  EXPECT_EQ(value, u"a default");
}
