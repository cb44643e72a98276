// Shaking the phone to skip a song: the HTC sensor library's tilt and light
// sensors, the test for a shake, and the shake thread that polls them every
// 100 ms while a song plays with the display on. The thread acts on the UI
// thread only through posted messages. LoadHtcSensorSdk, ReadTiltSensor,
// CloseHtcSensors, GShakeThreadProc and the thread's handles are declared
// with the other start-up steps.
#pragma once

#include <cstdint>

#include "platform/system/thread.h"

// Auto-reset; made before the shake thread starts, so the start signal of
// ShakeStartTimer waits in it until the thread takes it.
extern plat::Event ShakeStartEvent;

// The sum of five light readings must pass this for a shake to count.
inline constexpr int kShakeMinLuminance = 5;
// Triples of hits closer than this to the last one are the same shake.
inline constexpr uint32_t kShakeRepeatMs = 1500;

// The light sensor's luminance.
uint8_t ReadLightSensor();
// 1 when the phone was shaken (confirmed by light), else 0.
int DetectShake();
// The hit counter and the tick of its last triple back to their start.
void ResetShakeState();
// Lets the shake thread start polling (ShakeStartTimer).
void SignalShakeStart();
// What a shake with action 3 asks of the UI thread before the next song:
// shuffle on and saved, the play history cleared when it was off.
void ShakeShuffleOn();
