#include "platform/power.h"

#include <map>
#include <mutex>

#include "platform/system.h"

namespace plat {
namespace {

struct Requirement {
  U16 device;
  int state;
};

std::mutex g_mutex;
std::map<PowerRequirement, Requirement> g_held;
PowerRequirement g_next = 1;
bool g_queryFails = false;

}  // namespace

uint32_t GetDevicePower(U16View device, uint32_t, int* state) {
  std::lock_guard lock(g_mutex);
  if (device.empty() || !state) return ERROR_INVALID_PARAMETER;
  // The arguments are checked before the switch, so a bad call gives the same error either way.
  if (g_queryFails) return ERROR_DEVICE_NOT_AVAILABLE;
  *state = D0;
  return ERROR_SUCCESS;
}

PowerRequirement SetPowerRequirement(U16View device, int state, uint32_t) {
  std::lock_guard lock(g_mutex);
  if (device.empty() || state < D0 || state > D4) return 0;
  PowerRequirement handle = g_next++;
  // Skips 0 after a wrap, as 0 tells the caller that the requirement was refused.
  if (g_next == 0) g_next = 1;
  g_held[handle] = {U16(device), state};
  return handle;
}

uint32_t ReleasePowerRequirement(PowerRequirement handle) {
  std::lock_guard lock(g_mutex);
  return g_held.erase(handle) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

int PowerRequirementsHeld(U16View device) {
  std::lock_guard lock(g_mutex);
  int n = 0;
  for (const auto& [handle, r] : g_held)
    if (EqualNoCase(r.device, device)) ++n;
  return n;
}

void SetDevicePowerQueryFailure(bool fail) {
  std::lock_guard lock(g_mutex);
  g_queryFails = fail;
}

void ResetPowerManager() {
  std::lock_guard lock(g_mutex);
  g_held.clear();
  g_queryFails = false;
}

}  // namespace plat
