// The per-folder caches: their bytes, their limits, the cover search, the
// extraction of embedded covers and the title rows.
#include <gtest/gtest.h>

#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/caches/title_row_cache.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/now_playing_tags.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "platform/fs/fs.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

using plat::U16;
using Bytes = std::vector<uint8_t>;

namespace {

const char16_t kAlbum[] = u"\\Storage Card\\Artist\\Album";

std::string Hex(const Bytes& bytes) {
  std::string out;
  // Two digits, a space and the terminating zero fill the four chars exactly.
  char cell[4];
  for (uint8_t b : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", b);
    out += cell;
  }
  // pop_back removes the last space; on an empty string it would be undefined, hence the test.
  if (!out.empty()) out.pop_back();
  return out;
}

Bytes Read(const test::TempDevice& device, const std::string& relative) {
  std::string text = device.Read(relative);
  // Going through uint8_t makes a byte such as FF compare as 255, where a signed char would give
  // -1.
  return Bytes(text.begin(), text.end());
}

class FolderCaches : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLibraryLists();
    AudioInspector = CreateAudioFileInfo();
    // The temporary paths must be set before ListPictureTempPath is put into the options below.
    SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
    options.Inspector = AudioInspector;
    options.FastPicture = 1;
    options.TempPicturePath = ListPictureTempPath;
    options.ThumbSize = 45;
  }
  void TearDown() override {
    DestroyAudioFileInfo(AudioInspector);
    AudioInspector = nullptr;
    // This switch is global and one test turns it on, so it is reset here, or that setting would
    // carry over into later tests.
    AlwaysLoadEmbedAlbumPic = 0;
    ClearLibraryLists();
  }
  test::TempDevice device;
  AlbumArtOptions options;
};

}  // namespace

TEST(FolderCacheFormat, GoldenBytes) {
  // Each text is a count of bytes followed by UTF-16 units, low byte first, and the count includes
  // the closing zero character: "A" is 2 units, so 04. An empty text still takes 02 00 00.
  EXPECT_EQ(Hex(EncodeTagCache(u"A", u"")), "04 41 00 00 00 02 00 00");
  EXPECT_EQ(Hex(EncodeTagCache(u"", u"Bé")), "02 00 00 06 42 00 E9 00 00 00");
  std::vector<TitleRow> rows = {{0, u"a", 61}, {0, u"", 0}, {0, u"c", 3600}};
  // The file starts with the row count. Each row is then its number, the text's byte count, the
  // text, and the seconds in four bytes, high byte first, unlike the text: 3600 is 00 00 0E 10.
  // The numbers come from the position, since the rows passed in all say 0.
  EXPECT_EQ(Hex(EncodeTitleCache(rows)),
            "03 "
            "01 04 61 00 00 00 00 00 00 3D "
            "02 02 00 00 00 00 00 00 "
            "03 04 63 00 00 00 00 00 0E 10");
}

TEST(FolderCacheFormat, TextsAndRowsCapOnWrite) {
  const U16 long127(127, u'x');
  Bytes tag = EncodeTagCache(long127, u"");
  // The count has to fit one byte: (126 + 1) x 2 = 254, while 127 units with their zero would need
  // 256.
  EXPECT_EQ(tag[0], 254);  // 126 units and the zero character
  U16 album, artist;
  ASSERT_TRUE(DecodeTagCache(tag.data(), tag.size(), &album, &artist));
  EXPECT_EQ(album, U16(126, u'x'));

  // A surrogate pair is never cut in half.
  U16 pairAtEnd = U16(125, u'y') + u"\U0001F3B5";
  // The text is 125 + 2 = 127 units long. A plain cut at 126 would keep the first half of the
  // pair, so the whole pair goes and 125 units remain.
  EXPECT_EQ(CacheText(pairAtEnd), U16(125, u'y'));

  // One row more than the count byte can express; the 256th is dropped. The seconds equal the
  // index, so the last kept row, number 255, must show 254.
  std::vector<TitleRow> songs(256);
  for (size_t i = 0; i < songs.size(); ++i) songs[i] = {0, long127, uint32_t(i)};
  Bytes titles = EncodeTitleCache(songs);
  EXPECT_EQ(titles[0], 255);
  // All 255 rows are at their longest here: 1 + 255 x (1 + 1 + 254 + 4) = 66301 bytes, the largest
  // file the format allows.
  EXPECT_EQ(titles.size(), kMaxTitleCacheBytes);
  std::vector<TitleRow> read;
  TitleCacheStats stats = DecodeTitleCache(titles.data(), titles.size(), &read);
  EXPECT_FALSE(stats.truncated);
  ASSERT_EQ(read.size(), 255u);
  EXPECT_EQ(read[254].number, 255);
  EXPECT_EQ(read[254].seconds, 254u);
  EXPECT_EQ(read[254].title.size(), 126u);
}

