/*
 * Checks the list files in the program folder: what SaveLists writes for a given library, queue
 * and set of playlists, and what the next start makes of it. Tests fill the global lists, save,
 * and call Restart, which clears memory before loading, so that only the files carry state across.
 * orvan.plt holds the queue with identities, orvan.blt a library that differs from the queue, and
 * orvan.bpt the playlist files. A file is a count followed by records, each with its length in
 * bytes before the text.
 */
#include "orvan/core/lists/list_files.h"

#include <gtest/gtest.h>

#include "orvan/core/lists/list_file_format.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/text/format.h"
#include "support/temp_device.h"

using plat::U16;
using Bytes = std::vector<uint8_t>;

namespace {

const char* const kProgram = "device/Program Files/Orvan/";

// High byte first, as counts, identities and lengths are stored. Only the low 16 bits are kept.
Bytes Be16(unsigned n) { return {uint8_t(n >> 8), uint8_t(n)}; }

// Text goes the other way round from the numbers, low byte first.
Bytes Utf16Le(plat::U16View text) {
  Bytes out;
  for (char16_t c : text) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<U16> Texts(const EntryList& list) {
  std::vector<U16> texts;
  for (const ListEntry& e : list) texts.push_back(e.Text);
  return texts;
}

class ListFiles : public ::testing::Test {
 protected:
  // The lists are globals that outlive a test, so they are cleared before and after each one. In
  // these tests a NowPlayingAlpha of 10 means nothing is loaded and 32 that a song was handed
  // over.
  void SetUp() override {
    ClearLibraryLists();
    NowPlayingAlpha = 10;
    LibraryRoot = u"\\Storage Card\\Nothing here";
  }
  void TearDown() override { ClearLibraryLists(); }

  Bytes Stored(const char* name) const {
    std::string text = device.Read(std::string(kProgram) + name);
    return Bytes(text.begin(), text.end());
  }
  bool Exists(const char16_t* name) const { return plat::FileExists(ListFilePath(name)); }
  void Store(const char* name, const Bytes& bytes) const {
    device.Write(std::string(kProgram) + name, std::string(bytes.begin(), bytes.end()));
  }
  // What the next start reads, from a clean memory.
  void Restart() {
    ClearLibraryLists();
    LoadLibraryOnStart();
  }

  test::TempDevice device;
  // Each path is 8 units, so its stored length is 16. The first two share a folder, which gives
  // two album folders in all.
  const PathList library = {u"\\A\\1.mp3", u"\\A\\2.mp3", u"\\B\\3.mp3"};
};

}  // namespace

TEST_F(ListFiles, BytesAreLaidOutAsStated) {
  PlaylistFiles = {u"\\Ab\\x.m3u"};
  LibrarySongs = {u"\\Ab\\12.mp3"};  // 10 units: L = 00 14
  // The last field is Value, the identity that goes to disk. Only its low 16 bits fit, so 0x12345
  // is stored as 23 45. The 3 is Number, which is not stored.
  PlayList = {{u"\\Ab\\12.mp3", 3, 0x12345}};
  NowPlayingAlpha = 32;
  SaveLists();
  const Bytes path = {'\\', 0, 'A', 0, 'b', 0, '\\', 0, '1', 0, '2', 0, '.', 0, 'm', 0, 'p', 0, '3', 0};
  EXPECT_EQ(Stored("orvan.plt"), Cat({{0x00, 0x01}, {0x23, 0x45}, {0x00, 0x14}, path}));
  EXPECT_EQ(Stored("orvan.bpt"), Cat({{0x00, 0x01, 0x00, 0x12}, Utf16Le(u"\\Ab\\x.m3u")}));
  // The queue holds the same songs as the library, so orvan.plt alone can restore both.
  EXPECT_FALSE(Exists(u"orvan.blt"));
}

TEST_F(ListFiles, PlayedFromTheWholeLibrary) {
  LibrarySongs = library;
  for (const U16& song : library) PlayList.push_back({song, 1, 0});
  PlayList[1].Value = 2;
  PlayList[2].Value = 1;
  NowPlayingAlpha = 32;
  SaveLists();
  EXPECT_FALSE(Exists(u"orvan.blt"));
  EXPECT_FALSE(Exists(u"orvan.bpt"));
  EXPECT_EQ(Stored("orvan.plt"), Cat({Be16(3), Be16(0), Be16(16), Utf16Le(library[0]), Be16(2), Be16(16),
                                      Utf16Le(library[1]), Be16(1), Be16(16), Utf16Le(library[2])}));
  Restart();
  EXPECT_EQ(PlaySubList, 0);
  EXPECT_EQ(LibrarySongs, library);
  EXPECT_EQ(Texts(AlbumFolders), (std::vector<U16>{u"\\A", u"\\B"}));
  ASSERT_EQ(NoMusic(), 3);
  EXPECT_EQ(PlayList[1].Value, 2);
  // Number was 1 before the save and comes back as 0, since only Value is in the file.
  EXPECT_EQ(PlayList[1].Number, 0);
  // A start reads the queue but chooses no song in it.
  EXPECT_EQ(CurrentEntry(), nullptr);
  EXPECT_TRUE(PlaylistFiles.empty());
}

TEST_F(ListFiles, PlayedFromASubList) {
  LibrarySongs = library;
  PlayList = {{library[0], 1, 0}, {library[1], 1, 0}};
  PlaySubList = 1;
  NowPlayingAlpha = 32;
  PlaylistFiles = {u"\\A\\x.m3u"};
  SaveLists();
  Restart();
  EXPECT_EQ(PlaySubList, 1);
  EXPECT_EQ(LibrarySongs, library);
  EXPECT_EQ(Texts(PlayList), (std::vector<U16>{library[0], library[1]}));
  EXPECT_EQ(PlaylistFiles, (PathList{u"\\A\\x.m3u"}));
}

TEST_F(ListFiles, AfterAFullStopTheLibraryIsStoredWithoutHistory) {
  // This older library has to go. If it stayed, the next start would read \old.mp3 as the library.
  Store("orvan.blt", EncodeListFile({{u"\\old.mp3", 0}}, ListFileKind::Paths));
  LibrarySongs = library;
  PlayList = {{library[2], 4, 9}};
  PlaySubList = 1;
  // With nothing loaded the one-song queue is not kept. The library is written to orvan.plt in its
  // place with identities of 0, so the 9 is gone after the restart.
  NowPlayingAlpha = 10;
  SaveLists();
  EXPECT_FALSE(Exists(u"orvan.blt"));
  Restart();
  EXPECT_EQ(LibrarySongs, library);
  ASSERT_EQ(NoMusic(), 3);
  for (const ListEntry& e : PlayList) EXPECT_EQ(e.Value, 0);
}

TEST_F(ListFiles, AnUnreachableLibraryKeepsTheLastKnownSet) {
  Bytes earlierLibrary = EncodeListFile({{library[0], 0}, {library[1], 0}, {library[2], 0}}, ListFileKind::Paths);
  Bytes earlierQueue = EncodeListFile({{library[1], 5}}, ListFileKind::PathsWithIdentity);
  Store("orvan.blt", earlierLibrary);
  Store("orvan.plt", earlierQueue);
  Store("orvan.bpt", EncodeListFile({{u"\\A\\x.m3u", 0}}, ListFileKind::Paths));
  SaveLists();  // nothing played, no library in memory
  // orvan.bpt follows PlaylistFiles, which is empty in memory. The other two files are left byte
  // for byte, so an empty library in memory does not wipe the stored one.
  EXPECT_FALSE(Exists(u"orvan.bpt"));
  EXPECT_EQ(Stored("orvan.plt"), earlierQueue);
  EXPECT_EQ(Stored("orvan.blt"), earlierLibrary);  // the pair stays whole
  Restart();
  EXPECT_EQ(LibrarySongs, library);
}

TEST_F(ListFiles, ANewLibraryIsSavedWhileTheOldQueuePlays) {
  // SetLibrary replaced the library; the queue still holds the old one.
  LibrarySongs = {u"\\New\\n.mp3"};
  PlayList = {{library[0], 1, 0}, {library[1], 1, 0}};
  PlaySubList = 0;
  NowPlayingAlpha = 32;
  SaveLists();
  Restart();
  EXPECT_EQ(LibrarySongs, (PathList{u"\\New\\n.mp3"}));
  EXPECT_EQ(NoMusic(), 2);
  // It was saved as 0 and comes back as 1: the flag follows from a library stored apart from the
  // queue, not from a stored copy of the flag.
  EXPECT_EQ(PlaySubList, 1);
}

TEST_F(ListFiles, AnEmptyQueueIsNeverStoredAsTheLibrary) {
  LibrarySongs = library;
  // This value alone would have the queue saved. As the queue is empty, the library is stored
  // instead and comes back as both lists.
  NowPlayingAlpha = 32;  // a song was handed over, then the queue was emptied
  SaveLists();
  Restart();
  EXPECT_EQ(LibrarySongs, library);
  EXPECT_EQ(NoMusic(), 3);
}

TEST_F(ListFiles, FoldersDifferingOnlyInCaseAreOne) {
  Store("orvan.plt", EncodeListFile({{u"\\A\\B\\1.mp3", 0}, {u"\\a\\b\\2.mp3", 0}, {u"\\A\\B\\C\\3.mp3", 0},
                                     {u"\\A\\B\\4.mp3", 0}},
                                    ListFileKind::PathsWithIdentity));
  Restart();
  // A folder that is a prefix of the one before it is still a new folder.
  EXPECT_EQ(Texts(AlbumFolders), (std::vector<U16>{u"\\A\\B", u"\\A\\B\\C", u"\\A\\B"}));
}

TEST_F(ListFiles, CountsAreCappedAt65535) {
  // Two songs more than a 16-bit count can state. Without the cap 65537 would be stored as 1. The
  // last song kept has index 65534.
  for (int i = 0; i < 65537; ++i) LibrarySongs.push_back(plat::Format(u"\\A\\%d.mp3", i));
  SaveLists();
  Bytes stored = Stored("orvan.plt");
  ASSERT_GE(stored.size(), 2u);
  EXPECT_EQ(stored[0], 0xFF);
  EXPECT_EQ(stored[1], 0xFF);
  Restart();
  EXPECT_EQ(LibrarySongCount(), 65535);
  EXPECT_EQ(LibrarySongs.back(), u"\\A\\65534.mp3");
}

TEST_F(ListFiles, DamagedFilesAreReadSafely) {
  const Bytes song = Utf16Le(u"\\A\\s.mp3");  // 16 bytes
  // A different folder from song, so the folder count shows whether both records were read.
  const Bytes other = Utf16Le(u"\\B\\t.mp3");
  // A bad record is stepped over by its stated length, and reading stops where a record runs past
  // the end. With L = 17 the reader takes 8 units and skips the stray 'x', so the next record is
  // still found. Whatever was read before a cut is kept.
  struct Case {
    const char* name;
    Bytes blt;
    size_t songs, folders;
  } cases[] = {
      {"empty", {}, 0, 0},
      {"one byte", {0x00}, 0, 0},
      {"no records", Be16(0), 0, 0},
      {"odd L uses its even part", Cat({Be16(2), Be16(17), song, {'x'}, Be16(16), other}), 2, 2},
      {"L of 600 is skipped whole", Cat({Be16(2), Be16(600), Bytes(600, 0x41), Be16(16), other}), 1, 1},
      {"L of 65535 past the end", Cat({Be16(2), Be16(16), song, Be16(65535), other}), 1, 1},
      {"N larger than the records", Cat({Be16(9), Be16(16), song, Be16(16), other}), 2, 2},
      {"cut inside a record", Cat({Be16(2), Be16(16), song, Be16(16), Bytes(other.begin(), other.begin() + 7)}), 1, 1},
      {"cut inside a length", Cat({Be16(2), Be16(16), song, {0x00}}), 1, 1},
      {"empty records are skipped", Cat({Be16(3), Be16(0), Be16(1), {'x'}, Be16(16), song}), 1, 1},
      {"a zero unit is skipped", Cat({Be16(2), Be16(4), {'a', 0, 0, 0}, Be16(16), song}), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLibraryLists();
    Store("orvan.blt", c.blt);
    ReadBrowseList();
    EXPECT_EQ(LibrarySongs.size(), c.songs);
    // The count comes from the records read, not from the file's header: a stated 9 with two
    // records gives 2.
    EXPECT_EQ(LibrarySongCount(), int(LibrarySongs.size()));
    EXPECT_EQ(AlbumFolders.size(), c.folders);
    for (const U16& s : LibrarySongs) EXPECT_LE(s.size(), plat::kMaxPath);
  }
  // The same damage in orvan.plt, whose records carry an identity first.
  Store("orvan.plt", Cat({Be16(4), Be16(7), Be16(16), song, Be16(1), Be16(600), Bytes(600, 0), Be16(2)}));
  ClearLibraryLists();
  ReadMasterPlayList();
  // Of the four stated records the first is good, the one of 600 bytes is skipped, and the third
  // ends after its identity.
  ASSERT_EQ(NoMusic(), 1);
  EXPECT_EQ(PlayList[0].Value, 7);
  EXPECT_EQ(LibrarySongCount(), 1);
}
