// A save killed at any moment leaves whole list files that read back as the
// old library or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "orvan/core/lists/list_file_format.h"
#include "orvan/core/lists/list_files.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/text/format.h"
#include "support/temp_device.h"

using plat::U16;

namespace {

PathList MakeLibrary(const char16_t* folder, int songs) {
  PathList list;
  for (int i = 0; i < songs; ++i) list.push_back(plat::Format(u"\\Storage Card\\%s\\%03d.mp3", folder, i));
  return list;
}

// One of two exits: a queue from a list screen over library x, or a queue
// that is the whole of library y.
void SaveState(bool subList, const PathList& x, const PathList& y) {
  ClearLibraryLists();
  NowPlayingAlpha = 32;
  if (subList) {
    LibrarySongs = x;
    for (size_t i = 0; i < 40; ++i) PlayList.push_back({x[i], 1, int32_t(i)});
    PlaySubList = 1;
  } else {
    LibrarySongs = y;
    for (const U16& song : y) PlayList.push_back({song, 1, 0});
    PlaySubList = 0;
  }
  PlaylistFiles = {subList ? u"\\Storage Card\\x.m3u" : u"\\Storage Card\\y.m3u"};
  SaveLists();
}

void ExpectWhole(const char16_t* name, ListFileKind kind) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(ListFilePath(name), &bytes, kMaxListFileBytes)) return;  // absent is whole
  std::vector<ListRecord> records;
  ListFileStats stats = DecodeListFile(bytes.data(), bytes.size(), kind, &records);
  EXPECT_FALSE(stats.truncated) << plat::ToUtf8(name);
  EXPECT_EQ(stats.skipped, 0u) << plat::ToUtf8(name);
  EXPECT_EQ(records.size(), stats.declared) << plat::ToUtf8(name);
  EXPECT_EQ(EncodeListFile(records, kind).size(), bytes.size()) << plat::ToUtf8(name);
}

}  // namespace

TEST(ListFilesCrash, KilledSavesLeaveAWholeLibrary) {
  test::TempDevice device;
  const PathList x = MakeLibrary(u"X", 3000), y = MakeLibrary(u"Y", 2000);
  SaveState(false, x, y);
  std::mt19937 random(20261226);
  int sawX = 0, sawY = 0;
  for (int round = 0; round < 40; ++round) {
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(saved[0]);
      for (bool subList = round % 2 == 0;; subList = !subList) {
        SaveState(subList, x, y);
        char done = 1;
        if (write(saved[1], &done, 1) != 1) _exit(1);
      }
    }
    close(saved[1]);
    // Kill it at a random moment after its first whole save, however slowly
    // a loaded machine runs it: then this round's first state is on disk.
    char done = 0;
    ASSERT_EQ(read(saved[0], &done, 1), 1);
    usleep(std::uniform_int_distribution<int>(0, 20000)(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(saved[0]);

    ExpectWhole(u"orvan.bpt", ListFileKind::Paths);
    ExpectWhole(u"orvan.blt", ListFileKind::Paths);
    ExpectWhole(u"orvan.plt", ListFileKind::PathsWithIdentity);
    ClearLibraryLists();
    LoadLibraryOnStart();
    bool isX = LibrarySongs == x, isY = LibrarySongs == y;
    EXPECT_TRUE(isX || isY) << "round " << round << ": a library of " << LibrarySongs.size() << " songs";
    sawX += isX;
    sawY += isY;
    EXPECT_EQ(FolderCount(), 1);
  }
  ClearLibraryLists();
  // Both states were caught, so the kills fell at different moments.
  EXPECT_GT(sawX, 0);
  EXPECT_GT(sawY, 0);
}
