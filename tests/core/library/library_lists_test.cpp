/*
 * Covers the helpers under the library lists: name order and sorting, file type checks by
 * extension, path splitting, existence checks, and the lookup of the current queue entry and song
 * title. Most are plain functions of their arguments, but CurrentEntry and GetSongTitle work with
 * global lists and texts, so the test of the queue clears these before and after.
 */
#include "orvan/core/library/library_lists.h"

#include <gtest/gtest.h>

#include "orvan/inspect/audio_file.h"
#include "support/temp_device.h"

using plat::U16;

TEST(LibraryLists, OrderFoldsLettersAndPutsTheShorterFirst) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
  } before[] = {
      {u"\\Music\\A\\B", u"\\Music\\AZ"},  // folded z (0x7A) is above the backslash
      {u"\\Music\\A", u"\\Music\\A B"},
      {u"\\Music\\A B", u"\\Music\\A\\Live"},
      {u"\\Music\\A\\Live", u"\\Music\\AB"},
      {u"abc", u"ABCD"},
      {u"abc", u"abd"},
      {u"a-b", u"a\\b"},
  };
  for (const Case& c : before) {
    EXPECT_TRUE(NameLessNoCase(c.a, c.b)) << plat::ToUtf8(c.a) << " < " << plat::ToUtf8(c.b);
    EXPECT_FALSE(NameLessNoCase(c.b, c.a)) << plat::ToUtf8(c.b) << " < " << plat::ToUtf8(c.a);
  }
  // Names equal after folding are less in neither direction, as a sort's comparison requires.
  EXPECT_FALSE(NameLessNoCase(u"Song", u"SONG"));
  EXPECT_FALSE(NameLessNoCase(u"SONG", u"Song"));
}

TEST(LibraryLists, SortIsStable) {
  PathList paths = {u"b", u"SONG", u"a", u"song", u"Song"};
  SortList(paths);
  // The three spellings of "song" compare equal and keep the order they came in.
  EXPECT_EQ(paths, (PathList{u"a", u"b", u"SONG", u"song", u"Song"}));

  EntryList entries = {{u"x", 1, 0}, {u"X", 2, 0}, {u"a", 3, 0}};
  SortList(entries);
  EXPECT_EQ(entries[0].Number, 3);
  EXPECT_EQ(entries[1].Number, 1);
  EXPECT_EQ(entries[2].Number, 2);

  // The second text is the key: by the first, \1 would lead. "A" and "a" are equal, so \2 stays
  // before \3.
  std::vector<std::pair<U16, U16>> pairs = {{u"\\1", u"b"}, {u"\\2", u"A"}, {u"\\3", u"a"}};
  SortList(pairs);
  EXPECT_EQ(pairs[0].first, u"\\2");
  EXPECT_EQ(pairs[1].first, u"\\3");
  EXPECT_EQ(pairs[2].first, u"\\1");
}

TEST(LibraryLists, MusicAndPlaylistNames) {
  struct Case {
    const char16_t* name;
    // The dot is required and the whole extension must match: "mp3" and "a_mp3" have no dot, and
    // "m3u8" is not taken for "m3u". A name with nothing before the dot still counts.
    bool music, playlist;
  } cases[] = {
      {u"a.MP3", true, false},    {u"a.Wma", true, false},  {u"a.3GP", true, false},  {u"a.m4a", true, false},
      {u".mp2", true, false},     {u"\\x\\y.aac", true, false}, {u"a.wav", true, false}, {u"a.mp4", true, false},
      {u"a.m5a", false, false},   {u"a.mp5", false, false}, {u"a.mp1", false, false}, {u"mp3", false, false},
      {u"a.M3U", false, true},    {u"a.pls", false, true},  {u"a.m3u8", false, false}, {u"a_mp3", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMusicFileName(c.name), c.music) << plat::ToUtf8(c.name);
    EXPECT_EQ(IsPlaylistFileName(c.name), c.playlist) << plat::ToUtf8(c.name);
  }
  EXPECT_TRUE(HasWavExtension(u"x.WAV"));
  EXPECT_FALSE(HasAacExtension(u"x.mp3"));
}

