// ResumeDisplay: the window's first show, and its redraw when it comes back.
#include "orvan/core/state/display_timers.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/resume_display.h"
#include "orvan/ui/screens/frame_tick.h"

void ResumeDisplay() {
  if (Settings.FirstShow) {
    if (Settings.SaveLastMusic) {
      if (!LastMusic.empty()) {
        // Reload plays the last song once the loop runs.
        plat::SetTimer(MainWindow, kReloadTimer, 0);
        SetScreen(Screen::NowPlaying);
      } else if (FolderCount() != 0) {
        AssignAF(FolderCount());
      }
    }
    plat::EnableWindow(MainWindow, true);
    plat::ShowWindow(MainWindow, plat::SW_SHOW);
    plat::SetForegroundWindow(MainWindow);
    Settings.FirstShow = 0;
    // Nothing is drawn here: the first frame tick draws.
    SetAllTimer();
    return;
  }
  RedrawScreenState(Settings.ScreenState);
  ScreenFadeIn(6);
  SetAllTimer();
}
