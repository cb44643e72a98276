/*
 * Watches the tilt sensor for a shake and turns it into a player command. The thread waits for
 * ShakeStartEvent, then polls DetectShake about every 100 ms until ShakeStop is set, and after
 * that waits again or leaves on ShakeQuitEvent. LoadHtcSensorSdk has to succeed first, or the
 * sensors read as zero and show no movement. The thread itself changes neither the queue nor the
 * settings; it posts messages to the main window.
 */
#include "orvan/core/phone/shake.h"

#include <atomic>
#include <cstdlib>

#include "orvan/core/phone/power_events.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "platform/phone/htc_sensors.h"
#include "platform/system/clock.h"
#include "platform/system/system.h"

plat::Event ShakeQuitEvent = nullptr;
plat::Event ShakeStartEvent = nullptr;
plat::Thread ShakeThread = nullptr;
std::atomic<uint8_t> ShakeStop{0};
int ShakePrevAngleX = 0, ShakePrevAngleY = 0;

namespace {

constexpr uint32_t kShakePollMs = 100;
constexpr uint32_t kBeepOk = 1;

plat::Library SensorLibrary = nullptr;
plat::HtcSensorOpenProc SensorOpen = nullptr;
plat::HtcSensorCloseProc SensorClose = nullptr;
plat::HtcSensorGetDataOutputProc TiltData = nullptr;
plat::HtcSensorGetDataOutputProc LightData = nullptr;
uint32_t TiltSensor = 0, LightSensor = 0;

// The shake thread's own.
int ShakeHits = 0;
uint32_t ShakeTripleTick = 0;

template <typename Proc>
Proc Entry(plat::U16View name) {
  return reinterpret_cast<Proc>(plat::GetProcAddress(SensorLibrary, name));
}

// 0..359 degrees as -179..180.
int64_t Normalised(int64_t angle) { return angle > 180 ? angle - 360 : angle; }

void PostToMain(uint32_t message, plat::WParam wParam) { plat::PostMessage(MainWindow, message, wParam, 0); }

void Act(uint8_t action) {
  switch (action) {
    case 1:
      PostToMain(plat::WM_COMMAND, kCmdNext);
      break;
    case 2:
      PostToMain(plat::WM_COMMAND, kCmdRandom);
      break;
    case 3:
      // The queue and the settings belong to the UI thread: it switches
      // shuffle on before it takes the next song.
      PostToMain(plat::WM_APP + kAppShakeShuffle, 0);
      PostToMain(plat::WM_COMMAND, kCmdNext);
      break;
    // Another action value posts nothing, though the beep has sounded by then.
    default:
      break;
  }
}

bool Paused() { return std::atomic_ref<uint8_t>(Settings.Paused).load(std::memory_order_relaxed) != 0; }

}  // namespace

int LoadHtcSensorSdk() {
  SensorLibrary = plat::LoadLibrary(u"HTCSensorSDK.dll");
  if (!SensorLibrary) return 0;
  SensorOpen = Entry<plat::HtcSensorOpenProc>(u"HTCSensorOpen");
  SensorClose = Entry<plat::HtcSensorCloseProc>(u"HTCSensorClose");
  TiltData = Entry<plat::HtcSensorGetDataOutputProc>(u"HTCSensorGetDataOutput");
  // The same entry point as TiltData; the sensor handle passed in selects which record it fills.
  LightData = Entry<plat::HtcSensorGetDataOutputProc>(u"HTCSensorGetDataOutput");
  if (!SensorOpen || !SensorClose || !TiltData || !LightData) return 0;
  TiltSensor = SensorOpen(plat::kHtcSensorTilt);
  LightSensor = SensorOpen(plat::kHtcSensorLight);
  return 1;
}

void ReadTiltSensor(int* firstAngle, int* secondAngle) {
  uint32_t words[plat::kTiltRecordBytes / 4] = {};
  if (TiltData) TiltData(TiltSensor, words);
  *firstAngle = int(words[3]);
  *secondAngle = int(words[2]);
}

uint8_t ReadLightSensor() {
  uint8_t record[plat::kLightRecordBytes] = {};
  if (LightData) LightData(LightSensor, record);
  return record[4];
}