TEST(LibraryLists, PathHelpers) {
  struct Folder {
    const char16_t* path;
    const char16_t* folder;
  } folders[] = {
      {u"\\Storage Card\\Music\\Song.mp3", u"\\Storage Card\\Music"},
      {u"\\Song.mp3", u"\\"},
      {u"\\Storage Card", u"\\"},
      {u"\\A\\B", u"\\A"},
      {u"\\A", u"\\"},
      {u"", u""},
      // The path's first unit is the separator it looks for.
      {u"x/y\\zx", u"x/y\\z"},
  };
  for (const Folder& f : folders) EXPECT_EQ(CopyFolderPart(f.path), f.folder) << plat::ToUtf8(f.path);
  // A limit of 5 leaves four units of text, cutting "\Music\Rock" to "\Mus".
  EXPECT_EQ(CopyFolderPart(u"\\Music\\Rock\\a.mp3", 5), u"\\Mus");

  EXPECT_EQ(CopyFileNamePart(u"\\Music\\Song.mp3"), u"Song.mp3");
  EXPECT_EQ(CopyFileNamePart(u"Song.mp3"), u"Song.mp3");
  // A separator at the very start does not split off a name, so the path comes back whole.
  EXPECT_EQ(CopyFileNamePart(u"\\Song.mp3"), u"\\Song.mp3");
  EXPECT_EQ(CopyUntilChar(u'\\', u"Artist\\Album"), u"Artist");
  EXPECT_EQ(CopyUntilChar(u'\\', u"Artist"), u"Artist");
  EXPECT_EQ(CopyWithoutFirstChar(u"\\Rock"), u"Rock");
  EXPECT_EQ(CopyWithoutFirstChar(u"\\"), u"");
  EXPECT_EQ(CopyWithoutFirstChar(u""), u"");
}

TEST(LibraryLists, SubfoldersAndExistence) {
  test::TempDevice device;
  device.MakeFolder("card/Only hidden/.covers");
  device.Write("card/Only hidden/a.mp3");
  device.MakeFolder("card/Visible/CD1");
  EXPECT_TRUE(HasSubfolder(u"\\WINDOWS"));  // without looking: there is no such folder
  // A subfolder whose name starts with a dot does not count.
  EXPECT_FALSE(HasSubfolder(u"\\Storage Card\\Only hidden"));
  EXPECT_TRUE(HasSubfolder(u"\\Storage Card\\Visible"));
  EXPECT_FALSE(HasSubfolder(u"\\Storage Card\\Missing"));
  EXPECT_TRUE(FileExists(u"\\Storage Card\\only hidden\\A.MP3"));
  // Folders count as existing too, and the line above shows that case is ignored.
  EXPECT_TRUE(FileExists(u"\\Storage Card\\Visible"));
  EXPECT_FALSE(FileExists(u""));
}

TEST(LibraryLists, CurrentEntryIsNoneOutsideTheQueue) {
  ClearLibraryLists();
  EXPECT_EQ(CurrentEntry(), nullptr);
  PlayList = {{u"\\a.mp3", 0, 0}, {u"\\b.mp3", 0, 0}};
  EXPECT_EQ(CurrentEntry(), nullptr);  // read from a list file: none yet
  CurrentIndex = 1;
  ASSERT_NE(CurrentEntry(), nullptr);
  EXPECT_EQ(CurrentEntry()->Text, u"\\b.mp3");
  // CurrentIndex is still 1 here, so the lookup must check it against the queue's size.
  PlayList.clear();
  EXPECT_EQ(CurrentEntry(), nullptr);
  EXPECT_EQ(GetSongTitle(nullptr, u"\\a.mp3"), 0);
  EXPECT_TRUE(SongTitle.empty());
  ClearLibraryLists();
}

TEST(LibraryLists, SongTitleFromTheTagElseTheFileName) {
  test::TempDevice device;
  // An ID3v1 block: "TAG", then title, artist and album of 30 bytes each.
  std::string tag = "TAG" + std::string("Tagged Title") + std::string(18, '\0') + std::string(95, '\0');
  device.Write("card/SD/Music/odd name.mp3", std::string(512, '\0') + tag);
  device.Write("card/SD/Music/Track 01.mp3", std::string(512, '\0'));
  AudioFileInfo inspector;
  AudioSession session(inspector);
  EXPECT_EQ(GetSongTitle(&session, u"\\Storage Card\\SD\\Music\\odd name.mp3"), 1);
  EXPECT_EQ(SongTitle, u"Tagged Title");
  EXPECT_EQ(GetSongTitle(&session, u"\\Storage Card\\SD\\Music\\Track 01.mp3"), 1);
  EXPECT_EQ(SongTitle, u"Track 01");
  // The call still reports 1, but the title is emptied and does not keep "Track 01".
  EXPECT_EQ(GetSongTitle(&session, u"x.mp3"), 1);  // no separator at index 2 or above
  EXPECT_EQ(SongTitle, u"");
}
