// The pen events by screen state, after the main window has measured them.
#include "orvan/core/state/debug_log.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/top_buttons.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/screens/frame_tick.h"

namespace {

void FinishListGesture(uint8_t state) {
  ListPageFinish(state);
  DragActive = 0;
  ResetBotButton();
  UpdateFrame();
}

}  // namespace

bool PenMoveTakenByWidget(int x, int y) {
  if (PopupMenuOpen) PopupMenuTouchMove(PopupMenu, x, y);
  return Settings.ScreenState == kNowPlayingScreen && NowPlayingDragMove(x, y);
}

void RoutePenMove(int dx, int dy, uint32_t dt) {
  uint8_t state = Settings.ScreenState;
  switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
      ListPageTouchMove(state, TouchX, TouchY, dy, dt);
      break;
    case kNowPlayingScreen:
      NowPlayingTouchMove(dy);
      break;
    case 6:
      FolderBrowserTouchMove(dy);
      break;
    case 7:
      AboutPageTouchMove(TouchX, TouchY, double(dy), int(dt));
      if (DebugOn) DebugPrint(u"MOVE About %d", dy);
      break;
    case kAlbumFlowScreen:
      AlbumFlowTouchMove(dx, dy);
      break;
    default:
      break;
  }
}

void TrackPenGestures() {
  switch (Settings.ScreenState) {
    case kNowPlayingScreen:
      NowPlayingGestures();
      break;
    case kAlbumFlowScreen:
      AlbumFlowGestures();
      break;
    case 6:
      FolderRowPressFollow();
      break;
    default:
      break;
  }
}

void RoutePenUp(int x, int y, bool slow) {
  uint8_t state = Settings.ScreenState;
  switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
      if (!ListPageTouchUp(state, x, y, slow)) ListScreenPenUp(x, y);
      FinishListGesture(state);
      return;
    case kNowPlayingScreen:
      NowPlayingReleasePrepare(slow);
      NowPlayingPenUp(x, y);
      ClearNowPlayingMarks();
      DragActive = 0;
      UpdateFrame();
      return;
    case 6:
      FolderBrowserReleasePrepare(slow);
      ListScreenPenUp(x, y);
      DragActive = 0;
      FolderRowPressed = 0;
      UpPressed = 0;
      NowPlayingPressed = 0;
      ResetBotButton();
      UpdateFrame();
      return;
    case 7:
      if (!HandleMinimizeCornerTap(x, y)) {
        TakeAboutAction(AboutPageTouchUp(x, y, slow));
        DragActive = 0;
      }
      UpdateFrame();
      return;
    case kAlbumFlowScreen:
      AlbumFlowReleasePrepare(slow);
      AlbumFlowPenUp(x, y);
      AlbumFlowPenUpFinish();
      UpdateFrame();
      return;
    default:
      DragActive = 0;
      return;
  }
}
