#include "orvan/core/services.h"

#include "orvan/core/library_lists.h"
#include "orvan/core/play_queue.h"
#include "orvan/core/title_rows.h"

// Each body is replaced by the step named in services.h.
void ClearSongsList() {}
void ClearBrowseLists() {}
void RebuildShownListPage() {}
void AssignAF(int) {}
void ResetRowCacheScroll() {}
void SetFolderListRows(int) {}
void StopKineticScrolling() {}
void ClearFolderOverscroll() {}
void PrepareFolderBrowser() {}
void SlideInFolderBrowser() {}
void SyncLists(plat::U16View) {}
void UpdateHeaderButtons(int) {}
void UpdateTimeTexts(int) {}
void UpdateTrackIndexText() {}
void LoadNowPlayingPicture(plat::U16View) {}
void SlideNowPlayingCover(int) {}
bool NowPlayingShowsTrackList() { return false; }
void ShowNowPlayingFromRight() {}
void ResetTrackList(int) {}
void LoadTrackListTitles() { LoadCurrentAlbumTitles(); }
void OpenAboutScreen() {}
void EnterAlbumFlow(int) {}
void LeaveAlbumFlow() {}
void Move2PrevAlbumFlow(int) {}
void Move2NextAlbumFlow(int) {}
void SyncAlbumFlowToCurrent() {}
void KeepLcdOffAfterRemoteKey() {}
void KineticStep() {}
void RestartSongMarquees() {}
bool SeekPreviewShown() { return false; }
void AlbumFlowEntryTick() {}
void ResetSystemIdleTimer() {}
bool OnAcPower() { return false; }
bool LcdIsOff() { return false; }
void SetLcdPower(int) {}
void PollGSensorOrientation() {}
void SetPendingOrientation(uint8_t) {}
void HandleOrientationChange(uint8_t, uint8_t) {}
void SignalShakeStart() {}
void HookPlayerWindows() {}
void HideMediaPlayerWindow() {}
plat::U16 PickRandomEntry() {
  if (LibrarySongs.empty()) return {};
  return LibrarySongs[QueueRandom() % LibrarySongs.size()];
}
void LayoutSongBar() {}
void ResizeSongBar() {}
void PlaceTimeTexts() {}
void SizeTrackListBackground() {}
void ResetTitleRowRing(int) {}
void SetFlowTrackListRows(int) {}
void DrawFlowInfoPanel() {}
void AddSubSongsRow(plat::U16View, plat::U16View) {}
