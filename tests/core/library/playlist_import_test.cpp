/*
 * Feeds playlist text to ImportPlaylistFile and checks the two parallel lists it fills, then reads
 * single values through ReadSectionValue. Import writes the bytes to the card, seeds both lists
 * with a stale entry and calls the importer, so a test can see whether old contents were replaced.
 * Relative entries are resolved against the playlist's own folder, and an entry without a title
 * takes its file name.
 */
#include "orvan/core/library/playlist_import.h"

#include <gtest/gtest.h>

#include "support/temp_device.h"

using plat::U16;

namespace {

class PlaylistImport : public ::testing::Test {
 protected:
  // Writes card/Lists/<name> and imports it.
  void Import(const std::string& name, const std::string& bytes) {
    device.Write("card/Lists/" + name, bytes);
    titles = {u"stale"};
    paths = {u"stale"};
    ImportPlaylistFile(u"\\Storage Card\\Lists\\" + plat::FromUtf8(name), titles, paths);
    // Title i belongs to path i. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    ASSERT_EQ(titles.size(), paths.size());
  }
  test::TempDevice device;
  PathList titles, paths;
};

}  // namespace

// A title waits for the next path line and a later one replaces it, so two.mp3 gets "Second". An
// #EXTINF without a comma or with a blank title gives none. Path lines lose trailing blanks but
// keep leading ones.
TEST_F(PlaylistImport, M3uTitlesAndPaths) {
  // The test writes only this one of the five songs; the other four are imported all the same.
  device.Write("card/a.mp3");
  Import("list.m3u",
         "#EXTM3U\n#EXTINF:215,Artist - Song\nMusic\\song.mp3\n"
         "\\Storage Card\\a.mp3\n"
         "#EXTINF:1,First\n#EXTINF:2,  Second\nMusic/two.mp3\r\n"
         "#EXTINF:3\n#EXTINF:4,   \n   \n\n"
         "  lead.mp3   \n"
         "caf\xe9.mp3\n");
  EXPECT_EQ(paths, (PathList{u"\\Storage Card\\Lists\\Music\\song.mp3", u"\\Storage Card\\a.mp3",
                             u"\\Storage Card\\Lists\\Music\\two.mp3", u"\\Storage Card\\Lists\\  lead.mp3",
                             u"\\Storage Card\\Lists\\caf\u00e9.mp3"}));
  EXPECT_EQ(titles, (PathList{u"Artist - Song", u"a.mp3", u"Second", u"  lead.mp3", u"caf\u00e9.mp3"}));
}

TEST_F(PlaylistImport, M3uPathsStayInsideTheirMount) {
  std::string longLine(300, 'n');
  // The list lies two levels deep, so three steps up leave the root and the entry is dropped,
  // while one step up gives \Storage Card\x.mp3. The 300-letter line is dropped too, and the line
  // after it still counts.
  Import("list.m3u", "..\\..\\..\\etc\\passwd\n../x.mp3\n" + longLine + "\nok.mp3\n");
  EXPECT_EQ(paths, (PathList{u"\\Storage Card\\x.mp3", u"\\Storage Card\\Lists\\ok.mp3"}));

  // A byte-order mark makes the header line a path line.
  Import("bom.m3u", "\xEF\xBB\xBF#EXTM3U\n#EXTINF:1,T\nok.mp3\n");
  EXPECT_EQ(paths, (PathList{u"\\Storage Card\\Lists\\\u00ef\u00bb\u00bf#EXTM3U", u"\\Storage Card\\Lists\\ok.mp3"}));
  EXPECT_EQ(titles, (PathList{u"\u00ef\u00bb\u00bf#EXTM3U", u"T"}));
}

// Entries are looked up as File1, File2 and so on. "File3 = three.mp3" does not match because of
// the blank before the equals sign, and the second [playlist] section is not searched, so File4 is
// not reached whatever NumberOfEntries says.
TEST_F(PlaylistImport, PlsEntriesEndAtTheFirstMissingFile) {
  Import("list.pls",
         "[other]\nFile1=wrong.mp3\n"
         "[playlist]\nNumberOfEntries=4\n; a comment\nFile1=one.mp3\nTitle1=The One\n"
         "File2=sub/two.mp3   \nFile4=four.mp3\nFile3 = three.mp3\n"
         "[playlist]\nFile3=late.mp3\n");
  EXPECT_EQ(paths, (PathList{u"\\Storage Card\\Lists\\one.mp3", u"\\Storage Card\\Lists\\sub\\two.mp3"}));
  EXPECT_EQ(titles, (PathList{u"The One", u"two.mp3"}));

  // Section names are matched by exact case, so this list has no entries.
  Import("caps.pls", "[Playlist]\nFile1=one.mp3\n");
  EXPECT_TRUE(paths.empty());
}

TEST_F(PlaylistImport, SectionValues) {
  const std::string ini = "[a]\nk=1\n[b]\n;k=c\nk =2\nk=3  \r\nk=4\n";
  U16 value = u"x";
  // "k =2" is another key and ";k=c" a comment, so the first match in [b] is "k=3", cut at its
  // trailing blanks. The later "k=4" is ignored.
  EXPECT_EQ(ReadSectionValue(ini, "b", "k", &value), 1);
  EXPECT_EQ(value, u"3");
  EXPECT_EQ(ReadSectionValue(ini, "b", "missing", &value), 0);
  // A missing key also empties the value, so a default put there beforehand does not survive.
  EXPECT_TRUE(value.empty());
  EXPECT_EQ(ReadSectionValue(ini, "B", "k", &value), 0);
}

TEST_F(PlaylistImport, NamesAndMissingFiles) {
  Import("list.txt", "a.mp3\n");
  EXPECT_TRUE(paths.empty());  // another extension reads nothing
  titles = paths = {u"stale"};
  ImportPlaylistFile(u"\\Storage Card\\Lists\\noname", titles, paths);
  EXPECT_EQ(paths, (PathList{u"stale"}));  // no extension at all: untouched
  // Case does not matter for the extension, unlike for section names.
  Import("list.M3U8", "a.mp3\n");          // three letters count
  EXPECT_EQ(paths, (PathList{u"\\Storage Card\\Lists\\a.mp3"}));
  titles = {u"stale"};
  // For a known extension a missing file still clears both lists; paths held the entry of the
  // import before.
  ImportPlaylistFile(u"\\Storage Card\\Lists\\gone.pls", titles, paths);
  EXPECT_TRUE(titles.empty());
  EXPECT_TRUE(paths.empty());
}

TEST_F(PlaylistImport, OneImportKeepsAtMostWhatAListFileHolds) {
  // Far more entries than orvan.plt can hold, in both formats.
  std::string m3u, pls = "[playlist]\n";
  for (size_t i = 0; i < kMaxPlaylistEntries + 10; ++i) m3u += "a\n";
  // The numbers start at 1 and have no gap, since a gap would end the import before the limit is
  // reached.
  for (size_t i = 1; i <= kMaxPlaylistEntries + 3; ++i) pls += "File" + std::to_string(i) + "=b\n";
  Import("big.m3u", m3u);
  EXPECT_EQ(paths.size(), kMaxPlaylistEntries);
  EXPECT_EQ(paths.back(), u"\\Storage Card\\Lists\\a");
  Import("big.pls", pls);
  EXPECT_EQ(paths.size(), kMaxPlaylistEntries);
  EXPECT_EQ(titles.back(), u"b");
}
