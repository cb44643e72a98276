#include "orvan/core/services.h"

#include "orvan/core/library_lists.h"
#include "orvan/core/play_queue.h"
#include "orvan/inspect/audio_file.h"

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
// Until the per-folder caches are built the song's own tags stand: read
// from the file already open in the session, without a cover picture.
int GetMInfo(AudioSession& session, plat::U16View, TagInfo* tags) {
  if (!ReadAudioFileTags(session, tags, 0, u"")) return 0;
  return tags->Title[0] || tags->Artist[0] || tags->Album[0] ? 1 : 0;
}
void RenderSongText(SongTextField, plat::U16View) {}
void ReleaseSongText(SongTextField) {}
void LayoutSongBar() {}
void PlaceTimeTexts() {}
