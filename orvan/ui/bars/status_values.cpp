// The status bar's values: battery, signal, data connection and the system
// status icons read from the registry (a key or value that cannot be read
// counts as 0).
#include "orvan/core/phone/power_events.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/registry/registry.h"

uint8_t StatusBarAlpha = 0;
uint8_t BatteryBarAlpha = 29;
uint8_t CellularDataType = 0;

namespace {

// A DWORD of a system-state key; 0 when the key or the value is missing.
uint32_t ReadStateDword(plat::RegKey root, plat::U16View path, plat::U16View name) {
  plat::RegKey key;
  if (plat::RegOpenKey(root, path, &key) != plat::kRegOk) return 0;
  uint32_t value = 0;
  // A failed read counts as 0, and the key is still closed below.
  if (plat::RegGetDword(key, name, &value) != plat::kRegOk) value = 0;
  plat::RegCloseKey(key);
  return value;
}

// Tells a missing key from a value of 0, which ReadStateDword cannot.
bool KeyExists(plat::RegKey root, plat::U16View path) {
  plat::RegKey key;
  if (plat::RegOpenKey(root, path, &key) != plat::kRegOk) return false;
  plat::RegCloseKey(key);
  return true;
}

constexpr char16_t kHardwareKey[] = u"System\\State\\Hardware";
constexpr char16_t kWidcommPowerKey[] = u"SOFTWARE\\WIDCOMM\\BTConfig\\Platform\\PowerMode";

}  // namespace

void SetBatteryStatus(uint8_t level, uint8_t acLine) {
  if (DebugOn) DebugPrint(u"Battery:%d %d", int(level), int(acLine));
  BatteryLevel = level;
  ACStatus = acLine;
  // Level 20 is already red and 21 still grey; an unreported level of 255 also comes out grey.
  // External power overrides either colour with green below.
  uint16_t colour = level > 20 ? orvan::MakeColor(orvan::MainScreen, 230, 230, 230)
                               : orvan::MakeColor(orvan::MainScreen, 230, 0, 0);
  if (acLine == 1) {
    colour = orvan::MakeColor(orvan::MainScreen, 0, 230, 20);
    BatteryBarAlpha = 32;
    // State 2 marks a full battery on external power. DrawStatusBar pulses the fill only in state
    // 1, so here it stays at 32.
    if (level == 100) ACStatus = 2;
  } else {
    BatteryBarAlpha = 29;
  }
  orvan::BrushSetColor(BatteryBrush, colour);
}

void SetPhoneSignal(uint8_t raw) {
  PhoneSignalLevel = SignalBars(raw);
  if (DebugOn) DebugPrint(u"Phone Signal: %d(%d)", int(PhoneSignalLevel), int(raw));
}

void SetCellularDataType(uint8_t type) {
  // Only the seven frames of the connection icons are types; any other
  // reported number shows none.
  CellularDataType = type <= 7 ? type : 0;
}

void ReadSoundProfile() {
  const uint32_t mode = ReadStateDword(plat::HKCU, u"ControlPanel\\Notifications\\ShellOverrides", u"Mode");
  // Mode 0 gives icon 2, mode 1 icon 3, anything else icon 1. An unreadable mode reads as 0 and so
  // shows icon 2.
  StatusIcons[0] = mode == 0 ? 2 : mode == 1 ? 3 : 1;
}

void ReadSystemStatusIcons() {
  ReadSoundProfile();
  // Kept in a variable because the headset icon below tests other bits of the same value.
  const uint32_t bluetooth = ReadStateDword(plat::HKLM, kHardwareKey, u"Bluetooth");
  StatusIcons[1] = (bluetooth & 0x01) ? 4 : 0;
  StatusIcons[2] = (ReadStateDword(plat::HKLM, kHardwareKey, u"Wifi") & 0x02) ? 5 : 0;
  // If this key exists it alone decides the headset icon, even when its mask is 0; the general
  // hardware values are the fallback.
  if (KeyExists(plat::HKLM, kWidcommPowerKey)) {
    // Either bit 0 or bit 3 of the mask is enough: 1, 8 and 9 all give icon 6.
    StatusIcons[3] = (ReadStateDword(plat::HKLM, kWidcommPowerKey, u"ActiveProfileMask") & 9) ? 6 : 0;
  } else if (bluetooth & (0x10 | 0x04)) {
    // When both bits are set, 0x04 wins and gives icon 9.
    StatusIcons[3] = (bluetooth & 0x04) ? 9 : 8;
  } else {
    StatusIcons[3] = ReadStateDword(plat::HKLM, kHardwareKey, u"Headset") ? 6 : 0;
  }
  StatusIcons[4] = ReadStateDword(plat::HKLM, u"System\\State\\Connections", u"Count") ? 7 : 0;
  const uint32_t cellular = ReadStateDword(plat::HKLM, u"System\\State\\Phone", u"Cellular System Connected");
  uint8_t type = 0;
  // The highest set bit among the low seven names the type: 0x05 has bits 1 and 3 set, counted
  // from 1, and gives type 3. With none of them set the type stays 0, and higher bits are ignored.
  for (uint8_t bit = 7; bit >= 1; bit--) {
    if (cellular & (1u << (bit - 1))) {
      type = bit;
      break;
    }
  }
  CellularDataType = type;
}
