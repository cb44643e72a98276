#include "orvan/core/services.h"

#include "orvan/core/debug_log.h"
#include "orvan/core/library_lists.h"
#include "orvan/core/play_queue.h"
#include "orvan/core/player_state.h"
#include "orvan/core/settings.h"
#include "orvan/core/title_rows.h"
#include "orvan/graphics/screen.h"

// Each body is replaced by the step named in services.h.
void StopKineticScrolling() {}
void OpenAboutScreen() {}
// Until the album flow is built, entering and leaving it only turn the view
// and move the screen state, so the rotation handling sees where it is.
void EnterAlbumFlow(int r) {
  if (DebugOn) DebugPrint(u"EnterAlbumFlow");
  if (Settings.NoAlbumFlow) return;
  if (ViewRotation != r) orvan::ScreenApplyRotation(orvan::MainScreen, uint8_t(r));
  ViewRotation = uint8_t(r);
  Settings.ScreenState = kAlbumFlowScreen;
}
void LeaveAlbumFlow() {
  if (DebugOn) DebugPrint(u"LeaveAlbumFlow");
  ViewRotation = 0;
  orvan::ScreenApplyRotation(orvan::MainScreen, 0);
  Settings.ScreenState = kNowPlayingScreen;
}
void Move2PrevAlbumFlow(int) {}
void Move2NextAlbumFlow(int) {}
void SyncAlbumFlowToCurrent() {}
void KeepLcdOffAfterRemoteKey() {}
void KineticStep() {}
void AlbumFlowEntryTick() {}
void HookPlayerWindows() {}
void HideMediaPlayerWindow() {}
void DrawFlowInfoPanel() {}