TEST(FolderCacheFormat, ReadersStayInsideTheirBytesAndBuffers) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool whole;
    U16 album, artist;
  };
  // A count of 254 with 127 nonzero units is more than the writer produces, but the reader has to
  // take it and then still find the artist's 02 00 00 behind it.
  Bytes noZero = {254};
  for (int i = 0; i < 127; ++i) noZero.insert(noZero.end(), {'z', 0});
  noZero.insert(noZero.end(), {2, 0, 0});
  // The count decides where the next text begins, whatever the text holds. With an odd count of 3
  // the reader takes one whole unit, yet steps over all three bytes to reach the artist. With "A",
  // zero, "C" the text ends at the zero, and the step is still the full 6 bytes.
  const Case cases[] = {
      {"empty file", {}, false, u"", u""},
      {"album cut short", {4, 'A', 0}, false, u"", u""},
      {"no artist count", {4, 'A', 0, 0, 0}, false, u"", u""},
      {"artist cut short", {4, 'A', 0, 0, 0, 6, 'B', 0}, false, u"", u""},
      {"odd count", {3, 'A', 0, 0, 2, 0, 0}, true, u"A", u""},
      {"no zero character", {2, 'A', 0, 2, 'B', 0}, true, u"A", u"B"},
      {"text after the zero", {6, 'A', 0, 0, 0, 'C', 0, 2, 0, 0}, true, u"A", u""},
      {"zero counts", {0, 0}, true, u"", u""},
      {"127 units without zero", noZero, true, U16(127, u'z'), u""},
  };
  for (const Case& c : cases) {
    // The texts start as "keep" to show that a failed decode changes neither of them, even when
    // the album was readable and only the artist is cut short.
    U16 album = u"keep", artist = u"keep";
    bool whole = DecodeTagCache(c.bytes.data(), c.bytes.size(), &album, &artist);
    EXPECT_EQ(whole, c.whole) << c.name;
    EXPECT_EQ(album, c.whole ? c.album : U16(u"keep")) << c.name;
    EXPECT_EQ(artist, c.whole ? c.artist : U16(u"keep")) << c.name;
  }
  // A reader with a small buffer cuts, and terminates, at its size.
  U16 album, artist;
  // The last argument limits the text to 10 units; the decode still succeeds, because the step to
  // the artist follows the file's count and not the shortened text.
  ASSERT_TRUE(DecodeTagCache(noZero.data(), noZero.size(), &album, &artist, 10));
  EXPECT_EQ(album, U16(10, u'z'));

  // Title rows: a count past the end gives the whole rows present.
  Bytes titles = {3, 1, 4, 'a', 0, 0, 0, 0, 0, 0, 9, 2, 4, 'b', 0};
  // The file declares 3 rows. The first is complete in 10 bytes and ends with 9 seconds; the
  // second promises 4 bytes of text and has 2, so reading stops there and only the first row is
  // returned.
  std::vector<TitleRow> rows;
  TitleCacheStats stats = DecodeTitleCache(titles.data(), titles.size(), &rows);
  EXPECT_TRUE(stats.truncated);
  EXPECT_EQ(stats.declared, 3u);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].title, u"a");
  EXPECT_EQ(rows[0].seconds, 9u);
}

