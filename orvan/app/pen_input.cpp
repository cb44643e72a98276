/*
 * Turns raw key and pen messages into player actions and touch calls. Points and arrow keys are
 * rotated to the view first. A pen move is measured against the last recorded point and tick, and
 * its speeds and drag totals are put in shared state before RoutePenMove and TrackPenGestures run.
 * Key presses change the volume or preview a seek, while track changes and saving the volume wait
 * for the release.
 */
#include "orvan/app/pen_input.h"

#include <cmath>

#include "orvan/app/window_messages.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/queue/queue_moves.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/display_timers.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/input/touch_gestures.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/system/clock.h"

uint8_t LcdOffByKey = 0;

namespace {

constexpr uint32_t kVkReturn = 0x0D, kVkLWin = 0x5B, kVkRWin = 0x5C, kVkLeft = 0x25, kVkUp = 0x26,
                   kVkRight = 0x27, kVkDown = 0x28, kVkF1 = 0x70, kVkF2 = 0x71, kVkF3 = 0x72, kVkF4 = 0x73,
                   kVkF6 = 0x75, kVkF7 = 0x76, kVkDisplayKey = 0xC3;
constexpr int kVolumeUpStep = 6, kVolumeDownStep = 4;

// Splits the packed point and then rotates it: 0x00640032 gives x 50 and y 100 before the
// rotation.
void PointOf(plat::LParam lParam, int& x, int& y) {
  x = int(uint32_t(lParam) & 0xFFFF);
  y = int((uint32_t(lParam) >> 16) & 0xFFFF);
  RotateTouchPoint(x, y);
}

void PutVolume(int volume) {
  if (WmpControls) WmpControls->PutVolume(volume);
  // The setting takes the volume read back from the player, not the one asked for.
  Settings.MusicVolume = GetPlayerVolume();
}

bool InPlayingScreens() {
  return IsShown(Screen::NowPlaying) || IsShown(Screen::AlbumFlow);
}

// When the accumulation and the new distance point opposite ways, the
// stroke reversed: the accumulation starts again.
void Accumulate(double& distance, int& time, int delta, uint32_t dt) {
  if ((delta > 0 && distance < 0) || (delta < 0 && distance > 0)) {
    distance = 0;
    time = 0;
  }
  // With 30 gathered, a delta of -5 starts again at -5 and counts only this move's time. A delta
  // of 0 keeps the distance but still adds its time.
  distance += delta;
  time += int(dt);
}

}  // namespace

void HandleKeyDown(uint32_t key) {
  RestartOffLcdTimers();
  RotateArrowKey(key);
  switch (key) {
    case kVkUp:
    case kVkF6: {
      int v = GetPlayerVolume() + kVolumeUpStep;
      PutVolume(v > 100 ? 100 : v);
      break;
    }
    case kVkDown:
    case kVkF7: {
      int v = GetPlayerVolume() - kVolumeDownStep;
      PutVolume(v < 0 ? 0 : v);
      break;
    }
    case kVkF4:
    case kVkLWin:
    case kVkRWin:
      MinimizePlayer();
      break;
    case kVkF3:
      RequestQuit();
      break;
    case kVkRight:
    case kVkLeft:
      if (ShowSlide && !TrackListShown && IsShown(Screen::NowPlaying)) PreviewKeySeek(key == kVkRight);
      break;
    default:
      break;
  }
}

void HandleKeyUp(uint32_t key) {
  RotateArrowKey(key);
  switch (key) {
    case kVkUp:
    case kVkDown:
    case kVkF6:
    case kVkF7:
      // Saved on release, so a held key that repeats does not write the registry at every step.
      WriteRegDword(u"MusicVolume", uint32_t(Settings.MusicVolume));
      return;
    case kVkDisplayKey:
      if (LcdOffByKey) {
        LcdOffByKey = 0;
        SetLcdPower(0);
      } else {
        // The argument is 1 for off and 0 for on again, the reverse of what the function's name
        // suggests.
        SetLcdPower(1);
        LcdOffByKey = 1;
      }
      return;
    default:
      break;
  }
  // If the display came on some other way, the flag must go, or the next display key would switch
  // it on again instead of off.
  if (!LcdOff) LcdOffByKey = 0;
  if (KeyBlock || !InPlayingScreens()) return;
  // The release that ends a seek returns here, so the same arrow does not also change the track.
  if (SeekKeyRepeats > 0) {
    EndKeySeek();
    return;
  }
  switch (key) {
    case kVkLeft: Prev(); break;
    case kVkRight: LoadNorRMusic(); break;
    case kVkReturn: PauseMusic(); break;
    case kVkF1: PrevAlbum(); break;
    case kVkF2: NextAlbum(); break;
    default: break;
  }
}

void HandlePenDown(plat::LParam lParam) {
  PointOf(lParam, TouchX, TouchY);
  HandleTouchDown(TouchX, TouchY);
  UpdateFrame();
}

void HandlePenMove(plat::LParam lParam) {
  PointOf(lParam, TouchX, TouchY);
  if (PenMoveTakenByWidget(TouchX, TouchY)) return;
  if (!DragActive) return;
  uint32_t now = plat::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  uint32_t dt = now - LastMoveTick;
  LastMoveInterval = dt;
  // Last minus current, so a pen moving up or left counts as positive: from y 200 to 180 in 10 ms,
  // dy is 20 and SpeedY 2000 pixels a second.
  int dy = LastTouchY - TouchY;
  int dx = LastTouchX - TouchX;
  PrevSpeedY = SpeedY;
  PrevSpeedX = SpeedX;
  // Two moves within one tick would divide by zero; their distance is still accumulated below.
  if (dt == 0) {
    SpeedX = SpeedY = 0;
  } else {
    SpeedY = std::fabs(dy * 1000.0 / dt);
    SpeedX = std::fabs(dx * 1000.0 / dt);
  }
  Accumulate(KineticVelocity, KineticTime, dy, dt);
  Accumulate(FlowDragVelocity, FlowDragTime, dx, dt);
  LastMoveTick = now;
  RoutePenMove(dx, dy, dt);
  LastTouchY = TouchY;
  LastTouchX = TouchX;
  TrackPenGestures();
}

void HandlePenUp(plat::LParam lParam) {
  RestartOffLcdTimers();
  int x = 0, y = 0;
  PointOf(lParam, x, y);
  RoutePenUp(x, y, IsSlowReleaseY());
}
