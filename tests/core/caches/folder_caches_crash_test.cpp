// A writer of caches killed at any moment leaves every cache file, thumbnail
// and folder picture absent or whole, and each folder's picture its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "orvan/core/caches/album_rows.h"
#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/caches/title_row_cache.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/raw_bitmap_file.h"
#include "orvan/graphics/screen.h"
#include "orvan/inspect/audio_file.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_file.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

using plat::U16;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kFolders = 6;
constexpr int kSongs = 60;

// Folder(3) is "\Storage Card\Band\Disc 3", the device's name for what the tests write as
// "card/Band/Disc 3". The last part is also the album tag of its songs, so a caption can be
// checked against its folder number.
U16 Folder(int i) { return u"\\Storage Card\\Band\\Disc " + plat::FromUtf8(std::to_string(i)); }
U16 File(int i, const char16_t* name) { return FolderFilePath(Folder(i), name); }

Bytes Cover(int i) {
  // Each folder gets its own size, from 120 for folder 0 to 160 for folder 5, so a cover that ends
  // up in the wrong folder differs in its bytes.
  const uint32_t side = 120 + 8 * uint32_t(i);
  return fixture::EncodeJpeg(fixture::PatternRgba(side, side, false), side, side);
}

PathList Songs(int i) {
  PathList songs;
  // Numbering from 10 to 69 keeps every name at two digits, so the order by name is also the order
  // by number. The names must match the files the tests write.
  for (int k = 0; k < kSongs; ++k) songs.push_back(Folder(i) + u"\\" + plat::FromUtf8(std::to_string(10 + k)) + u".mp3");
  return songs;
}

// The child: makes the caches of every folder again and again.
[[noreturn]] void WriteCachesForever(const AlbumArtOptions& options) {
  for (;;) {
    for (int i = 0; i < kFolders; ++i) {
      // Without the deletes, later passes would find finished caches and write little, and the
      // kill would seldom fall inside a write.
      for (const char16_t* name : {kTagCacheName, kTitleCacheName, kThumbnailName, kFolderPictureName})
        plat::DeleteFile(File(i, name));
      U16 picture;
      BuildFolderCache(options, Folder(i), &picture);
      LoadFolderTitleRows(Folder(i), Songs(i));
    }
  }
}

// The ASSERT lines leave only this function, so a caller's loop goes on to the next folder. An
// absent file passes; a file that exists must decode completely and hold this folder's own data.
void ExpectWholeOrAbsent(int i) {
  SCOPED_TRACE(plat::ToUtf8(Folder(i)));
  if (plat::FileExists(File(i, kTagCacheName))) {
    U16 album, artist;
    ASSERT_EQ(ReadTagCacheFile(File(i, kTagCacheName), &album, &artist), 1);
    EXPECT_EQ(album, u"Disc " + plat::FromUtf8(std::to_string(i)));
    EXPECT_EQ(artist, u"Band");
  }
  if (plat::FileExists(File(i, kTitleCacheName))) {
    std::vector<TitleRow> rows;
    ASSERT_EQ(ReadTitleCacheFile(File(i, kTitleCacheName), &rows), 1);
    EXPECT_EQ(rows.size(), size_t(kSongs));
  }
  // The caption file is written last.
  EXPECT_TRUE(!plat::FileExists(File(i, kTagCacheName)) || plat::FileExists(File(i, kThumbnailName)));
  if (plat::FileExists(File(i, kThumbnailName))) {
    orvan::Bitmap thumbnail;
    uint64_t saved;
    ASSERT_TRUE(orvan::LoadRawBitmap(thumbnail, File(i, kThumbnailName), &saved));
    // The covers are square, so the thumbnail that covers 45 x 45 is exactly 45 high.
    EXPECT_EQ(thumbnail.Height, 45);
  }
  if (plat::FileExists(File(i, kFolderPictureName))) {
    Bytes picture;
    ASSERT_TRUE(plat::ReadWholeFile(File(i, kFolderPictureName), &picture, 1 << 20));
    // The comparison is byte for byte with the embedded JPEG: the cover is stored as it was, not
    // encoded again, and a cut file or another folder's cover fails.
    EXPECT_EQ(picture, Cover(i));
  }
}

}  // namespace