TEST_F(FolderCaches, TagCacheFilesRoundTripAndDamagedOnesReadAsMissing) {
  const U16 path = FolderFilePath(kAlbum, kTagCacheName);
  device.MakeFolder("card/Artist/Album");
  WriteTagCacheFile(path, U16(127, u'q'), u"Band");
  U16 album, artist;
  ASSERT_EQ(ReadTagCacheFile(path, &album, &artist), 1);
  EXPECT_EQ(album, U16(126, u'q'));
  EXPECT_EQ(artist, u"Band");
  EXPECT_EQ(ReadFolderTagCache(kAlbum, &album), 1);

  device.Write("card/Artist/Album/orvan1.tag", std::string("\x04" "A\0", 3));
  // The count says 4 bytes and 2 follow. The reader answers 0, the same as for the missing folder
  // below.
  EXPECT_EQ(ReadTagCacheFile(path, &album, &artist), 0);
  EXPECT_EQ(ReadFolderTagCache(u"\\Storage Card\\Nowhere", &album), 0);

  // The root's files lie directly in the root.
  EXPECT_EQ(FolderFilePath(u"\\", kTagCacheName), u"\\orvan1.tag");
  WriteTagCacheFile(FolderFilePath(u"\\", kTagCacheName), u"Root", u"");
  // "Root" and its zero are 5 units, so the count is 0A; no second backslash is put between the
  // root and the file name.
  EXPECT_EQ(Hex(Read(device, "device/orvan1.tag")), "0A 52 00 6F 00 6F 00 74 00 00 00 02 00 00");
}

TEST_F(FolderCaches, CoverSearchOrder) {
  device.MakeFolder("card/Artist/Album");
  U16 found;
  // Without a cover the result is 0, yet the path is still filled in with the temporary picture's
  // name. A caller must therefore go by the result and not by whether the path is empty.
  EXPECT_EQ(FindFolderArt(options, kAlbum, &found), 0);
  EXPECT_EQ(found, ListPictureTempPath);

  // Added one by one from the last in the order: each new one wins.
  const struct {
    const char* file;
    const char16_t* expected;
  } steps[] = {
      {"AlbumArt_{B}_Small.jpg", u"\\AlbumArt_{B}_Small.jpg"},
      {"AlbumArt_{x}_Large.jpg", u"\\AlbumArt_{x}_Large.jpg"},
      {"AlbumArt_{a}_Large.jpg", u"\\AlbumArt_{a}_Large.jpg"},  // the first listed of two
      {"folder.jpeg", u"\\folder.jpeg"},
      {"Cover.JPG", u"\\cover.jpg"},
      {"FOLDER.jpg", u"\\folder.jpg"},
  };
  // Files from earlier steps stay in the folder, so each step checks the new name against all the
  // lower ones together.
  for (const auto& step : steps) {
    device.Write(std::string("card/Artist/Album/") + step.file);
    ASSERT_EQ(FindFolderArt(options, kAlbum, &found), 1) << step.file;
    // Case is ignored because the search may return its own spelling, such as cover.jpg for the
    // file Cover.JPG; the existence check below shows that the path still opens the file.
    EXPECT_TRUE(plat::EqualNoCase(found, U16(kAlbum) + step.expected)) << step.file;
    EXPECT_TRUE(plat::FileExists(found)) << step.file;
  }
}

TEST_F(FolderCaches, CaptionFallsBackToTheFolderName) {
  device.Write("card/Artist/No Album/01.mp3", test::TaggedMp3("One", "Band", ""));
  device.Write("card/Artist/Tagged/01.mp3", test::TaggedMp3("One", "Band", "Real"));
  device.Write("card/Artist/Empty/notes.txt");
  device.Write("device/x.mp3", test::TaggedMp3("", "", ""));
  const struct {
    const char16_t* folder;
    const char16_t* album;
    const char16_t* artist;
  } cases[] = {
      {u"\\Storage Card\\Artist\\No Album", u"No Album", u"Band"},
      {u"\\Storage Card\\Artist\\Tagged", u"Real", u"Band"},
      {u"\\Storage Card\\Artist\\Empty", u"Empty", u""},  // no music file: written all the same
      {u"\\", u"\\", u""},
  };
  for (const auto& c : cases) {
    // The leftover text shows that the call empties the path itself when a folder has no cover.
    U16 picture = u"stale";
    BuildFolderCache(options, c.folder, &picture);
    EXPECT_TRUE(picture.empty());
    U16 album, artist;
    ASSERT_EQ(ReadTagCacheFile(FolderFilePath(c.folder, kTagCacheName), &album, &artist), 1)
        << plat::ToUtf8(c.folder);
    // Album and artist fall back separately: a missing album tag takes the folder's name while the
    // artist tag is kept. The root has no name of its own, so its path "\" stands in.
    EXPECT_EQ(album, c.album);
    EXPECT_EQ(artist, c.artist);
  }
  EXPECT_EQ(AlbumFolderName(u"\\"), u"\\");
  EXPECT_EQ(CopyAfterLastChar(u'\\', u"plain"), u"plain");
}

