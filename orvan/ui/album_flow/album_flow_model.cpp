#include "orvan/ui/album_flow/album_flow_model.h"

#include <algorithm>
#include <mutex>

#include "orvan/core/caches/album_rows.h"
#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/worker_events.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "platform/fs/fs.h"

using plat::U16;
using plat::U16View;

std::atomic<int32_t> FlowCenter{0};
int32_t FlowLeft1 = 0, FlowLeft2 = 0, FlowLeft3 = 0;
int32_t FlowRight1 = 0, FlowRight2 = 0, FlowRight3 = 0;
int32_t FlowCurrent = 0;

namespace {

// Covers are fitted whole into the flow's square.
constexpr int kFitFlowCover = 4;
constexpr size_t kMaxTagText = 254;

U16 Cut(U16 text) {
  if (text.size() > kMaxTagText) text.resize(kMaxTagText);
  return text;
}

// Names and cover of one item. Everything is made in locals first; the item
// is written only when the load is complete, its state last. The caller
// holds FlowLoadLock.
void FillItem(AlbumFlowItem& item, U16View tempPicture, uint8_t doneState, bool log) {
  const U16 folder = item.Folder;
  U16 picture;
  const bool hasFile = FindFolderPicture(folder, &picture, tempPicture) != 0;
  if (log && DebugOn) DebugPrint(u"AF Pic: %s", picture);

  const U16 tagPath = FolderFilePath(folder, kTagCacheName);
  U16 album, artist;
  bool loaded = false;
  if (!tagPath.empty() && plat::FileExists(tagPath)) loaded = ReadTagCacheFile(tagPath, &album, &artist) != 0;
  // Only a picture extracted by this load is ever shown: a temporary file
  // left by another album never becomes this one's cover.
  if (!hasFile) plat::DeleteFile(tempPicture);

  bool extracted = false;
  if (!loaded) {
    AlbumArtOptions options;
    options.Inspector = AudioInspector;
    options.FastPicture = Settings.FastAlbumPic;
    U16 name, song;
    if (FindFirstMusicFile(folder, &name)) song = FolderFilePath(folder, name);
    if (log && DebugOn) DebugPrint(hasFile ? u"GetAFNPInfo: %s" : u"GetAFInfo: %s", song);
    if (!song.empty()) {
      if (hasFile)
        ReadAlbumArtist(options, song, &album, &artist);
      else
        ReadAlbumArtistWithPicture(options, song, tempPicture, &album, &artist, &extracted);
    }
    album = Cut(std::move(album));
    artist = Cut(std::move(artist));
    if (album.empty()) album = AlbumFolderName(folder);
  }

  orvan::Bitmap cover;
  bool coverLoaded = false;
  if (hasFile || extracted) {
    const U16 source = hasFile ? picture : U16(tempPicture);
    coverLoaded = orvan::LoadPicture(cover, orvan::MainScreen, source.c_str(), kFitFlowCover, FlowCoverSize,
                                     FlowCoverSize);
    if (coverLoaded && !hasFile) KeepAsFolderPicture(tempPicture, folder);
  }
  if (!coverLoaded) orvan::CopyBitmapRect(cover, AlbumFlowItems[0].Cover, 0, 0, 0, 0, 0);
  // The caption file comes last: a later load that finds it extracts no
  // cover, so the cover must be kept by then.
  if (!loaded && !tagPath.empty()) WriteTagCacheFile(tagPath, album, artist);

  item.Album = std::move(album);
  item.Artist = std::move(artist);
  orvan::BitmapTake(item.Cover, cover);
  item.LoadState.store(doneState, std::memory_order_release);
}

}  // namespace

AlbumFlowItem* Centre() { return FlowItem(FlowCenter.load(std::memory_order_relaxed)); }

