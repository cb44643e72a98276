#include "orvan/core/services.h"

#include "orvan/core/library_lists.h"
#include "orvan/core/play_queue.h"

// Each body is replaced by the step named in services.h.
void ClearSongsList() {}
void ClearBrowseLists() {}
void RebuildShownListPage() {}
void AssignAF(int) {}
void ResetRowCacheScroll() {}
void SetFolderListRows(int) {}
void SetFolderBrowserTitle(plat::U16View) {}
void StopKineticScrolling() {}
void PrepareFolderBrowser() {}
void SlideInFolderBrowser() {}
void SlideInSongsScreen() {}
void SyncLists(plat::U16View) {}
void UpdateHeaderButtons(int) {}
void UpdateTimeTexts(int) {}
void UpdateTrackIndexText() {}
void LoadNowPlayingPicture(plat::U16View) {}
void SlideNowPlayingCover(int) {}
bool NowPlayingShowsTrackList() { return false; }
void ShowNowPlayingFromRight() {}
void ResetTrackList(int) {}
void LoadTrackListTitles() {}
void SyncAlbumFlowToCurrent() {}
void PM2Back() {}
plat::U16 PickRandomEntry() {
  if (LibrarySongs.empty()) return {};
  return LibrarySongs[QueueRandom() % LibrarySongs.size()];
}