TEST_F(FolderCaches, EmbeddedCoverIsKeptOnceAsFolderPicture) {
  // Different sizes give the two covers different bytes, so the checks below can tell which of
  // them a file holds.
  const Bytes first = fixture::EncodeJpeg(fixture::PatternRgba(8, 8, false), 8, 8);
  const Bytes second = fixture::EncodeJpeg(fixture::PatternRgba(16, 8, false), 16, 8);
  device.Write("card/Artist/Album/01.mp3", test::TaggedMp3("One", "Band", "Disc", first));
  device.Write("card/Artist/Album/02.mp3", test::TaggedMp3("Two", "Band", "Disc"));

  U16 picture;
  BuildFolderCache(options, kAlbum, &picture);
  EXPECT_EQ(picture, U16(kAlbum) + u"\\folder.jpg");
  EXPECT_EQ(Read(device, "card/Artist/Album/folder.jpg"), first);

  // The embedded picture changes and the caches are made again: the folder
  // picture stays, and is now found as the folder's cover.
  device.Write("card/Artist/Album/01.mp3", test::TaggedMp3("One", "Band", "Disc", second));
  // With the caption file gone the next build has work to do again, while folder.jpg from the
  // first build is still there.
  ASSERT_TRUE(plat::DeleteFile(FolderFilePath(kAlbum, kTagCacheName)));
  BuildFolderCache(options, kAlbum, &picture);
  EXPECT_EQ(plat::ToUtf8(picture), plat::ToUtf8(U16(kAlbum) + u"\\folder.jpg"));
  EXPECT_EQ(Read(device, "card/Artist/Album/folder.jpg"), first);

  // The now-playing read keeps it too, even when asked to extract always.
  AlwaysLoadEmbedAlbumPic = 1;
  AudioSession session;
  // GetMInfo reports success and fills the tags, and the newly embedded cover goes to
  // PictureTempPath. That file holds the second picture, while folder.jpg in the album keeps the
  // first.
  TagInfo tags{};
  EXPECT_EQ(GetMInfo(session, U16(kAlbum) + u"\\01.mp3", &tags), 1);
  EXPECT_EQ(U16(tags.Album), u"Disc");
  EXPECT_EQ(Read(device, "card/Artist/Album/folder.jpg"), first);
  U16 temp = PictureTempPath;
  std::vector<uint8_t> extracted;
  ASSERT_TRUE(plat::ReadWholeFile(temp, &extracted, 1 << 20));
  EXPECT_EQ(extracted, second);
}

TEST_F(FolderCaches, ExistingCaptionWithoutPictureLeavesNoStaleCover) {
  // Another album's cover waits in the temporary file.
  const Bytes other = fixture::EncodeJpeg(fixture::PatternRgba(8, 8, false), 8, 8);
  // FindFolderArt names this very file when it finds nothing, so a picture left in it by another
  // album must not be mistaken for this folder's cover.
  ASSERT_TRUE(plat::WriteFileAtomic(ListPictureTempPath, other.data(), other.size()));
  device.Write("card/Artist/Album/01.mp3", test::TaggedMp3("One", "Band", "Disc"));
  // Both ways through the build are tried: first the caption file has to be made, then one is
  // already there. In neither may the leftover picture be reported or copied into the folder.
  for (bool captionExists : {false, true}) {
    if (captionExists) WriteTagCacheFile(FolderFilePath(kAlbum, kTagCacheName), u"Disc", u"Band");
    U16 picture;
    BuildFolderCache(options, kAlbum, &picture);
    EXPECT_TRUE(picture.empty());
    EXPECT_FALSE(plat::FileExists(FolderFilePath(kAlbum, kFolderPictureName)));
  }
}

