// The kinetic scrolling each frame tick spends from the drag the pen left.
#include "orvan/core/control/player_module.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/touch_records.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/screen_table.h"
#include "orvan/ui/screens/screen_state.h"

// The bounce back from past an end, or the fling's distance kept.
void PrepareListBounce(uint8_t& overscroll, int offset, int minOffset, bool slow) {
  if (overscroll) {
    if (offset > 0) {
      KineticVelocity = offset;
      KineticTime = ScreenHeight - offset;
      return;
    }
    if (offset < minOffset) {
      KineticVelocity = offset - minOffset;
      KineticTime = ScreenHeight + (offset - minOffset);
      return;
    }
    overscroll = 0;
  }
  if (slow) {
    KineticVelocity = 0;
    KineticTime = 0;
  }
}

// One step of a list's kinetic scroll: each step 0.85 of the one before.
void ListKineticStep(int (*scroll)(int), uint8_t& overscroll) {
  if (DragActive || KineticTime == 0) return;
  int step = int(KineticVelocity * 300.0 / KineticTime);
  if (step == 0) {
    KineticVelocity = 0;
    KineticTime = 0;
    overscroll = 0;
    return;
  }
  scroll(step);
  KineticVelocity *= 0.85;
}


void StopKineticScrolling() {
  KineticVelocity = 0;
  KineticTime = 0;
  FlowDragVelocity = 0;
  FlowDragTime = 0;
}

void KineticStep() {
  if (const ScreenRow* row = ShownScreenRow(); row && row->kineticStep) row->kineticStep();
}
