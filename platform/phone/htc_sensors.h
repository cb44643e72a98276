// Libraries loaded at run time by name, and the one the stand-in knows: the
// HTC sensor library "HTCSensorSDK.dll" (PhoneSetup's sensorLibrary) with
// its entry points "HTCSensorOpen", "HTCSensorClose" and
// "HTCSensorGetDataOutput", a tilt sensor and a light sensor.
//
// The stand-in's tilt sensor gives the readings of SetTilt (the script's
// `tilt A B`) one a read, in order, then keeps giving the last, so a
// poller sees every movement however late it reads; the light sensor gives
// what SetLuminance (`light N`) last set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text/ustring.h"

namespace plat {

struct LibraryRecord;
using Library = LibraryRecord*;
// Null when there is no such library.
Library LoadLibrary(U16View name);
// Null when the library has no such entry point.
void* GetProcAddress(Library library, U16View name);

// The sensor library's entry points.
inline constexpr uint32_t kHtcSensorTilt = 1, kHtcSensorLight = 2;
// A sensor handle, 0 when it cannot be opened.
using HtcSensorOpenProc = uint32_t (*)(uint32_t sensor);
using HtcSensorCloseProc = uint32_t (*)(uint32_t handle);
// Fills the sensor's record (the tilt record's 32-bit words 3 and 2 are two
// tilt angles in degrees, 0..359; the light record's byte 4 the
// luminance); 1, or 0 for a handle that is not open.
using HtcSensorGetDataOutputProc = uint32_t (*)(uint32_t handle, void* record);
inline constexpr size_t kTiltRecordBytes = 16;
inline constexpr size_t kLightRecordBytes = 8;

// Stand-in controls.
void SetTilt(uint32_t firstAngle, uint32_t secondAngle);
void SetLuminance(uint8_t luminance);
// Closes every sensor and sets level, bright, upright readings.
void ResetSensors();

}  // namespace plat
