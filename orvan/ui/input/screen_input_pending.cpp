// Do-nothing bodies of the screens' touch pieces whose screens are not
// built yet; each goes when its screen's input is wired.
#include "orvan/ui/input/screen_input.h"

int ListPageTouchDown(uint8_t, int, int) { return 0; }
void ListPageTouchMove(uint8_t, int, int, int, uint32_t) {}
bool ListPageTouchUp(uint8_t, int, int, bool) { return false; }
void ListPageFinish(uint8_t) {}
void ListPageInertiaStep(uint8_t) {}
void SwitchListPage(int) {}
int ArtistsRowCount() { return 0; }
int ArtistAlbumsRowCount() { return 0; }
int AlbumsRowCount() { return 0; }
int NowPlayingTouchDown(int, int) { return 0; }
void NowPlayingPenUp(int, int) {}
void ClearTrackListPress() {}
int FolderBrowserTouchDown(int, int) { return 0; }
bool FolderBrowserTopButtonsUp(int, int) { return false; }
void FolderRowPenUp(int, int) {}
bool NowPlayingDragMove(int, int) { return false; }
void NowPlayingTouchMove(int) {}
void NowPlayingGestures() {}
void FolderBrowserTouchMove(int) {}
void FolderRowPressFollow() {}
void NowPlayingReleasePrepare(bool) {}
void FolderBrowserReleasePrepare(bool) {}
void NowPlayingKineticStep() {}
void FolderBrowserKineticStep() {}
