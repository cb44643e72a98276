/*
 * Moves the player between Now Playing and the album flow as the phone turns, from two sources.
 * The sensor service is started and stopped through named events and leaves its orientation code
 * in the registry; PollGSensorOrientation reads that again and acts only if it still equals
 * PendingOrientation. Display rotation goes through HandleOrientationChange instead. Both decide
 * by the screen shown and the orientation held before the turn.
 */
#include "orvan/app/phone/gsensor.h"

#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "platform/phone/gsensor_service.h"
#include "platform/registry/registry.h"
#include "platform/system/thread.h"

uint8_t PendingOrientation = 0;

namespace {

plat::RegWindowNotify GSensorNotify = 0;

bool ReadEventChanged(uint32_t* value) {
  plat::RegKey key;
  if (plat::RegOpenKey(plat::HKLM, plat::kGSensorKey, &key) != plat::kRegOk) return false;
  bool read = plat::RegGetDword(key, plat::kGSensorValue, value) == plat::kRegOk;
  plat::RegCloseKey(key);
  return read;
}

// Sets a named event of the service; false when the service has none.
bool SetServiceEvent(plat::U16View name) {
  bool existed = false;
  // Creating a named event opens the one that is already there, so existed tells whether the
  // service made it. Otherwise the event just created is destroyed again and nothing is signalled.
  plat::Event event = plat::CreateNamedEvent(name, true, false, &existed);
  if (existed) plat::SetEvent(event);
  plat::DestroyEvent(event);
  return existed;
}

// Codes of 4 and above are neither portrait nor landscape.
bool Portrait(uint8_t sensorCode) { return sensorCode == 2 || sensorCode == 3; }
bool Landscape(uint8_t sensorCode) { return sensorCode == 0 || sensorCode == 1; }

}  // namespace

uint8_t HasGSensorEvent() {
  uint32_t value;
  return ReadEventChanged(&value) ? 1 : 0;
}

int StartGSensorService(plat::Hwnd window, uint8_t* orientation) {
  // Without the service's start event, no notification is registered and *orientation is left
  // untouched.
  if (!SetServiceEvent(plat::kGSensorStartEvent)) return 0;
  plat::RegistryNotifyWindow(plat::HKLM, plat::kGSensorKey, plat::kGSensorValue, window,
                             plat::WM_APP + kAppGSensor, 0, &GSensorNotify);
  uint32_t value = 0;
  ReadEventChanged(&value);
  *orientation = uint8_t(value);
  return 1;
}

int StopGSensorService() {
  if (GSensorNotify != 0) plat::RegistryCloseNotification(GSensorNotify);
  // Cleared so that a second stop does not close the same notification twice.
  GSensorNotify = 0;
  return SetServiceEvent(plat::kGSensorStopEvent) ? 1 : 0;
}

void PollGSensorOrientation() {
  uint32_t value = 0;
  // Only the low four bits hold the code: a value of 0x12 confirms a pending 2.
  if (!ReadEventChanged(&value) || (value & 0xF) != PendingOrientation) return;  // the phone moved on
  const uint8_t recorded = Settings.SensorOrientation;
  // The recorded code is the position before this turn: with 2 recorded and 0 pending, the flow
  // opens at kRotation90.
  if (IsShown(Screen::NowPlaying) && Portrait(recorded)) {
    if (PendingOrientation == 0) EnterAlbumFlow(orvan::kRotation90);
    else if (PendingOrientation == 1) EnterAlbumFlow(orvan::kRotation270);
  } else if (IsShown(Screen::AlbumFlow) && Landscape(recorded) && Portrait(PendingOrientation)) {
    LeaveAlbumFlow();
  }
  // Recorded last, since the tests above need the old code. A pending code of 4 or more leaves the
  // last real position in place.
  if (PendingOrientation < 4) Settings.SensorOrientation = PendingOrientation;
}

namespace {

bool PortraitView(uint8_t rotation) { return rotation == orvan::kRotation0 || rotation == orvan::kRotation180; }

}  // namespace

// Answers for HandleOrientationChange without acting, so its conditions must be kept in step with
// the ones there.
bool OrientationChangeMovesFlow(uint8_t current, uint8_t next) {
  if (IsShown(Screen::NowPlaying)) return PortraitView(current) && !Settings.NoAlbumFlow;
  if (IsShown(Screen::AlbumFlow)) return !PortraitView(current) && PortraitView(next);
  return false;
}

void HandleOrientationChange(uint8_t current, uint8_t next) {
  const bool portrait = PortraitView(current);
  if (IsShown(Screen::NowPlaying) && portrait) {
    if (Settings.NoAlbumFlow) {
      // Now Playing stays, laid out for the view it had: the view keeps that
      // rotation rather than showing the page on its side.
      orvan::ScreenApplyRotation(orvan::MainScreen, current);
      return;
    }
    EnterAlbumFlow(next);
    return;
  }
  if (IsShown(Screen::AlbumFlow) && !portrait) {
    // A turn from one landscape side to the other leaves the flow open.
    if (next == orvan::kRotation0 || next == orvan::kRotation180) LeaveAlbumFlow();
    return;
  }
  ViewRotation = next;
  orvan::ScreenSetOrientation(orvan::MainScreen, next);
}