int CloseHtcSensors() {
  if (SensorClose) {
    SensorClose(TiltSensor);
    SensorClose(LightSensor);
  }
  TiltSensor = LightSensor = 0;
  return 1;
}

void ResetShakeState() {
  ShakeHits = 0;
  ShakeTripleTick = 0;
}

int DetectShake() {
  // Leaves the previous angles and the hit count untouched, so the first poll afterwards compares
  // with the angles from before the break.
  if (LcdOff || Paused()) return 0;
  int first = 0, second = 0;
  ReadTiltSensor(&first, &second);
  const int64_t a = Normalised(first), b = Normalised(second);
  // The previous angles may still be as read at start (0..359).
  const int64_t dA = std::llabs(Normalised(ShakePrevAngleX) - a);
  const int64_t dB = std::llabs(Normalised(ShakePrevAngleY) - b);
  const int64_t t = Settings.ShakeThreshold, half = t >> 1;
  // With a threshold of 60, half is 30: changes of 65 and 16 hit, as do 35 and 35, but 65 and 10
  // do not, because movement on one axis alone is not enough.
  const bool hit = (dA > t && dB > 15) || (dA > 40 && dB > t) || (dA > half && dB > half);
  bool shake = false;
  if (!hit) {
    ShakeHits = 0;
  } else {
    // Three hits on consecutive polls make a shake, or two if one of them swings over 200 on both
    // axes; a poll without a hit starts the count again.
    ShakeHits += (dA > 200 && dB > 200) ? 2 : 1;
    if (ShakeHits >= 3) {
      const uint32_t now = plat::GetTickCount();
      shake = now - ShakeTripleTick > kShakeRepeatMs;
      ShakeHits = 0;
      // Stamped even when the shake was rejected as a repeat, so steady shaking keeps pushing back
      // the next accepted one.
      ShakeTripleTick = now;
    }
  }
  ShakePrevAngleX = int(a);
  ShakePrevAngleY = int(b);
  if (!shake) return 0;
  // No shake in the dark (in a pocket).
  int luminance = 0;
  // Five readings with four pauses take about 400 ms, during which the tilt is not polled; the sum
  // is at most 5 * 255 = 1275.
  for (int i = 0; i < 5; i++) {
    if (i > 0) plat::Sleep(kShakePollMs);
    luminance += ReadLightSensor();
  }
  if (DebugOn) DebugPrint(u"Luminance = %d", luminance);
  return luminance > kShakeMinLuminance ? 1 : 0;
}

uint32_t GShakeThreadProc() {
  if (!ShakeStartEvent) return 0;
  if (DebugOn) DebugPrint(u"Start GShake Polling 1");
  const plat::Event events[2] = {ShakeStartEvent, ShakeQuitEvent};
  for (;;) {
    const int woken = plat::WaitForAnyEvent(events, 2, plat::kInfinite);
    if (woken == 1) {
      if (DebugOn) DebugPrint(u"Start GShake Polling 3");
      break;
    }
    if (woken != 0) {
      if (DebugOn) DebugPrint(u"Start GShake Polling 4");
      break;
    }
    if (DebugOn) DebugPrint(u"Start GShake Polling 2");
    // ShakeQuitEvent is not looked at in here: to end a polling thread, set ShakeStop as well as
    // the event. ShakeStop must be 0 again before the next start, or this loop is passed straight
    // over.
    while (ShakeStop == 0) {
      if (DetectShake()) {
        plat::MessageBeep(kBeepOk);
        Act(ShakeAction);
      }
      plat::Sleep(kShakePollMs);
    }
  }
  // The start event is closed by shutdown, once the thread has ended.
  if (DebugOn) DebugPrint(u"Start GShake Polling 5");
  if (DebugOn) DebugPrint(u"Start GShake Polling 6");
  return 0;
}

void SignalShakeStart() { plat::SetEvent(ShakeStartEvent); }

void ShakeShuffleOn() {
  // Only the change from off to on resets the identities; a further shake with shuffle already on
  // keeps them.
  if (PlayShuffle == 0) ResetPlayIdentity();
  PlayShuffle = 1;
  WriteRegByte(u"PlayShuffle", 1);
}
