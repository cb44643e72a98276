// The kinetic scrolling each frame tick spends from the drag the pen left.
#include "orvan/core/pen_input.h"
#include "orvan/core/play_queue.h"
#include "orvan/core/player_module.h"
#include "orvan/core/services.h"
#include "orvan/core/settings.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/screens/screen_state.h"

namespace {

// Below this the album flow's speed stops; above it each tick keeps 0.8 of
// it.
constexpr float kFlowRestSpeed = 0.6f, kFlowSpeedDecay = 0.8f;
constexpr double kFlowStepScale = 90.0, kFlowDragDecay = 0.75;

void AlbumFlowKineticStep() {
  if (DragActive) return;
  if (FlowSpeed >= -kFlowRestSpeed && FlowSpeed <= kFlowRestSpeed) FlowSpeed = 0;
  else FlowSpeed *= kFlowSpeedDecay;
  if (FlowDragTime == 0) return;
  int step = int(FlowDragVelocity * kFlowStepScale / FlowDragTime);
  if (step == 0) {
    FlowDragVelocity = 0;
    FlowDragTime = 0;
    return;
  }
  FlowSpeed -= float(step);
  FlowDragVelocity *= kFlowDragDecay;
}

}  // namespace

void StopKineticScrolling() {
  KineticVelocity = 0;
  KineticTime = 0;
  FlowDragVelocity = 0;
  FlowDragTime = 0;
}

void KineticStep() {
  uint8_t state = Settings.ScreenState;
  switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
      ListPageInertiaStep(state);
      break;
    case kNowPlayingScreen:
      NowPlayingKineticStep();
      break;
    case kAlbumFlowScreen:
      AlbumFlowKineticStep();
      break;
    case 6:
      FolderBrowserKineticStep();
      break;
    case 7:
      AboutPageInertiaStep();
      break;
    default:
      break;
  }
}
