#include "orvan/core/caches/list_thumbnail_worker.h"

#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"

AlbumRows ArtistAlbumRows;
AlbumRows AlbumListRows;
std::atomic<uint8_t> ListWorkerBusy{0};

namespace {

// The screen the last wake-up came from; the worker reads it at the start
// of a pass and keeps that list to the end of the pass.
std::atomic<uint8_t> g_wakeScreen{0};

}  // namespace

void WakeListWorker(uint8_t screenState) {
  if (ListWorkerBusy.load() != 0 || !DrawMusicFileEvent.start) return;
  g_wakeScreen.store(screenState);
  plat::PulseEvent(DrawMusicFileEvent.start);
}

uint32_t ListThumbnailThreadProc(WorkerEvents* pair) {
  // The quit request stays set, so it is looked at first.
  const plat::Event events[2] = {pair->quit, pair->start};
  for (;;) {
    plat::ResetEvent(pair->start);
    int which = plat::WaitForAnyEvent(events, 2, plat::kInfinite);
    if (which == 0) return 0;
    if (which != 1) {
      if (DebugOn) DebugPrint(u"Error: DrawMusicFileEvent");
      return 0;
    }
    ListWorkerBusy.store(1);
    switch (g_wakeScreen.load()) {
      case 2:
        BuildFolderCaches(ArtistAlbumRows, pair);
        break;
      case 3:
        BuildFolderCaches(AlbumListRows, pair);
        break;
      default:
        break;
    }
    ListWorkerBusy.store(0);
  }
}
