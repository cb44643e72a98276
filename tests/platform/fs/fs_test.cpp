/*
 * Checks the device's file system, which maps backslash paths onto host folders, against a
 * TempDevice made afresh for each test. Files are often written on one side and read on the other:
 * through the device object with host names, or through the platform calls with device names. That
 * shows both the mapping of names and the bytes that reach the host. Later tests cover writing
 * under a temporary name, which a commit turns into the real file, and clearing leftovers at
 * mount.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/fs/fs.h"
#include "platform/fs/fs_file.h"
#include "platform/fs/fs_host.h"
#include "support/temp_device.h"

using namespace plat;
using test::TempDevice;

namespace {

// Keeps the order FindFiles gave, so comparing the result with a list checks the sorting as well.
std::vector<U16> Names(U16View pattern) {
  std::vector<FindEntry> entries;
  EXPECT_TRUE(FindFiles(pattern, &entries)) << ToUtf8(pattern);
  std::vector<U16> names;
  for (const FindEntry& e : entries) names.push_back(e.name);
  return names;
}

// Reads at most 16 MiB. The marker text keeps a file that cannot be read apart from an empty one.
std::string ReadDevice(U16View path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, 1 << 24)) return "<unreadable>";
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(FileSystem, DefaultMountsAndSpecialFolders) {
  TempDevice device;
  std::string host;
  ASSERT_TRUE(ToHostPath(u"\\", &host));
  EXPECT_EQ(host, device.deviceHost());
  ASSERT_TRUE(ToHostPath(u"\\Storage Card\\Rock\\a.mp3", &host));
  EXPECT_EQ(host, device.cardHost() + "/Rock/a.mp3");
  // The program folder exists and is writable; My Music is only a name.
  EXPECT_EQ(GetSpecialFolder(SpecialFolder::ProgramFolder), u"\\Program Files\\Orvan");
  EXPECT_EQ(GetFileAttributes(u"\\Program Files\\Orvan"), kFileAttributeDirectory);
  EXPECT_TRUE(WriteFileAtomic(u"\\Program Files\\Orvan\\orvan.plt", "ab", 2));
  EXPECT_EQ(device.Read("device/Program Files/Orvan/orvan.plt"), "ab");
  EXPECT_EQ(GetSpecialFolder(SpecialFolder::MyMusic), u"\\My Documents\\My Music");
  EXPECT_FALSE(FileExists(GetSpecialFolder(SpecialFolder::MyMusic)));
  // The root lists the card beside the device folder's own entries.
  EXPECT_EQ(Names(u"\\*"), (std::vector<U16>{u"Program Files", u"Storage Card"}));
  EXPECT_FALSE(FileExists(u""));
}

TEST(FileSystem, ComponentsAreFoundWithoutRegardToCase) {
  TempDevice device;
  device.Write("card/Music/Rock/Song.MP3", "song");
  // Two files whose names differ only in case, which the host must be able to hold side by side.
  device.Write("card/Music/twin.txt", "lower");
  device.Write("card/Music/Twin.txt", "upper");
  EXPECT_EQ(ReadDevice(u"\\STORAGE CARD\\music\\rock\\song.mp3"), "song");
  EXPECT_EQ(GetFileAttributes(u"\\storage card\\MUSIC"), kFileAttributeDirectory);
  // An exact name wins; otherwise the first in name order.
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\Music\\twin.txt"), "lower");
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\Music\\Twin.txt"), "upper");
  // Neither spelling matches exactly. Twin.txt sorts before twin.txt because capital letters come
  // first, so its content is found.
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\Music\\TWIN.TXT"), "upper");
  // A new file below an existing folder keeps its own spelling there.
  EXPECT_TRUE(WriteFileAtomic(u"\\storage card\\MUSIC\\New.bin", "n", 1));
  EXPECT_EQ(device.Read("card/Music/New.bin"), "n");
  EXPECT_EQ(GetFileSize(u"\\Storage Card\\Music\\rock\\SONG.mp3"), 4);
}

TEST(FileSystem, PathsNeverLeaveTheirMount) {
  TempDevice device;
  device.Write("card/a/b.mp3");
  // This link leads to the folder above both mounts, so following it would open the whole test
  // device.
  std::filesystem::create_directory_symlink(device.root(), device.cardHost() + "/up");
  std::filesystem::create_symlink(device.cardHost() + "/a/b.mp3", device.cardHost() + "/alias.mp3");

  // Dots and doubled or forward slashes are resolved in the text alone, so a folder that does not
  // exist may be named and left again, as x is here. Going up from the top of a mount is refused,
  // even from the card, whose parent would still be on the device.
  struct Case {
    const char16_t* in;
    const char16_t* out;  // nullptr: refused
  } cases[] = {
      {u"\\", u"\\"},
      {u"/Storage Card/a/./b.mp3", u"\\Storage Card\\a\\b.mp3"},
      {u"\\Storage Card\\a\\..\\a\\\\b.mp3", u"\\Storage Card\\a\\b.mp3"},
      {u"\\x\\..\\Storage Card", u"\\Storage Card"},
      {u"\\..", nullptr},
      {u"\\Storage Card\\..", nullptr},
      {u"\\STORAGE CARD\\a\\..\\..\\etc", nullptr},
      {u"relative\\path", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    U16 out;
    bool ok = NormalizePath(c.in, &out);
    EXPECT_EQ(ok, c.out != nullptr) << ToUtf8(c.in);
    if (ok && c.out) {
      EXPECT_EQ(out, c.out) << ToUtf8(c.in);
    }
    // Each accepted path names something that exists, so a refused path must be the only reason
    // for a missing file.
    EXPECT_EQ(FileExists(c.in), c.out != nullptr) << ToUtf8(c.in);
  }
  // A link to a folder is neither listed nor passed through; a link to a file is both.
  EXPECT_EQ(Names(u"\\Storage Card\\*"), (std::vector<U16>{u"a", u"alias.mp3"}));
  EXPECT_EQ(GetFileAttributes(u"\\Storage Card\\up\\device"), kInvalidFileAttributes);
  EXPECT_FALSE(WriteFileAtomic(u"\\Storage Card\\up\\escaped", "x", 1));
  // Looks on the host too, in case the write failed in its result but still left a file outside
  // the mount.
  EXPECT_FALSE(std::filesystem::exists(device.root() + "/escaped"));
  EXPECT_TRUE(FileExists(u"\\Storage Card\\alias.mp3"));
}

TEST(FileSystem, ListingIsInNameOrderWithWildcards) {
  TempDevice device;
  for (const char* name : {"b.mp3", "A.mp3", "c.MP3", "A B", "AlbumArt_{1234}_Large.jpg", "AlbumArt_Small.jpg",
                           "albumart_x_large.JPG", ".hidden.mp3"})
    device.Write(std::string("card/F/") + name);
  device.MakeFolder("card/F/A");
  device.MakeFolder("card/F/.git");

  // Case does not count in the order: albumart_x_large.JPG stands between the two capitalised
  // names, as x comes after S and before the brace. A space sorts before a dot, so A B precedes
  // A.mp3.
  EXPECT_EQ(Names(u"\\Storage Card\\F\\*"),
            (std::vector<U16>{u".git", u".hidden.mp3", u"A", u"A B", u"A.mp3", u"AlbumArt_Small.jpg",
                              u"albumart_x_large.JPG", u"AlbumArt_{1234}_Large.jpg", u"b.mp3", u"c.MP3"}));
  // The star takes any run, here {1234} and x, and the letters around it match in either case.
  // AlbumArt_Small.jpg lacks the ending.
  EXPECT_EQ(Names(u"\\Storage Card\\F\\AlbumArt_*_Large.jpg"),
            (std::vector<U16>{u"albumart_x_large.JPG", u"AlbumArt_{1234}_Large.jpg"}));
  EXPECT_EQ(Names(u"\\Storage Card\\F\\?.mp3"), (std::vector<U16>{u"A.mp3", u"b.mp3", u"c.MP3"}));

  std::vector<FindEntry> entries;
  ASSERT_TRUE(FindFiles(u"\\Storage Card\\F\\*", &entries));
  EXPECT_EQ(entries[0].attributes, kFileAttributeDirectory | kFileAttributeHidden);
  EXPECT_EQ(entries[1].attributes, kFileAttributeHidden);
  EXPECT_EQ(entries[2].attributes, kFileAttributeDirectory);
  // Normal stands alone: it is given only when neither the folder nor the hidden flag applies.
  EXPECT_EQ(entries[3].attributes, kFileAttributeNormal);
  EXPECT_EQ(GetFileAttributes(u"\\Storage Card\\F\\.hidden.mp3"), kFileAttributeHidden);
  EXPECT_FALSE(FindFiles(u"\\Storage Card\\missing\\*", &entries));
  // The vector still held the ten entries of the last listing, so a failed search must clear it.
  EXPECT_TRUE(entries.empty());

  // The pattern has to cover the whole name, so a left-over x or exclamation mark is a mismatch.
  // *.* also accepts a name without a dot, and an empty pattern matches an empty name.
  struct Match {
    const char16_t* pattern;
    const char16_t* name;
    bool match;
  } matches[] = {
      {u"*", u"x", true},          {u"*.*", u"noext", true},      {u"*.mp3", u"a.MP3", true},
      {u"*.mp3", u"a.mp3x", false}, {u"a*b*c", u"aXbYbZc", true}, {u"a*b*c", u"aXbYc!", false},
      {u"??", u"abc", false},      {u"", u"", true},
  };
  for (const Match& m : matches) EXPECT_EQ(MatchWildcard(m.pattern, m.name), m.match) << ToUtf8(m.pattern);
}

TEST(FileSystem, LimitIsRefusedNeverCut) {
  TempDevice device;
  // 250 units with the backslash. Joining adds one more, so 8 letters give 259, which just fits,
  // and 9 give 260, which does not.
  U16 folder = u"\\" + U16(249, u'f');
  U16 out = u"unchanged";
  EXPECT_TRUE(JoinPath(folder, U16(8, u'n'), &out));  // 259 units
  EXPECT_EQ(out.size(), kMaxPath);
  EXPECT_FALSE(JoinPath(folder, U16(9, u'n'), &out));
  // A refused join leaves the earlier result alone; it is neither emptied nor cut.
  EXPECT_EQ(out.size(), kMaxPath);
  EXPECT_TRUE(JoinPath(u"\\", u"a", &out));
  // The root already ends in a backslash, so no second one is added.
  EXPECT_EQ(out, u"\\a");
  EXPECT_FALSE(NormalizePath(folder + u"\\" + U16(9, u'n'), &out));

  // Host names the device cannot hold are skipped: a backslash, bytes that
  // are not UTF-8, and a name that would pass the limit in its folder.
  std::string deep = "card/" + std::string(200, 'd');
  device.Write(deep + "/ok.mp3");
  device.Write(deep + "/back\\slash.mp3");
  device.Write(deep + "/bad\xff.mp3");
  // The folder's device path has 13 + 1 + 200 = 214 units. A backslash and this 64-unit name make
  // 279, past the limit of 259, while ok.mp3 ends at 221.
  device.Write(deep + "/" + std::string(60, 'l') + ".mp3");
  EXPECT_EQ(Names(u"\\Storage Card\\" + U16(200, u'd') + u"\\*"), (std::vector<U16>{u"ok.mp3"}));
}

TEST(FileSystem, FileOperations) {
  TempDevice device;
  EXPECT_TRUE(CreateFolder(u"\\Storage Card\\New"));
  EXPECT_FALSE(CreateFolder(u"\\Storage Card\\new"));  // exists, in any case
  File file;
  ASSERT_TRUE(file.Open(u"\\Storage Card\\New\\a.bin", File::Mode::Create));
  EXPECT_TRUE(file.Write("hello", 5));
  EXPECT_EQ(file.Size(), 5);
  file.Close();
  ASSERT_TRUE(file.Open(u"\\storage card\\new\\A.BIN", File::Mode::Read));
  char buffer[8] = {};
  // Eight bytes are asked for and five returned, so the end of the file shows as a short count.
  // The zeroed buffer ends the text for the comparison below.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "hello");
  EXPECT_FALSE(file.Write("x", 1));
  file.Close();
  EXPECT_FALSE(file.Open(u"\\Storage Card\\New", File::Mode::Read));  // a folder

  // Moves never replace; a change of case alone renames.
  device.Write("card/New/b.bin", "b");
  // B.bin is taken, because b.bin is the same name to the device.
  EXPECT_FALSE(MoveFile(u"\\Storage Card\\New\\a.bin", u"\\Storage Card\\New\\B.bin"));
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\New\\b.bin"), "b");
  EXPECT_TRUE(MoveFile(u"\\Storage Card\\New\\a.bin", u"\\Storage Card\\New\\c.bak"));
  // The target name is found here too, but it is the source itself, so this must not be refused as
  // an existing file.
  EXPECT_TRUE(MoveFile(u"\\Storage Card\\New\\c.bak", u"\\Storage Card\\New\\C.BAK"));
  EXPECT_EQ(Names(u"\\Storage Card\\New\\*"), (std::vector<U16>{u"b.bin", u"C.BAK"}));
  EXPECT_FALSE(MoveFile(u"\\Storage Card", u"\\Card"));  // a mount stays put

  EXPECT_FALSE(DeleteFile(u"\\Storage Card\\New"));  // folders are not files
  EXPECT_TRUE(DeleteFile(u"\\Storage Card\\New\\c.bak"));
  EXPECT_FALSE(DeleteFile(u"\\Storage Card\\New\\c.bak"));
  EXPECT_FALSE(FileExists(u"\\Storage Card\\New\\C.BAK"));
}

TEST(FileSystem, SpecialFilesAreRefusedWithoutWaiting) {
  TempDevice device;
  // Gives the pipe a folder of its own on the card.
  device.MakeFolder("card/Odd");
  ASSERT_EQ(mkfifo((device.cardHost() + "/Odd/pipe.mp3").c_str(), 0644), 0);
  // Nobody ever opens the other end: a blocking open would wait for ever.
  alarm(30);
  File file;
  for (File::Mode mode : {File::Mode::Read, File::Mode::ReadWrite, File::Mode::Create, File::Mode::CreateUnshared})
    EXPECT_FALSE(file.Open(u"\\Storage Card\\Odd\\pipe.mp3", mode)) << int(mode);
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\Odd\\pipe.mp3"), "<unreadable>");
  EXPECT_FALSE(file.Open(u"\\Storage Card\\Odd\\pipe.mp3", File::Mode::Read));
  // Cancels the alarm, which would otherwise kill the whole test program during a later test.
  alarm(0);
  // The two creating modes must not have replaced the pipe with a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(device.cardHost() + "/Odd/pipe.mp3"));
  // A regular file still reads and writes as before.
  device.Write("card/Odd/plain.bin", "abc");
  ASSERT_TRUE(file.Open(u"\\Storage Card\\Odd\\plain.bin", File::Mode::ReadWrite));
  EXPECT_TRUE(file.Write("x", 1));
  file.Close();
  // ReadWrite starts at the beginning and keeps the old content: one byte written over abc leaves
  // xbc.
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\Odd\\plain.bin"), "xbc");
}

TEST(FileSystem, LinkHelperNeverOverwrites) {
  TempDevice device;
  device.Write("card/folder.jpg", "theirs");
  EXPECT_EQ(WriteFileIfAbsent(u"\\Storage Card\\folder.jpg", "ours", 4), LinkResult::Existed);
  EXPECT_EQ(device.Read("card/folder.jpg"), "theirs");
  EXPECT_EQ(WriteFileIfAbsent(u"\\Storage Card\\cover.jpg", "ours", 4), LinkResult::Written);
  EXPECT_EQ(device.Read("card/cover.jpg"), "ours");

  // A file that appears while ours is being written is kept too.
  File file;
  // The content goes to a temporary file, and late.jpg is not taken until the commit. That leaves
  // room for another writer to create it in between.
  ASSERT_TRUE(file.OpenTemporary(u"\\Storage Card\\late.jpg"));
  EXPECT_TRUE(file.Write("ours", 4));
  device.Write("card/late.jpg", "first");
  EXPECT_EQ(file.CommitIfAbsent(), LinkResult::Existed);
  EXPECT_EQ(device.Read("card/late.jpg"), "first");
  // No temporary file is left behind, committed or abandoned.
  ASSERT_TRUE(file.OpenTemporary(u"\\Storage Card\\dropped.jpg"));
  // Closing without a commit drops the file, so dropped.jpg must not appear in the listing.
  file.Close();
  EXPECT_EQ(Names(u"\\Storage Card\\*"), (std::vector<U16>{u"cover.jpg", u"folder.jpg", u"late.jpg"}));
}

TEST(FileSystem, AtomicWriteLeavesOldOrNewWhenKilled) {
  TempDevice device;
  const U16 path = u"\\Program Files\\Orvan\\store.bin";
  // Equal in length and different in every byte, so a torn or mixed file can equal neither of
  // them.
  const std::string first(1 << 20, 'a'), second(1 << 20, 'b');
  ASSERT_TRUE(WriteFileAtomic(path, first.data(), first.size()));
  // A fixed seed repeats the same delays on each run.
  std::mt19937 random(1234);
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child writes for ever and never leaves this block, so it cannot run on into the test
    // framework; only the kill ends it.
    if (child == 0) {
      for (int i = 0;; ++i) {
        const std::string& bytes = i % 2 ? first : second;
        WriteFileAtomic(path, bytes.data(), bytes.size());
      }
    }
    // Waits 1 to 40 ms, so that the kill falls at different points of a write.
    usleep(std::uniform_int_distribution<int>(1000, 40000)(random));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and leaves no zombie, before the file is read.
    waitpid(child, &status, 0);
    std::string now = ReadDevice(path);
    EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
  }
  // The next start clears what the killed writers left behind.
  ASSERT_TRUE(MountDefaults());
  std::vector<FindEntry> left;
  ASSERT_TRUE(FindFiles(u"\\Program Files\\Orvan\\*", &left));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, u"store.bin");
}

TEST(FileSystem, TemporaryFilesOfLiveWritersStay) {
  TempDevice device;
  File file;
  ASSERT_TRUE(file.OpenTemporary(u"\\Program Files\\Orvan\\late.bin"));
  // The same clearing runs while a writer still has its temporary file open. If it took that file
  // away, the commit below would have nothing to put in place.
  ASSERT_TRUE(MountDefaults());
  EXPECT_TRUE(file.Write("x", 1));
  EXPECT_TRUE(file.CommitReplace());
  EXPECT_EQ(ReadDevice(u"\\Program Files\\Orvan\\late.bin"), "x");
}