TEST(FolderCachesCrash, KilledWritersLeaveWholeFiles) {
  test::TempDevice device;
  // Only the first song of each folder carries a cover; the other 59 add the reading work that the
  // title rows need.
  for (int i = 0; i < kFolders; ++i)
    for (int k = 0; k < kSongs; ++k)
      device.Write("card/Band/Disc " + std::to_string(i) + "/" + std::to_string(10 + k) + ".mp3",
                   test::TaggedMp3("Song", "Band", "Disc " + std::to_string(i), k == 0 ? Cover(i) : Bytes{}));
  SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
  AudioInspector = CreateAudioFileInfo();
  orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
  const AlbumArtOptions options{AudioInspector, 1, ListPictureTempPath, 45};

  // The fixed seed repeats the same delays on each run, though where the child stands when the
  // signal arrives still depends on scheduling.
  std::mt19937 random(20261226);
  int seen = 0;
  for (int round = 0; round < 80; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns from this call, so it cannot run the parent's checks or tear down
    // the device folder they share.
    if (child == 0) WriteCachesForever(options);
    // The delay is 0.5 to 40 milliseconds, which spreads the kills over different points of the
    // child's passes.
    usleep(std::uniform_int_distribution<int>(500, 40000)(random));
    kill(child, SIGKILL);
    // The wait must come before the checks: only once the child is gone can no write change the
    // files between a test for existence and a read.
    waitpid(child, nullptr, 0);
    for (int i = 0; i < kFolders; ++i) {
      ExpectWholeOrAbsent(i);
      seen += plat::FileExists(File(i, kTagCacheName));
    }
  }
  // The kills fell while files were there, not only between passes.
  EXPECT_GT(seen, 0);
  DestroyAudioFileInfo(AudioInspector);
  AudioInspector = nullptr;
}

namespace {

// Set in the child after the fork, so the parent's copy stays 0 and its own passes are not
// counted.
int g_commitsLeft = 0;

void KillAtTheLastCommit() {
  // With a start value of 2 the first commit leaves 1 and the second reaches 0 and kills the
  // process. A start value above the number of commits never reaches 0, and the pass runs to its
  // end.
  if (--g_commitsLeft == 0) raise(SIGKILL);
}

// One pass as the player makes it: the album row's caches on the list
// worker, then the title rows when the album is opened.
void RunPass(const AlbumArtOptions& options, int i) {
  AlbumRows list;
  SizeAlbumSlots(list, 1);
  {
    // The lock covers just the change of Options; the inner block releases it before the calls
    // below work on the same list.
    std::lock_guard lock(list.SlotLock);
    list.Options = options;
  }
  SetSlotFolder(list, 0, Folder(i));
  BuildFolderCaches(list, nullptr);
  // This call makes the last of the pass's commits, orvan2.tag, so it has to stay after
  // BuildFolderCaches for the commit order the test counts on.
  LoadFolderTitleRows(Folder(i), Songs(i));
}

std::vector<U16> Temporaries(int i) {
  std::vector<plat::FindEntry> entries;
  EXPECT_TRUE(plat::FindFiles(Folder(i) + u"\\.orvan-*.tmp", &entries));
  std::vector<U16> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

}  // namespace

TEST(FolderCachesCrash, AKillAfterAnyCommitLeavesNothingTheNextPassMisses) {
  test::TempDevice device;
  for (int k = 0; k < kSongs; ++k)
    device.Write("card/Band/Disc 0/" + std::to_string(10 + k) + ".mp3",
                 test::TaggedMp3("Song", "Band", "Disc 0", k == 0 ? Cover(0) : Bytes{}));
  SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
  AudioInspector = CreateAudioFileInfo();
  orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
  const AlbumArtOptions options{AudioInspector, 1, ListPictureTempPath, 45};

  // The pass commits folder.jpg (a link), orvan3.tag, orvan1.tag and then
  // orvan2.tag; the child dies right after the n-th of them.
  bool passEnded = false;
  // With four commits, n = 1 to 4 kill the child after each of them in turn. At n = 5 the counter
  // stops at 1, the child exits normally and the loop ends.
  for (int n = 1; !passEnded; ++n) {
    SCOPED_TRACE(n);
    // Each child must start without caches, or it would make fewer commits and n would no longer
    // name the same one.
    for (const char16_t* name : {kTagCacheName, kTitleCacheName, kThumbnailName, kFolderPictureName})
      plat::DeleteFile(File(0, name));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_commitsLeft = n;
      // The hook is installed in the child alone, so the parent's RunPass below commits
      // undisturbed.
      plat::SetFileCommitHook(KillAtTheLastCommit);
      RunPass(options, 0);
      // _exit skips destructors and exit handlers, which would otherwise run in the child on its
      // copy of the parent's state, the device included.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    passEnded = WIFEXITED(status);
    // Only a normal exit or the hook's own SIGKILL is accepted; a child that dies of another
    // signal fails here instead of passing for a planned kill.
    ASSERT_TRUE(passEnded || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));
    EXPECT_TRUE(!plat::FileExists(File(0, kTagCacheName)) || plat::FileExists(File(0, kThumbnailName)));

    // The next pass finishes what was missing and clears what the dead
    // writer left behind.
    RunPass(options, 0);
    EXPECT_EQ(Temporaries(0), std::vector<U16>{});
    ExpectWholeOrAbsent(0);
    for (const char16_t* name : {kTagCacheName, kTitleCacheName, kThumbnailName, kFolderPictureName})
      EXPECT_TRUE(plat::FileExists(File(0, name))) << plat::ToUtf8(name);
    // The loop ends only when a child exits normally, so this limit stops it if commits keep
    // coming.
    ASSERT_LT(n, 10) << "more commits than a pass makes";
  }
  DestroyAudioFileInfo(AudioInspector);
  AudioInspector = nullptr;
}
