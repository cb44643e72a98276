// The album flow's model: the centre and its slots, the playing album, the
// loads of an item on a generated tree, and the cover cache thread beside
// the UI thread's loads, an abort and a rebuilt table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "graphics/screen_fixture.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/worker_events.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/file_access.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/interface_objects.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_file.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

using plat::U16;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint16_t kDefaultPixel = 0x5555;

U16 Card(const std::string& name) { return u"\\Storage Card\\" + plat::FromUtf8(name); }

bool WaitUntil(const std::function<bool()>& done) {
  for (auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

audio_bytes::Bytes Cover() { return fixture::EncodeJpeg(fixture::PatternRgba(32, 32, false), 32, 32); }

class FlowModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(orvan::testing::OpenTestScreen(orvan::MainScreen, {}));
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    ASSERT_TRUE(orvan::BitmapCreate(DefaultCoverImage, orvan::MainScreen, 40, 40, 0x55, false, 0));
    FlowCoverSize = 60;
    AudioInspector = CreateAudioFileInfo();
    AudioInspector->OpenSource = [this](plat::U16View path) {
      opens.fetch_add(1);
      if (plat::EndsWithNoCase(path, u"block.mp3")) {
        blocked.store(true);
        while (gate.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return OpenFileSource(path);
    };
    SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
    ClearLibraryLists();
    AFAbort = 0;
  }
  void TearDown() override {
    StopCacheThread();
    AssignAF(0);
    ClearLibraryLists();
    DestroyAudioFileInfo(AudioInspector);
    AudioInspector = nullptr;
    DebugOn = 0;
    DebugLogFile.file.Close();
    orvan::BitmapRelease(DefaultCoverImage, true);
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
  }

  // n album folders "A0".. each with one tagged song; names listed in
  // block are given a song that blocks its opener while gate is set.
  void Albums(int n, std::initializer_list<int> block = {}) {
    for (int i = 0; i < n; ++i) {
      const std::string folder = "card/A" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      const bool blocks = std::find(block.begin(), block.end(), i) != block.end();
      device.Write(folder + (blocks ? "/block.mp3" : "/01.mp3"),
                   test::TaggedMp3("T", "Band " + std::to_string(i), "Disc " + std::to_string(i)));
      AlbumFolders.push_back({Card(folder.substr(5)), 0, 0});
    }
    AssignAF(FolderCount());
  }
  void StartCacheThread() {
    OpenDebugLog(&DebugLogFile, u"orvan.log");
    DebugOn = 1;
    AFEvent = {plat::CreateEvent(true, false), plat::CreateEvent(true, false)};
    ASSERT_EQ(StartAFEvent(&AFEvent, &AFThread, AlbumFlowCacheThreadProc, plat::kThreadPriorityNormal), 0);
  }
  void StopCacheThread() {
    if (!AFEvent.start) return;
    AFAbort = 1;
    StopAFEvent(&AFEvent, &AFThread);
    JoinStoppedWorkers();
    plat::DestroyEvent(AFEvent.start);
    plat::DestroyEvent(AFEvent.quit);
    AFEvent = {};
  }
  std::u16string Log() const {
    const std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    return text;
  }
  int Count(std::u16string_view what) const {
    const std::u16string log = Log();
    int n = 0;
    for (size_t at = log.find(what); at != std::u16string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
  // Pulses the start event until a new pass has ended (a pulse wakes the
  // thread only while it waits).
  void RunPass() {
    const int ended = Count(u"AF cache end");
    ASSERT_TRUE(WaitUntil([&] {
      StartAlbumFlowCachePass();
      return Count(u"AF cache end") > ended;
    }));
  }
  // A pass from centre 1 that stops inside the blocking song's album.
  void StartBlockedPass() {
    SetFlowCenter(1);
    StartCacheThread();
    ASSERT_TRUE(WaitUntil([&] {
      StartAlbumFlowCachePass();
      return blocked.load();
    }));
  }
  uint8_t State(int n) {
    std::lock_guard lock(FlowLoadLock);
    return FlowItem(n) ? FlowItem(n)->LoadState.load() : 255;
  }

  test::TempDevice device;
  std::atomic<int> opens{0};
  std::atomic<bool> blocked{false};
  std::atomic<bool> gate{true};
};

}  // namespace

TEST_F(FlowModel, CentreAndSlots) {
  struct Case {
    int albums, n;
    int centre, l1, l2, l3, r1, r2, r3;
  } cases[] = {
      {3, 1, 1, 0, 0, 0, 2, 3, 0},    {3, 0, 1, 0, 0, 0, 2, 3, 0},   {3, -4, 1, 0, 0, 0, 2, 3, 0},
      {3, 8, 3, 2, 1, 0, 0, 0, 0},    {3, 2, 2, 1, 0, 0, 3, 0, 0},   {10, 5, 5, 4, 3, 2, 6, 7, 8},
      {10, 9, 9, 8, 7, 6, 10, 0, 0},  {1, 1, 1, 0, 0, 0, 0, 0, 0},   {300, 290, 290, 289, 288, 287, 291, 292, 293},
  };
  for (const Case& c : cases) {
    ClearLibraryLists();
    for (int i = 0; i < c.albums; ++i) AlbumFolders.push_back({Card("F" + std::to_string(i)), 0, 0});
    AssignAF(c.albums);
    SetFlowCenter(c.n);
    EXPECT_EQ(FlowCenter.load(), c.centre) << c.albums << " " << c.n;
    EXPECT_EQ((std::array{FlowLeft1, FlowLeft2, FlowLeft3, FlowRight1, FlowRight2, FlowRight3}),
              (std::array{c.l1, c.l2, c.l3, c.r1, c.r2, c.r3}))
        << c.albums << " " << c.n;
  }
}

TEST_F(FlowModel, PlayingAlbumIndex) {
  AlbumFolders = {{Card("A"), 0, 0}, {Card("B"), 0, 0}, {Card("C"), 0, 0}};
  FlowCurrent = 7;
  FindPlayingAlbumIndex();  // no table
  EXPECT_EQ(FlowCurrent, 7);
  AssignAF(3);
  PlayList = {{Card("B\\1.mp3"), 0, 0}, {Card("D\\1.mp3"), 0, 0}, {Card("b\\2.mp3"), 0, 0}};
  for (auto [index, expected] : {std::pair{0, 1}, {1, 7}, {2, 7}}) {
    FlowCurrent = 7;
    CurrentIndex = index;
    FindPlayingAlbumIndex();  // folders match exactly: another case is another folder
    EXPECT_EQ(FlowCurrent, expected) << index;
  }
}

TEST_F(FlowModel, LoadsNamesAndCoverOnAGeneratedTree) {
  device.Write("card/Embedded/01.mp3", test::TaggedMp3("T", "Band", "Disc", Cover()));
  device.Write("card/Cached/01.mp3", test::TaggedMp3("T", "Tag Band", "Tag Disc"));
  device.MakeFolder("card/Bare");
  device.Write("device/01.mp3", test::TaggedMp3("T", "Root Band", ""));
  WriteTagCacheFile(Card("Cached\\orvan1.tag"), u"Cached Disc", u"Cached Band");
  // A picture left by an earlier load of another album.
  device.Write("device/Program Files/Orvan/orvanaf.bmp", fixture::AsString(Cover()));
  AlbumFolders = {{Card("Embedded"), 0, 0}, {Card("Cached"), 0, 0}, {Card("Bare"), 0, 0}, {u"\\", 0, 0}};
  AssignAF(4);

  struct Case {
    int item;
    const char16_t *album, *artist, *tag;
    bool ownCover;
  } cases[] = {
      {1, u"Disc", u"Band", u"\\Storage Card\\Embedded\\orvan1.tag", true},
      {2, u"Cached Disc", u"Cached Band", u"\\Storage Card\\Cached\\orvan1.tag", false},
      {3, u"Bare", u"", u"\\Storage Card\\Bare\\orvan1.tag", false},
      {4, u"\\", u"Root Band", u"\\orvan1.tag", false},
  };
  for (const Case& c : cases) {
    AlbumFlowItem& item = *FlowItem(c.item);
    LoadAlbumPicture(item);
    EXPECT_EQ(item.LoadState.load(), kFlowLoadedByUi);
    EXPECT_EQ(item.Album, c.album);
    EXPECT_EQ(item.Artist, c.artist);
    EXPECT_TRUE(plat::FileExists(c.tag)) << plat::ToUtf8(c.tag);
    ASSERT_GT(item.Cover.Width, 0);
    EXPECT_EQ(item.Cover.Width, c.ownCover ? 60 : AlbumFlowItems[0].Cover.Width) << c.item;
    EXPECT_EQ(item.Cover.Pixels[0] == kDefaultPixel, !c.ownCover) << c.item;
  }
  // The embedded cover was kept as the folder's picture; no other folder
  // got one from the stale temporary file.
  EXPECT_TRUE(plat::FileExists(Card("Embedded\\folder.jpg")));
  EXPECT_FALSE(plat::FileExists(Card("Cached\\folder.jpg")));
  EXPECT_FALSE(plat::FileExists(Card("Bare\\folder.jpg")));

  // A loaded item is never loaded again; after a rebuild the caches spare
  // every tag read and the picture file is found.
  const int opened = opens.load();
  LoadAlbumPicture(*FlowItem(1));
  AssignAF(4);
  LoadAlbumPicture(*FlowItem(1));
  EXPECT_EQ(opens.load(), opened);
  EXPECT_NE(FlowItem(1)->Cover.Pixels[0], kDefaultPixel);
}

TEST_F(FlowModel, CachePassBesideTheUiThreadsLoads) {
  Albums(24);
  SetFlowCenter(12);
  StartCacheThread();
  const int ended = Count(u"AF cache end");
  ASSERT_TRUE(WaitUntil([&] {
    StartAlbumFlowCachePass();
    return State(1) != 0 || Count(u"AF cache end") > ended;
  }));
  // The UI thread loads the centre and a few neighbours while the pass runs.
  for (int n : {12, 11, 13, 24, 23, 2}) LoadAlbumPicture(*FlowItem(n));
  ASSERT_TRUE(WaitUntil([&] { return Count(u"AF cache end") > ended; }));
  EXPECT_EQ(State(12), kFlowLoadedByUi);  // the pass skips the centre
  for (int n = 1; n <= 24; ++n) {
    EXPECT_NE(State(n), kFlowNotLoaded) << n;
    EXPECT_EQ(FlowItem(n)->Album, u"Disc " + plat::FromUtf8(std::to_string(n - 1))) << n;
  }
  EXPECT_GT(Count(u"AF cache start"), 0);
  // A second pass finds nothing to do.
  const int opened = opens.load();
  RunPass();
  EXPECT_EQ(opens.load(), opened);
}

TEST_F(FlowModel, AbortStopsThePassAfterItsItem) {
  Albums(8, {3});
  StartBlockedPass();
  AFAbort = 1;
  gate.store(false);
  ASSERT_TRUE(WaitUntil([&] { return Count(u"AF cache end 4") == 1; }));
  EXPECT_EQ(State(4), kFlowLoadedByCache);
  for (int n = 5; n <= 8; ++n) EXPECT_EQ(State(n), kFlowNotLoaded) << n;
  EXPECT_EQ(State(1), kFlowNotLoaded);  // the centre
  // The next pass starts afresh and loads the rest.
  RunPass();
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(State(n), kFlowLoadedByCache) << n;
}

TEST_F(FlowModel, TableRebuiltMidPass) {
  Albums(8, {3});
  StartBlockedPass();
  // The library shrinks to two albums while the thread is inside item 4.
  std::thread rebuild([] {
    AlbumFolders.resize(2);
    AssignAF(2);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gate.store(false);
  rebuild.join();
  ASSERT_TRUE(WaitUntil([&] { return Count(u"AF cache end") == 1; }));
  EXPECT_EQ(AlbumFlowCount, 2);
  EXPECT_EQ(State(1), kFlowNotLoaded);
  EXPECT_EQ(State(2), kFlowNotLoaded);
  // A later pass loads the new table.
  RunPass();
  EXPECT_EQ(State(2), kFlowLoadedByCache);
  EXPECT_EQ(FlowItem(2)->Album, u"Disc 1");
}

namespace {

int g_stepsLeft = 0;

void KillAtThisStep() {
  if (--g_stepsLeft == 0) raise(SIGKILL);
}

}  // namespace

TEST_F(FlowModel, AKillAtAnyStepOfKeepingACoverLosesNothing) {
  // The load extracts the embedded cover, keeps it as "folder.jpg" and
  // writes "orvan1.tag"; a later load that finds the caption file extracts
  // nothing. The child dies right before its n-th fsync, link, rename or
  // unlink.
  device.Write("card/Embedded/01.mp3", test::TaggedMp3("T", "Band", "Disc", Cover()));
  AlbumFolders = {{Card("Embedded"), 0, 0}};
  const U16 picture = Card("Embedded\\folder.jpg"), caption = Card("Embedded\\orvan1.tag");
  auto temporaries = [] {
    std::vector<plat::FindEntry> entries;
    EXPECT_TRUE(plat::FindFiles(Card("Embedded\\.orvan-*.tmp"), &entries));
    return entries.size();
  };
  bool loadEnded = false;
  int killed = 0;
  for (int n = 1; !loadEnded; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 40) << "more steps than a load makes";
    plat::DeleteFile(picture);
    plat::DeleteFile(caption);
    AssignAF(1);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_stepsLeft = n;
      plat::SetFileStepHook(KillAtThisStep);
      LoadAlbumPicture(*FlowItem(1));
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    loadEnded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ASSERT_TRUE(loadEnded || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));
    killed += !loadEnded;
    EXPECT_TRUE(!plat::FileExists(caption) || plat::FileExists(picture));

    // The next start loads the album again: its cover, its caption file,
    // and nothing the dead writer left in the user's folder.
    AssignAF(1);
    LoadAlbumPicture(*FlowItem(1));
    EXPECT_TRUE(plat::FileExists(picture));
    EXPECT_TRUE(plat::FileExists(caption));
    EXPECT_EQ(temporaries(), 0u);
    EXPECT_EQ(FlowItem(1)->Album, u"Disc");
    EXPECT_NE(FlowItem(1)->Cover.Pixels[0], kDefaultPixel);
  }
  EXPECT_GT(killed, 5);
}
