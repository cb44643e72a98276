#include "platform/phone/phone_setup.h"

#include <sstream>

#include "platform/display/display_setup.h"
#include "platform/phone/gsensor_service.h"
#include "platform/phone/htc_sensors.h"
#include "platform/phone/telephony.h"
#include "platform/run/script.h"
#include "platform/system/power.h"
#include "platform/system/system.h"

namespace plat {

PhoneSetup& GetPhoneSetup() {
  static PhoneSetup setup;
  return setup;
}

void ResetPhoneServices() {
  ResetTelephony();
  ResetPowerManager();
  ResetSensors();
  ResetBeeps();
  ResetGSensorService();
}

// Names take effect one by one, so those before an unknown name stay applied: "gsensor,foo"
// switches gsensor and returns "foo". An empty list changes nothing and succeeds, and a trailing
// comma is accepted, but "gsensor,,beep" stops at the empty name.
std::string SetPhoneServices(const std::string& list, bool present) {
  PhoneSetup& setup = GetPhoneSetup();
  std::istringstream names(list);
  std::string name;
  while (std::getline(names, name, ',')) {
    if (name == "telephony") setup.telephony = present;
    else if (name == "power") setup.powerNotifications = present;
    else if (name == "display-power") GetDisplaySetup().powerEscape = present;
    else if (name == "gsensor") setup.gsensorService = present;
    else if (name == "sensors") setup.sensorLibrary = present;
    else if (name == "beep") setup.beep = present;
    else return name.empty() ? "an empty service name" : name;
  }
  return "";
}

namespace {

// Both bounds are inclusive. A number outside them is still left in *out, so use it only after a
// true result.
bool Number(const std::string& text, long long min, long long max, long long* out) {
  return ParseScriptNumber(text, out) && *out >= min && *out <= max;
}

std::string Call(const std::vector<std::string>& a) {
  static const struct {
    const char* name;
    uint32_t state;
  } kStates[] = {{"offering", kCallStateOffering},
                 {"dialling", kCallStateDialing},
                 {"dialing", kCallStateDialing},
                 {"connected", kCallStateConnected},
                 {"disconnected", kCallStateDisconnected}};
  long long id = 0;
  if (!Number(a[0], 1, 0xFFFFFFFFLL, &id)) return "the call's ID is a number from 1";
  // 0 stands for "no match", which works as long as no kCallState constant in the table is 0.
  uint32_t state = 0;
  for (const auto& s : kStates)
    if (a[1] == s.name) state = s.state;
  if (state == 0) return "the state is offering, dialling, connected or disconnected";
  uint32_t mode = kMediaModeInteractiveVoice;
  // The third word is optional and voice is the default: "call 5 offering" reports a voice call.
  if (a.size() > 2) {
    if (a[2] == "data") mode = kMediaModeDataModem;
    else if (a[2] != "voice") return "the kind is voice or data";
  }
  ReportCallState(CallHandle(id), state, mode);
  return "";
}

std::string Power(const std::vector<std::string>& a) {
  long long n = 0;
  if (a[0] == "ac" || a[0] == "battery") {
    if (!Number(a[1], 0, 100, &n)) return "the battery is 0 to 100 percent";
    // The first argument tells mains from battery: "power battery 15" broadcasts 0 and 15. The
    // range check above keeps the cast to uint8_t lossless.
    BroadcastPowerInfo(a[0] == "ac" ? 1 : 0, uint8_t(n));
    return "";
  }
  if (a[0] == "transition") {
    if (!Number(a[1], 0, 0xFFFFFFFFLL, &n)) return "the power state's flags are a number";
    BroadcastPowerTransition(uint32_t(n));
    return "";
  }
  return "power ac PCT, power battery PCT or power transition FLAGS";
}

}  // namespace

void RegisterPhoneScriptCommands() {
  RegisterScriptCommand("call", "call ID offering|dialling|connected|disconnected [voice|data]", Call);
  RegisterScriptCommand("power", "power ac|battery|transition PCT|FLAGS", Power);
  RegisterScriptCommand("gsensor", "gsensor N", [](const std::vector<std::string>& a) -> std::string {
    long long n = 0;
    // The full 32-bit range is accepted, not just the values that name an orientation.
    if (!Number(a[0], 0, 0xFFFFFFFFLL, &n)) return "the G-sensor's value is a number";
    if (!PublishGSensorValue(uint32_t(n))) return "there is no G-sensor service (--with gsensor)";
    return "";
  });
  RegisterScriptCommand("tilt", "tilt A B", [](const std::vector<std::string>& a) -> std::string {
    long long first = 0, second = 0;
    // The angles are checked before the library's presence, so "tilt 360 0" gets the range message
    // even in a run without sensors.
    if (!Number(a[0], 0, 359, &first) || !Number(a[1], 0, 359, &second)) return "the angles are 0 to 359 degrees";
    if (!GetPhoneSetup().sensorLibrary) return "there is no sensor library (--with sensors)";
    SetTilt(uint32_t(first), uint32_t(second));
    return "";
  });
  RegisterScriptCommand("light", "light N", [](const std::vector<std::string>& a) -> std::string {
    long long n = 0;
    if (!Number(a[0], 0, 255, &n)) return "the luminance is 0 to 255";
    if (!GetPhoneSetup().sensorLibrary) return "there is no sensor library (--with sensors)";
    SetLuminance(uint8_t(n));
    return "";
  });
}

}  // namespace plat
