// The debug program prints what the player would see.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <string>

#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

// Runs one command on the test's device and card. The command goes through the shell, so paths
// with spaces or backslashes need single quotes; a nonzero exit code shows up at the end of the
// returned text.
std::string RunTool(const test::TempDevice& device, const std::string& command) {
  std::string line = std::string(ORVAN_BINARY_DIR) + "/orvan-library --device '" + device.deviceHost() +
                     "' --card '" + device.cardHost() + "' " + command + " 2>/dev/null";
  test::ProgramRun run = test::RunProgram(line);
  if (run.code != 0) run.out += "<exit " + std::to_string(run.code) + ">";
  return run.out;
}

}  // namespace

TEST(OrvanLibrary, ScanSaveAndReadShowTheSameLibrary) {
  test::TempDevice device;
  // The list is out of order on purpose to show the sorting, and .hidden must not turn up in the
  // results.
  for (const char* file : {"Music/x.m3u", "Music/Rock/y.pls", "Music/Rock/z.mp3", "Music/Rock/A.mp3",
                           "Music/Jazz/Live/1.mp3", "Music/.hidden/h.mp3"})
    device.Write(std::string("card/") + file);

  // A folder counts as an album only if it holds songs itself: Music has just a playlist and Jazz
  // just a subfolder, so neither is listed. Songs sort without regard to case, A before z, and the
  // playlist in Music comes before the one in its subfolder.
  const std::string scanned =
      "AlbumFolders\t0\t0\t0\t\\Storage Card\\Music\\Jazz\\Live\n"
      "AlbumFolders\t1\t0\t0\t\\Storage Card\\Music\\Rock\n"
      "LibrarySongs\t0\t0\t0\t\\Storage Card\\Music\\Jazz\\Live\\1.mp3\n"
      "LibrarySongs\t1\t0\t0\t\\Storage Card\\Music\\Rock\\A.mp3\n"
      "LibrarySongs\t2\t0\t0\t\\Storage Card\\Music\\Rock\\z.mp3\n"
      "PlaylistFiles\t0\t0\t0\t\\Storage Card\\Music\\x.m3u\n"
      "PlaylistFiles\t1\t0\t0\t\\Storage Card\\Music\\Rock\\y.pls\n";
  EXPECT_EQ(RunTool(device, "--root '\\Storage Card\\Music' scan"), scanned);
  // Prints the same rows as the scan but also leaves the files that the read and lists commands
  // below depend on, so it must run before them.
  EXPECT_EQ(RunTool(device, "--root '\\Storage Card\\Music' save"), scanned);
  // The start reads the library back, and the queue with it.
  EXPECT_EQ(RunTool(device, "read"), scanned +
                                     "PlayList\t0\t0\t0\t\\Storage Card\\Music\\Jazz\\Live\\1.mp3\n"
                                     "PlayList\t1\t0\t0\t\\Storage Card\\Music\\Rock\\A.mp3\n"
                                     "PlayList\t2\t0\t0\t\\Storage Card\\Music\\Rock\\z.mp3\n");
  // Shows the saved files one by one: the playlists are in orvan.bpt and the queued songs in
  // orvan.plt.
  EXPECT_EQ(RunTool(device, "lists"),
            "orvan.bpt\t0\t0\t0\t\\Storage Card\\Music\\x.m3u\n"
            "orvan.bpt\t1\t0\t0\t\\Storage Card\\Music\\Rock\\y.pls\n"
            "orvan.plt\t0\t0\t0\t\\Storage Card\\Music\\Jazz\\Live\\1.mp3\n"
            "orvan.plt\t1\t0\t0\t\\Storage Card\\Music\\Rock\\A.mp3\n"
            "orvan.plt\t2\t0\t0\t\\Storage Card\\Music\\Rock\\z.mp3\n");
}

