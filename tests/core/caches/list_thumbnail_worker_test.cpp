// The list thumbnail worker: which list a wake-up builds, lost wake-ups,
// and stopping it while it waits and while a pass is blocked.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/list_thumbnail_worker.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/caches/title_row_cache.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/queue/now_playing_tags.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/screen.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/file_access.h"
#include "platform/fs/fs.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

using plat::U16;
using Clock = std::chrono::steady_clock;

namespace {

U16 Album(int i) { return u"\\Storage Card\\Band\\Album " + plat::FromUtf8(std::to_string(i)); }

bool HasCaption(int i) { return plat::FileExists(FolderFilePath(Album(i), kTagCacheName)); }

bool WaitUntil(const std::function<bool()>& done) {
  for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

class ListWorker : public ::testing::Test {
 protected:
  void SetUp() override {
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    AudioInspector = CreateAudioFileInfo();
    SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
    // Opening a song named "block.mp3" blocks until the worker is asked to
    // stop; every open is counted.
    AudioInspector->OpenSource = [this](plat::U16View path) {
      opens.fetch_add(1);
      if (plat::EndsWithNoCase(path, u"block.mp3")) {
        blocked.store(true);
        while ((gate.load() && !WorkerQuitRequested(&DrawMusicFileEvent)) || hold.load())
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return OpenFileSource(path);
    };
    for (int i = 0; i < 4; ++i)
      device.Write("card/Band/Album " + std::to_string(i) + "/01.mp3", test::TaggedMp3("One", "Band", "Disc"));
    for (AlbumRows* list : {&ArtistAlbumRows, &AlbumListRows}) {
      SizeAlbumSlots(*list, 9);
      std::lock_guard lock(list->SlotLock);
      list->Options = {AudioInspector, 1, ListPictureTempPath, 45};
    }
    DrawMusicFileEvent = {plat::CreateEvent(true, false), plat::CreateEvent(true, false)};
    ASSERT_EQ(StartAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread, ListThumbnailThreadProc,
                           plat::kThreadPriorityLowest),
              0);
  }
  void TearDown() override {
    StopAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread);
    JoinStoppedWorkers();
    plat::DestroyEvent(DrawMusicFileEvent.start);
    plat::DestroyEvent(DrawMusicFileEvent.quit);
    DrawMusicFileEvent = {};
    for (AlbumRows* list : {&ArtistAlbumRows, &AlbumListRows}) ClearSlotFolders(*list);
    DestroyAudioFileInfo(AudioInspector);
    AudioInspector = nullptr;
  }

  // Wakes the worker as the frame tick does until done, then lets the pass
  // end.
  void WakeUntil(uint8_t screen, const std::function<bool()>& done) {
    ASSERT_TRUE(WaitUntil([&] {
      WakeListWorker(screen);
      return done();
    }));
    ASSERT_TRUE(WaitUntil([] { return ListWorkerBusy.load() == 0; }));
  }
  void StopDuringABlockedPass(bool outlastsTheLimit);

  test::TempDevice device;
  std::atomic<int> opens{0};
  std::atomic<bool> blocked{false};
  std::atomic<bool> gate{true};   // the blocked open waits for the quit request
  std::atomic<bool> hold{false};  // the blocked open outlasts the quit request
};

}  // namespace

TEST_F(ListWorker, BuildsTheListOfTheScreenThatWokeIt) {
  SetSlotFolder(ArtistAlbumRows, 0, Album(0));
  SetSlotFolder(AlbumListRows, 4, Album(1));
  SetSlotFolder(AlbumListRows, 8, Album(2));

  // Screens other than Artists and Albums build nothing.
  for (uint8_t screen : {0, 1, 4, 5}) WakeListWorker(screen);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(opens.load(), 0);

  WakeUntil(3, [] { return HasCaption(1) && HasCaption(2); });
  EXPECT_FALSE(HasCaption(0));
  WakeUntil(2, [] { return HasCaption(0); });
  // Folders whose caption exists are not opened again.
  int opened = opens.load();
  WakeListWorker(3);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(opens.load(), opened);
}

TEST_F(ListWorker, AWakeUpDuringAPassIsLost) {
  ASSERT_TRUE(plat::DeleteFile(Album(1) + u"\\01.mp3"));
  device.Write("card/Band/Album 1/block.mp3", "");
  SetSlotFolder(AlbumListRows, 0, Album(1));
  ASSERT_TRUE(WaitUntil([&] {
    WakeListWorker(3);
    return blocked.load();
  }));
  SetSlotFolder(AlbumListRows, 1, Album(2));
  plat::PulseEvent(DrawMusicFileEvent.start);  // nobody waits: lost
  WakeListWorker(3);                           // busy: not even pulsed
  gate.store(false);
  ASSERT_TRUE(WaitUntil([] { return ListWorkerBusy.load() == 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The pass had copied slot 1 after the new folder was set, so it built
  // it; nothing ran after the pass.
  EXPECT_TRUE(HasCaption(2));
  int opened = opens.load();
  SetSlotFolder(AlbumListRows, 2, Album(3));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(opens.load(), opened);
  EXPECT_FALSE(HasCaption(3));
  WakeUntil(3, [] { return HasCaption(3); });
}

TEST_F(ListWorker, StopWhileWaitingEndsAtOnce) {
  auto start = Clock::now();
  plat::Thread thread = DrawMusicFileThread;
  EXPECT_EQ(StopAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread), 0);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(400));
  EXPECT_TRUE(plat::ThreadEnded(thread));
  EXPECT_EQ(DrawMusicFileThread, nullptr);
  EXPECT_EQ(StopAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread), 0);  // no thread: nothing to do
}

