#include "platform/phone/gsensor_service.h"

#include "platform/phone/phone_setup.h"
#include "platform/registry/registry.h"
#include "platform/system/thread.h"

namespace plat {
namespace {

// The service's own handles of its events; null while it is absent.
Event g_start = nullptr;
Event g_stop = nullptr;

bool IsSet(Event event) {
  // Both are manual-reset: a zero wait only looks.
  return event && WaitForEvent(event, 0) == 0;
}

}  // namespace

bool PublishGSensorValue(uint32_t value) {
  if (!g_start) return false;
  RegKey key;
  if (RegCreateKey(HKLM, kGSensorKey, &key) != kRegOk) return false;
  bool ok = RegSetDword(key, kGSensorValue, value) == kRegOk;
  RegCloseKey(key);
  return ok;
}

bool GSensorServiceStartRequested() { return IsSet(g_start); }
bool GSensorServiceStopRequested() { return IsSet(g_stop); }

void ResetGSensorService() {
  DestroyEvent(g_start);
  DestroyEvent(g_stop);
  g_start = g_stop = nullptr;
  RegKey key;
  if (!GetPhoneSetup().gsensorService) {
    if (RegOpenKey(HKLM, kGSensorKey, &key) == kRegOk) {
      RegDeleteValue(key, kGSensorValue);
      RegCloseKey(key);
    }
    return;
  }
  g_start = CreateNamedEvent(kGSensorStartEvent, true, false, nullptr);
  g_stop = CreateNamedEvent(kGSensorStopEvent, true, false, nullptr);
  ResetEvent(g_start);
  ResetEvent(g_stop);
  // The phone lies as it lay; a first start publishes "no position".
  if (RegCreateKey(HKLM, kGSensorKey, &key) == kRegOk) {
    uint32_t value;
    if (RegGetDword(key, kGSensorValue, &value) != kRegOk) RegSetDword(key, kGSensorValue, 0);
    RegCloseKey(key);
  }
}

}  // namespace plat