TEST(OrvanLibrary, ImportAndUsage) {
  test::TempDevice device;
  device.Write("card/Lists/a.m3u", "#EXTINF:1,One\nsub/one.mp3\n");
  // The entry's relative path is resolved against the playlist's own folder, its slash turned into
  // a backslash, and the title comes from the #EXTINF line.
  EXPECT_EQ(RunTool(device, "import '\\Storage Card\\Lists\\a.m3u'"),
            "Playlist\t0\t0\t0\tOne\t\\Storage Card\\Lists\\sub\\one.mp3\n");
  EXPECT_EQ(RunTool(device, "frobnicate"), "<exit 2>");
}

// The first run must write every cache and the second, with nothing changed in between, must keep
// them all with the same contents.
TEST(OrvanLibrary, CachesOfOneFolder) {
  test::TempDevice device;
  const fixture::Bytes cover = fixture::EncodeJpeg(fixture::PatternRgba(8, 8, false), 8, 8);
  device.Write("card/Band/Disc/01.mp3", test::TaggedMp3("First", "Band", "Disc", cover));
  // With an empty title, the expected name is the file name without its extension, 02.
  device.Write("card/Band/Disc/02.mp3", test::TaggedMp3("", "Band", "Disc"));
  // The last number is the size of the encoded cover, so the picture file must be as long as the
  // one in the tag.
  const std::string picture = "folder.jpg\t0\t0\t" + std::to_string(cover.size());
  EXPECT_EQ(RunTool(device, "caches '\\Storage Card\\Band\\Disc'"),
            "orvan1.tag\t0\t0\t0\twritten\tDisc\tBand\n"
            "orvan2.tag\t0\t1\t1\twritten\tFirst\n"
            "orvan2.tag\t1\t2\t1\twritten\t02\n"
            "orvan3.tag\t0\t0\t148\twritten\n" +
                picture + "\twritten\n");
  EXPECT_EQ(RunTool(device, "caches '\\Storage Card\\Band\\Disc'"),
            "orvan1.tag\t0\t0\t0\tkept\tDisc\tBand\n"
            "orvan2.tag\t0\t1\t1\tkept\tFirst\n"
            "orvan2.tag\t1\t2\t1\tkept\t02\n"
            "orvan3.tag\t0\t0\t148\tkept\n" +
                picture + "\tkept\n");
}

TEST(OrvanLibrary, AHugePlaylistImportsWhatAListFileHoldsInLittleMemory) {
  test::TempDevice device;
  // 16 MiB of one-letter lines: 8.4 million entries as written.
  std::string lines;
  for (size_t i = 0; i < (8u << 20); ++i) lines += "a\n";
  device.Write("card/Lists/big.m3u", lines);
  const std::string out = device.root() + "/rows.txt";
  // Started by hand instead of through RunTool, because wait4 reports the peak memory of just this
  // child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Freed blocks held back by AddressSanitizer are not the program's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Set in the child only, and after any options already there, so the test process keeps its
    // own environment.
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":quarantine_size_mb=0").c_str(), 1);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The rows go to a file, so the test need not hold them or drain a pipe while the child runs.
    dup2(fd, 1);
    std::string program = std::string(ORVAN_BINARY_DIR) + "/orvan-library";
    // No shell is involved, so the path needs no quotes. The cast gives the variadic call a real
    // null pointer to end the list.
    execl(program.c_str(), "orvan-library", "--device", device.deviceHost().c_str(), "--card",
          device.cardHost().c_str(), "import", "\\Storage Card\\Lists\\big.m3u", (char*)nullptr);
    // Reached only if the program could not be started. _exit skips the test process's exit
    // handlers in this copy, and 127 fails the status check below.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream rows(out);
  size_t count = 0;
  for (std::string line; std::getline(rows, line);) ++count;
  // Of the 8388608 entries, just 65535 may remain, the largest 16-bit count.
  EXPECT_EQ(count, 65535u);
#ifndef __SANITIZE_THREAD__  // its shadow of every byte is not the program's memory
  // Linux reports this value in kilobytes, so the limit is 100 MiB.
  EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak kilobytes";
#endif
}