TEST_F(FolderCaches, NowPlayingTitleFromTheFileName) {
  device.Write("card/Music/Artist/Album/01 Intro.mp3", test::TaggedMp3("", "", ""));
  device.Write("card/Music/Artist/Album/02 Band.mp3", test::TaggedMp3("", "Band", ""));
  device.Write("device/x.mp3", test::TaggedMp3("", "", ""));
  device.Write("device/A/.mp3", test::TaggedMp3("", "", ""));
  const struct {
    const char16_t* path;
    const char16_t* title;
    int result;
  } cases[] = {
      {u"\\Storage Card\\Music\\Artist\\Album\\01 Intro.mp3", u"01 Intro", 0},
      {u"\\Storage Card\\Music\\Artist\\Album\\02 Band.mp3", u"02 Band", 1},
      {u"\\x.mp3", u"", 0},  // the separator at index 0 is not searched
      {u"\\A\\.mp3", u"", 0},
  };
  // The title falls back to the file name without its extension in every case, while the result
  // tells whether a tag was found: an artist alone is enough for 1. "\A\.mp3" has nothing before
  // the dot, so its title stays empty.
  for (const auto& c : cases) {
    AudioSession session;
    TagInfo tags{};
    EXPECT_EQ(GetMInfo(session, c.path, &tags), c.result) << plat::ToUtf8(c.path);
    EXPECT_EQ(U16(tags.Title), c.title) << plat::ToUtf8(c.path);
  }
}

TEST_F(FolderCaches, TitleRowsAreMadeOnceThenRead) {
  device.Write("card/Artist/Album/b.mp3", test::TaggedMp3("Second", "", ""));
  device.Write("card/Artist/Album/a.mp3", test::TaggedMp3("", "", ""));
  PathList songs;
  // The order of this list sets the rows and their numbers; the files were written the other way
  // round.
  for (const char16_t* name : {u"a.mp3", u"b.mp3"}) songs.push_back(U16(kAlbum) + u"\\" + name);

  bool made = false;
  std::vector<TitleRow> rows = LoadFolderTitleRows(kAlbum, songs, &made);
  EXPECT_TRUE(made);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, u"a");
  EXPECT_EQ(rows[1].title, u"Second");
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_EQ(rows[1].seconds, 1u);  // 40 frames of 26 ms

  // Read back unchanged; more rows than songs are ignored.
  device.Write("card/Artist/Album/a.mp3", test::TaggedMp3("Changed", "", ""));
  // The song's tag now says "Changed", but the title is still "a": an intact file is used without
  // looking at the songs again. It holds two rows for one song, and the result follows the song
  // list.
  rows = LoadFolderTitleRows(kAlbum, {songs[0]}, &made);
  EXPECT_FALSE(made);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].title, u"a");

  // A file cut inside its rows is made again.
  std::string bytes = device.Read("card/Artist/Album/orvan2.tag");
  // Removing 2 bytes cuts the last row's four bytes of seconds in half. The rebuild that follows
  // reads the songs again, which is why the changed title appears only now.
  device.Write("card/Artist/Album/orvan2.tag", bytes.substr(0, bytes.size() - 2));
  rows = LoadFolderTitleRows(kAlbum, songs, &made);
  EXPECT_TRUE(made);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, u"Changed");
}

TEST_F(FolderCaches, FolderOfMoreSongsThanTheFileHolds) {
  PathList songs;
  for (int i = 0; i < 257; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d.mp3", i);
    // The content has no tags to read, so each title has to come from the file name.
    device.Write(std::string("card/Artist/Album/") + name, "not music");
    songs.push_back(U16(kAlbum) + u"\\" + plat::FromUtf8(name));
  }
  for (bool firstTime : {true, false}) {
    bool made = false;
    std::vector<TitleRow> rows = LoadFolderTitleRows(kAlbum, songs, &made);
    // The file can hold 255 rows for 257 songs. The second load must accept it as complete, or a
    // folder this large would be built again each time it is opened.
    EXPECT_EQ(made, firstTime);
    ASSERT_EQ(rows.size(), 257u);
    // This row lies beyond what the file can store, so it has to be supplied on both loads and not
    // only when the file is made.
    EXPECT_EQ(rows[256].title, u"256");
  }
  EXPECT_EQ(Read(device, "card/Artist/Album/orvan2.tag")[0], 255);
}