// With 4 albums, n = 2 gives left slots 1, 0, 0 and right slots 3, 4, 0. For n below 1 the left
// slots are all 0 and the right ones count from the clamped centre.
void SetFlowCenter(int n) {
  const int count = AlbumFlowCount;
  if (n > count) n = count;
  FlowCenter.store(n < 1 ? 1 : n, std::memory_order_relaxed);
  FlowLeft1 = n - 1 >= 1 ? n - 1 : 0;
  FlowLeft2 = n - 2 >= 1 ? n - 2 : 0;
  FlowLeft3 = n - 3 >= 1 ? n - 3 : 0;
  const int c = FlowCenter.load(std::memory_order_relaxed);
  FlowRight1 = c + 1 <= count ? c + 1 : 0;
  FlowRight2 = FlowRight1 && c + 2 <= count ? c + 2 : 0;
  FlowRight3 = FlowRight2 && c + 3 <= count ? c + 3 : 0;
}

void FindPlayingAlbumIndex() {
  const ListEntry* current = CurrentEntry();
  if (!current || !AlbumFlowAssigned.load()) return;
  const U16 folder = CopyFolderPart(current->Text);
  for (int i = 1; i <= AlbumFlowCount; ++i) {
    if (AlbumFlowItems[size_t(i)].Folder == folder) {
      FlowCurrent = i - 1;
      return;
    }
  }
}

void LoadAlbumPicture(AlbumFlowItem& item) {
  std::lock_guard lock(FlowLoadLock);
  if (item.LoadState.load(std::memory_order_acquire) != kFlowNotLoaded) return;
  FillItem(item, FlowPictureTempPath, kFlowLoadedByUi, true);
  item.Made = AlbumFlowItem::WarpKey{};  // a new cover, perhaps in the buffer of the one warped before
}

// Takes no lock itself: the thread procedure already holds FlowLoadLock, and a std::mutex must not
// be locked twice by one thread.
void CacheAlbumPicture(AlbumFlowItem& item) { FillItem(item, CachePictureTempPath, kFlowLoadedByCache, false); }

void StartAlbumFlowCachePass() {
  if (AFEvent.start) plat::PulseEvent(AFEvent.start);
}

uint32_t AlbumFlowCacheThreadProc(WorkerEvents* pair) {
  // The quit request stays set, so it is looked at first.
  const plat::Event events[2] = {pair->quit, pair->start};
  for (;;) {
    // Drops a start left over from before the wait, so a pass begins only on a request made during
    // it.
    plat::ResetEvent(pair->start);
    const int which = plat::WaitForAnyEvent(events, 2, plat::kInfinite);
    if (which == 0) return 0;
    if (which != 1) {
      if (DebugOn) DebugPrint(u"Error: DrawMusicFileEvent");
      return 0;
    }
    // An abort raised before this pass must not end it after its first item.
    AFAbort = 0;
    if (DebugOn) DebugPrint(u"AF cache start");
    int i = 1;
    for (;; ++i) {
      if (WorkerQuitRequested(pair)) break;
      std::unique_lock lock(FlowLoadLock);
      // The table may have been rebuilt since the last item: read it afresh.
      if (!AlbumFlowAssigned.load() || i > AlbumFlowCount) break;
      AlbumFlowItem& item = AlbumFlowItems[size_t(i)];
      // The continue leaves the scope, which frees the lock before the next item. The centre is
      // skipped because the UI thread loads that one itself.
      if (item.LoadState.load(std::memory_order_acquire) != kFlowNotLoaded ||
          i == FlowCenter.load(std::memory_order_relaxed))
        continue;
      if (DebugOn) DebugPrint(u"AF cacheing %d", i);
      CacheAlbumPicture(item);
      // Unlocking between items lets a waiting UI load or table rebuild in. The abort is looked at
      // only after a load, so a load under way is completed first.
      lock.unlock();
      if (AFAbort.load()) break;
    }
    if (DebugOn) DebugPrint(u"AF cache end %d", i);
  }
}
