/*
 * Encodes a small registry store, decodes it again and checks that spoiled copies are refused.
 * Sample builds the store, and the damaged cases cut or patch its encoded bytes, at offsets found
 * by text or by the fixed header layout. The last four bytes hold a checksum, so a case meant for
 * the record checks has to be resealed or the checksum would stop it first. Path and value rules
 * are tested on their own at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/registry/registry_store.h"

using namespace plat;

namespace {

RegStore Sample() {
  RegStore store = MakeEmptyRegStore();
  bool created = false;
  // All three values go in before the next AddRegKey, so the reference is not used after the store
  // has grown.
  RegKeyRecord& key = AddRegKey(store, u"HKCU\\Software\\Halvex\\Orvan", &created);
  key.values.push_back({u"MusicVolume", REG_DWORD, {80, 0, 0, 0}});
  key.values.push_back({u"OffLCD", REG_BINARY, {25}});
  // Text is stored as UTF-16 bytes, low byte first, ending in a zero unit: a backslash, S and the
  // terminator.
  key.values.push_back({u"LastFolder", REG_SZ, {'\\', 0, 'S', 0, 0, 0}});
  AddRegKey(store, u"HKCR\\WMPlayer.OCX\\CLSID", &created).values.push_back({u"", REG_SZ, {0, 0}});
  AddRegKey(store, u"HKLM\\A", &created);
  AddRegKey(store, u"HKLM\\B", &created);
  return store;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}

// Makes the checksum right again, so a test reaches the record it spoiled.
void Reseal(std::vector<uint8_t>& bytes) {
  // The checksum covers everything but its own four bytes, so this comes last after a patch.
  PutU32(bytes, bytes.size() - 4, RegStoreCrc(bytes.data(), bytes.size() - 4));
}

// Returns the byte offset of the text in UTF-16, or bytes.size() when it is absent, so callers
// look only for text that Sample wrote.
size_t Find(const std::vector<uint8_t>& bytes, U16View text) {
  std::vector<uint8_t> needle;
  for (char16_t c : text) needle.insert(needle.end(), {uint8_t(c), uint8_t(c >> 8)});
  return size_t(std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) - bytes.begin());
}

}  // namespace

TEST(RegistryStore, RoundTripKeepsSpellingOrderAndEmptyKeys) {
  RegStore store = Sample();
  std::vector<uint8_t> bytes = EncodeRegStore(store);
  RegStore back;
  std::string error;
  ASSERT_TRUE(DecodeRegStore(bytes.data(), bytes.size(), &back, &error)) << error;
  EXPECT_EQ(EncodeRegStore(back), bytes);
  RegKeyRecord* key = FindRegKey(back, u"hkcu\\software\\halvex\\orvan");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->path, u"HKCU\\Software\\Halvex\\Orvan");
  ASSERT_EQ(key->values.size(), 3u);
  EXPECT_EQ(key->values[1].name, u"OffLCD");
  EXPECT_NE(FindRegKey(back, u"HKCU\\Software\\Halvex"), nullptr);  // the empty parents too
  EXPECT_EQ(ListRegSubKeys(back, u"HKCR"), std::vector<U16>{u"WMPlayer.OCX"});
}

TEST(RegistryStore, TornAndHostileFilesAreRefused) {
  const std::vector<uint8_t> good = EncodeRegStore(Sample());
  const size_t keyCountAt = 12;
  // 16 + 2 + 8 = 26. This counts on HKCR being encoded first, although Sample adds HKCU before it.
  const size_t firstValueCount = 16 + 2 + 2 * 4;  // after the path length and "HKCR"
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"header only", [](auto& b) { b.resize(16); }},
      {"cut in half", [](auto& b) { b.resize(b.size() / 2); }},
      {"last byte missing", [](auto& b) { b.pop_back(); }},
      {"one byte changed", [](auto& b) { b[b.size() / 2] ^= 1; }},
      {"wrong magic", [](auto& b) { b[0] = 'X'; Reseal(b); }},
      {"future version", [](auto& b) { b[8] = 2; Reseal(b); }},
      {"huge key count", [&](auto& b) { PutU32(b, keyCountAt, 0xFFFFFFFF); Reseal(b); }},
      {"more keys than present", [&](auto& b) { PutU32(b, keyCountAt, 1000); Reseal(b); }},
      {"huge value count", [&](auto& b) { PutU32(b, firstValueCount, 0x7FFFFFFF); Reseal(b); }},
      {"value past the end", [&](auto& b) {
         size_t at = Find(b, u"OffLCD") + 12 + 4;  // its size field
         PutU32(b, at, 0x10000000);
         Reseal(b);
       }},
      {"DWORD of one byte", [&](auto& b) {
         // Turn OffLCD's type into a DWORD.
         PutU32(b, Find(b, u"OffLCD") + 12, REG_DWORD);
         Reseal(b);
       }},
      {"unterminated text", [&](auto& b) {
         size_t at = Find(b, u"LastFolder") + 20 + 8;  // its data
         // The third unit, at bytes 4 and 5, is the terminator; x makes it an ordinary letter.
         b[at + 4] = 'x';
         Reseal(b);
       }},
      {"unknown root", [&](auto& b) {
         b[Find(b, u"HKCU\\Software")] = 'X';
         Reseal(b);
       }},
      {"bytes after the last key", [](auto& b) {
         // Goes in ahead of the checksum, so Reseal covers the extra byte.
         b.insert(b.end() - 4, 0);
         Reseal(b);
       }},
      {"duplicate key", [&](auto& b) {
         b[Find(b, u"HKLM\\B") + 10] = 'a';  // "HKLM\a" names "HKLM\A" again
         Reseal(b);
       }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    // Filled beforehand, so a decode that clears its target before failing shows up.
    RegStore store = Sample();
    std::string error;
    EXPECT_FALSE(DecodeRegStore(bytes.data(), bytes.size(), &store, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_NE(FindRegKey(store, u"HKCU\\Software\\Halvex\\Orvan"), nullptr) << c.what << ": store touched";
  }
}

TEST(RegistryStore, PathsAndValuesAreChecked) {
  for (U16View path : {U16View(u"HKCU"), U16View(u"hklm\\System"), U16View(u"HKCR\\.mp3")})
    EXPECT_TRUE(IsValidRegPath(path)) << ToUtf8(path);
  U16 longName(kRegMaxKeyNameUnits + 1, u'k');
  for (U16View path : {U16View(u""), U16View(u"HKXX\\A"), U16View(u"HKCU\\"), U16View(u"HKCU\\\\A"),
                       U16View(u"\\HKCU"), U16View(longName)})
    EXPECT_FALSE(IsValidRegPath(path)) << ToUtf8(path);
  const uint8_t text[] = {'a', 0, 0, 0};
  // An empty answer means valid. Four bytes are the letter a and its terminator, two lack the
  // terminator, and zero bytes are not even an empty string; binary data may be empty.
  EXPECT_EQ(CheckRegValue(REG_SZ, text, 4), "");
  EXPECT_NE(CheckRegValue(REG_SZ, text, 2), "");
  EXPECT_NE(CheckRegValue(REG_SZ, text, 0), "");
  EXPECT_EQ(CheckRegValue(REG_BINARY, text, 0), "");
  EXPECT_NE(CheckRegValue(REG_DWORD, text, 2), "");
}
