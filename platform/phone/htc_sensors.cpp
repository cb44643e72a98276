/*
 * Emulates a sensor library whose entry points are found by name and called through raw pointers.
 * SetTilt and SetLuminance feed the readings, which SensorGetDataOutput packs into the record for
 * the handle's sensor. One mutex guards the handles and readings, so feeding and polling may
 * happen on different threads.
 */
#include "platform/phone/htc_sensors.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/phone/phone_setup.h"

namespace plat {

// Empty because a Library is compared by address only.
struct LibraryRecord {};

namespace {

std::mutex g_mutex;
LibraryRecord g_sensorLibrary;
std::map<uint32_t, uint32_t> g_open;  // handle -> sensor
// Starts at 1 because SensorOpen returns 0 for failure.
uint32_t g_nextHandle = 1;
uint32_t g_first = 0, g_second = 0;
std::deque<std::pair<uint32_t, uint32_t>> g_tilts;  // readings not yet taken
uint8_t g_luminance = 40;

uint32_t SensorOpen(uint32_t sensor) {
  if (sensor != kHtcSensorTilt && sensor != kHtcSensorLight) return 0;
  std::lock_guard lock(g_mutex);
  uint32_t handle = g_nextHandle++;
  g_open[handle] = sensor;
  return handle;
}

uint32_t SensorClose(uint32_t handle) {
  std::lock_guard lock(g_mutex);
  return g_open.erase(handle) ? 1 : 0;
}

uint32_t SensorGetDataOutput(uint32_t handle, void* record) {
  std::lock_guard lock(g_mutex);
  auto it = g_open.find(handle);
  if (it == g_open.end() || !record) return 0;
  if (it->second == kHtcSensorTilt) {
    // The queue is shared by all tilt handles: a reading taken through one is not queued for
    // another. An empty queue repeats the last pair.
    if (!g_tilts.empty()) {
      std::tie(g_first, g_second) = g_tilts.front();
      g_tilts.pop_front();
    }
    // SetTilt(10, 350) is read as the words 0, 0, 350, 10: the first angle is in word 3.
    uint32_t words[kTiltRecordBytes / 4] = {0, 0, g_second, g_first};
    std::memcpy(record, words, sizeof(words));
  } else {
    uint8_t bytes[kLightRecordBytes] = {};
    bytes[4] = g_luminance;
    std::memcpy(record, bytes, sizeof(bytes));
  }
  return 1;
}

}  // namespace

Library LoadLibrary(U16View name) {
  if (!GetPhoneSetup().sensorLibrary || !EqualNoCase(name, u"HTCSensorSDK.dll")) return nullptr;
  return &g_sensorLibrary;
}

void* GetProcAddress(Library library, U16View name) {
  if (library != &g_sensorLibrary) return nullptr;
  if (name == u"HTCSensorOpen") return reinterpret_cast<void*>(&SensorOpen);
  if (name == u"HTCSensorClose") return reinterpret_cast<void*>(&SensorClose);
  if (name == u"HTCSensorGetDataOutput" && !GetPhoneSetup().sensorDataEntryMissing)
    return reinterpret_cast<void*>(&SensorGetDataOutput);
  return nullptr;
}

void SetTilt(uint32_t firstAngle, uint32_t secondAngle) {
  std::lock_guard lock(g_mutex);
  g_tilts.emplace_back(firstAngle, secondAngle);
}

void SetLuminance(uint8_t luminance) {
  std::lock_guard lock(g_mutex);
  g_luminance = luminance;
}

void ResetSensors() {
  // g_nextHandle is not rewound, so a handle from before the reset cannot match a sensor opened
  // later.
  std::lock_guard lock(g_mutex);
  g_open.clear();
  g_first = g_second = 0;
  g_tilts.clear();
  g_luminance = 40;
}

}  // namespace plat
