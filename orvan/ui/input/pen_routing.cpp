// The pen events by screen state, after the main window has measured them.
#include "orvan/core/control/player_module.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/top_buttons.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/screen_table.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"

// An open menu is told of the move, but that alone doesn't end it: the result is true only when a
// Now Playing drag took the move.
bool PenMoveTakenByWidget(int x, int y) {
  if (PopupMenuOpen) PopupMenuTouchMove(PopupMenu, x, y);
  return IsShown(Screen::NowPlaying) && NowPlayingDragMove(x, y);
}

void RoutePenMove(int dx, int dy, uint32_t dt) {
  if (const ScreenRow* row = ShownScreenRow(); row && row->move) row->move(dx, dy, dt);
}

void TrackPenGestures() {
  // The list pages and About have no gestures entry, so nothing is tracked for them here.
  if (const ScreenRow* row = ShownScreenRow(); row && row->gestures) row->gestures();
}

// The release handler is called without a null test because each row of the table sets one; a new
// row must do so too. A state without a row has no handler to end the drag, so it is ended here.
void RoutePenUp(int x, int y, bool slow) {
  const ScreenRow* row = ShownScreenRow();
  if (!row) {
    DragActive = 0;
    return;
  }
  row->penUp(x, y, slow);
}
