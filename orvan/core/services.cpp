/*
 * Answers the About page calls without drawing or changing state: with DebugOn set, all but the
 * opening call write a log line, and the two that return a value return 0.
 */
#include "orvan/core/services.h"

#include "orvan/core/debug_log.h"
#include "orvan/core/library_lists.h"
#include "orvan/core/play_queue.h"
#include "orvan/core/player_state.h"
#include "orvan/core/settings.h"
#include "orvan/core/title_rows.h"
#include "orvan/graphics/screen.h"

// Each body is replaced by the step named in services.h.
void OpenAboutScreen() {}
// 0 means no drag starts; the two output pointers are left unwritten.
int AboutPageTouchDown(int x, int y, int*, uint32_t*) {
  if (DebugOn) DebugPrint(u"AboutPageTouchDown %d %d", x, y);
  return 0;
}
void AboutPageTouchMove(int x, int y, double, int) {
  if (DebugOn) DebugPrint(u"AboutPageTouchMove %d %d", x, y);
}
int AboutPageTouchUp(int x, int y, bool slow) {
  if (DebugOn) DebugPrint(u"AboutPageTouchUp %d %d %d", x, y, int(slow));
  return 0;
}
void AboutPageInertiaStep() {
  if (DebugOn) DebugPrint(u"AboutPageInertiaStep");
}
void TakeAboutAction(int action) {
  if (DebugOn) DebugPrint(u"TakeAboutAction %d", action);
}
