#include "orvan/core/services.h"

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
void FullStop() {}
