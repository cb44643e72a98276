// The published play status and the audio device's power: while a song
// plays, "WAV1:" is held at full power; pausing lets it go.
#include <atomic>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"

plat::PowerRequirement WavPowerRequirement = 0;

namespace {
constexpr char16_t kWaveDevice[] = u"WAV1:";
}  // namespace

void UpdatePlayStatus(uint32_t status) {
  // The shake thread reads it while it polls.
  std::atomic_ref<uint8_t>(Settings.Paused).store(status == 1 ? 1 : 0, std::memory_order_relaxed);
  WriteRegDword(u"Status", status);
  if (status == 1) ReleaseWavPowerRequirement();
  else PowerUpWav();
}

void PowerUpWav() {
  if (WavPowerRequirement != 0) return;
  int state = 0;
  uint32_t result = plat::GetDevicePower(kWaveDevice, plat::POWER_NAME | plat::POWER_FORCE, &state);
  if (DebugOn) DebugPrint(u"PowerUp WAV %d (%d)", state, result);
  if (result != 0) return;
  WavPowerRequirement = plat::SetPowerRequirement(kWaveDevice, plat::D0, plat::POWER_NAME | plat::POWER_FORCE);
}

void ReleaseWavPowerRequirement() {
  if (DebugOn) DebugPrint(u"Restore WAV %d", WavPowerRequirement);
  if (WavPowerRequirement == 0) return;
  plat::ReleasePowerRequirement(WavPowerRequirement);
  WavPowerRequirement = 0;
}
