// The main window's procedure: creation, close, destroy and the quit timer
// here; commands, timers, status and focus messages in window_messages.
#include "orvan/app/player_window.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/caches/list_thumbnail_worker.h"
#include "orvan/core/phone/shake.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/startup_steps.h"
#include "orvan/app/window_messages.h"
#include "orvan/core/state/worker_events.h"
#include "orvan/app/phone/gsensor.h"
#include "orvan/ui/album_flow/album_flow_model.h"

bool PlayerShutDown = false;

namespace {

// What the window's creation does after InitPlayer: the worker threads with
// their events, and the G-sensor and shake detection where enabled.
void StartWorkers(plat::Hwnd hwnd) {
  AFEvent.start = plat::CreateEvent(true, false);
  AFEvent.quit = plat::CreateEvent(true, false);
  if (StartAFEvent(&AFEvent, &AFThread, AlbumFlowCacheThreadProc, plat::kThreadPriorityNormal) != 0) {
    AFAbort = 1;
    StopAFEvent(&AFEvent, &AFThread);
    JoinStoppedWorkers();
    plat::DestroyEvent(AFEvent.start);
    plat::DestroyEvent(AFEvent.quit);
    AFEvent = {};
    RestoreMediaLibrary();
    plat::PostQuitMessage(1);
    return;
  }

  DrawMusicFileEvent.start = plat::CreateEvent(true, false);
  DrawMusicFileEvent.quit = plat::CreateEvent(true, false);
  StartAFEvent(&DrawMusicFileEvent, &DrawMusicFileThread, ListThumbnailThreadProc, plat::kThreadPriorityLowest);

  PowerQuitEvent = plat::CreateEvent(false, false);
  if (PowerQuitEvent) PowerThread = plat::StartThread(PowerNotifyThreadProc, plat::kThreadPriorityNormal);

  if (!HasGSensor) return;
  int serviceResult = 0, sdkResult = 0;
  uint8_t orientation = 0;
  if (!Settings.IgnoreScreenRotation) serviceResult = StartGSensorService(hwnd, &orientation);
  if (ShakeAction != 0) {
    sdkResult = LoadHtcSensorSdk();
    if (sdkResult) {
      ReadTiltSensor(&ShakePrevAngleX, &ShakePrevAngleY);
      ShakeQuitEvent = plat::CreateEvent(false, false);
      // Made before the thread, so ShakeStartTimer's signal waits for it.
      ShakeStartEvent = plat::CreateEvent(false, false);
      if (ShakeQuitEvent) {
        ShakeStop = 0;
        ShakeThread = plat::StartThread(GShakeThreadProc, plat::kThreadPriorityNormal);
        plat::SetTimer(hwnd, kShakeStartTimer, 50);
      }
    }
  }
  DebugPrint(u"Init GSensor %d(%d) %d", serviceResult, orientation, sdkResult);
}

}  // namespace

plat::LResult PlayerWndProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  switch (message) {
    case plat::WM_CREATE:
      // Only the creation's own: one posted to the running window (by a
      // script or another program) would start everything a second time.
      if (MainWindow != plat::Hwnd::None) {
        DebugText(u"WM_CREATE on a running player ignored");
        return 0;
      }
      MainWindow = hwnd;
      if (!InitPlayer()) {
        RestoreMediaLibrary();
        plat::PostQuitMessage(1);
        return 0;
      }
      StartWorkers(hwnd);
      return 0;
    case plat::WM_CLOSE:
    case plat::WM_DESTROY:
      if (!PlayerShutDown) ShutdownPlayer();
      plat::PostQuitMessage(0);
      return 0;
    case plat::WM_TIMER:
      if (wParam == kQuitTimer) {
        plat::KillTimer(hwnd, kQuitTimer);
        plat::PostMessage(hwnd, plat::WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return WindowMessage(hwnd, message, wParam, lParam);
}