// Album 1's first song blocks in its open until the quit request (and, with
// outlastsTheLimit, until the test lets it go); album 2 waits behind it.
void ListWorker::StopDuringABlockedPass(bool outlastsTheLimit) {
  ASSERT_TRUE(plat::DeleteFile(Album(1) + u"\\01.mp3"));
  device.Write("card/Band/Album 1/block.mp3", "");
  hold.store(outlastsTheLimit);
  SetSlotFolder(AlbumListRows, 0, Album(1));
  SetSlotFolder(AlbumListRows, 1, Album(2));
  ASSERT_TRUE(WaitUntil([&] {
    WakeListWorker(3);
    return blocked.load();
  }));
  // A wake-up during the pass is lost: it neither queues a pass nor wakes.
  WakeListWorker(3);
  plat::PulseEvent(DrawMusicFileEvent.start);

  plat::Thread thread = DrawMusicFileThread;
  auto start = Clock::now();
  EXPECT_EQ(StopAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread), 0);
  auto waited = Clock::now() - start;
  EXPECT_EQ(DrawMusicFileThread, nullptr);
  if (outlastsTheLimit) {
    // StopAFEvent returns after its wait and leaves the thread running.
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    EXPECT_FALSE(plat::ThreadEnded(thread));
    hold.store(false);
  } else {
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    EXPECT_TRUE(plat::ThreadEnded(thread));
  }
  // Joined before anything it uses goes away; it stopped between folders:
  // the folder in hand is finished whole, the next is not started.
  JoinStoppedWorkers();
  EXPECT_TRUE(HasCaption(1));
  EXPECT_FALSE(HasCaption(2));
  EXPECT_EQ(opens.load(), 1);
  EXPECT_EQ(ListWorkerBusy.load(), 0);
}

TEST_F(ListWorker, StopDuringABlockedPassThatEndsOnTheRequest) { StopDuringABlockedPass(false); }

TEST_F(ListWorker, StopDuringABlockedPassThatOutlastsTheLimit) { StopDuringABlockedPass(true); }

// The interface thread plays, reads title rows and rebuilds the list while
// passes run: every folder ends with its own picture, whole caches, and
// (under ThreadSanitizer) no data race.
TEST_F(ListWorker, PassesAlongsideTheInterfaceThread) {
  constexpr int kAlbums = 8;
  std::vector<std::vector<uint8_t>> covers;
  for (int i = 0; i < kAlbums; ++i) {
    const uint32_t side = 16 + 4 * uint32_t(i);
    covers.push_back(fixture::EncodeJpeg(fixture::PatternRgba(side, side, false), side, side));
    device.Write("card/Band/Album " + std::to_string(i) + "/01.mp3",
                 test::TaggedMp3("One", "Band", "Disc " + std::to_string(i), covers.back()));
  }
  for (int round = 0; round < 30; ++round) {
    // A rebuild: the list's options and slots start again, the ring one of
    // three sizes, past nine slots too, while the last pass may still run.
    const int slots = 9 + round % 3;
    SizeAlbumSlots(AlbumListRows, slots);
    AlbumListRows.Caption.TextWidth = 200;
    SetAlbumArtOptions(AlbumListRows, AudioInspector, uint8_t(round % 2), ListPictureTempPath, 45,
                       u"\\Storage Card\\none.png");
    for (int slot = 0; slot < slots; ++slot) SetSlotFolder(AlbumListRows, slot, Album((round + slot) % kAlbums));
    WakeListWorker(3);
    // The rows pick up what the worker wrote so far.
    for (int slot = 0; slot < slots; ++slot) LoadFolderCache(AlbumListRows, slot, Album((round + slot) % kAlbums));
    // Meanwhile the now-playing song of another album and its title rows.
    const int playing = (round * 3) % kAlbums;
    plat::DeleteFile(FolderFilePath(Album(playing), kFolderPictureName));
    {
      AudioSession session;
      TagInfo tags{};
      GetMInfo(session, Album(playing) + u"\\01.mp3", &tags);
    }
    LoadFolderTitleRows(Album((round + 1) % kAlbums), {Album((round + 1) % kAlbums) + u"\\01.mp3"});
    WakeListWorker(3);
    if (round % 5 == 4)
      for (int i = 0; i < kAlbums; ++i) plat::DeleteFile(FolderFilePath(Album(i), kTagCacheName));
  }
  ASSERT_TRUE(WaitUntil([] { return ListWorkerBusy.load() == 0; }));
  StopAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread);
  JoinStoppedWorkers();
  for (int i = 0; i < kAlbums; ++i) {
    std::vector<uint8_t> picture;
    if (plat::ReadWholeFile(FolderFilePath(Album(i), kFolderPictureName), &picture, 1 << 20)) {
      EXPECT_EQ(picture, covers[size_t(i)]) << i;
    }
    const int64_t thumbnail = plat::GetFileSize(FolderFilePath(Album(i), kThumbnailName));
    const int64_t side = 16 + 4 * i;  // below the box: kept at its size
    if (thumbnail >= 0) {
      EXPECT_EQ(thumbnail, 20 + 2 * side * side) << i;
    }
  }
}
