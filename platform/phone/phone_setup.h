// Which of the phone's own services this run has, and how they behave: the
// telephony, the power manager's notifications, the HTC G-sensor service,
// the HTC sensor library and the beep. The launcher fills it from --with and
// --without; tests fill it directly. ResetPhoneServices then starts the
// stand-ins as it says. (The display's power switch is in display_setup.h.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct PhoneSetup {
  bool telephony = true;
  bool powerNotifications = true;
  bool gsensorService = false;
  bool sensorLibrary = false;
  bool beep = true;

  // Telephony: the number of line devices; how many times initialisation
  // first answers "re-init" (-1: always); lines whose version cannot be
  // negotiated or that refuse to open; the bytes a call's information needs
  // (0: more at every fetch, a driver that never settles).
  uint32_t lines = 2;
  int reinitAnswers = 0;
  std::vector<uint32_t> unnegotiableLines;
  std::vector<uint32_t> unopenableLines;
  uint32_t callInfoBytes = 1024;

  // Sensor library: the data entry point is missing (an incomplete library).
  bool sensorDataEntryMissing = false;
};

PhoneSetup& GetPhoneSetup();

// Ends what the stand-ins hold (telephony, notification queues, sensors,
// the G-sensor service's events, beeps heard) and starts them again from
// GetPhoneSetup(). The registry must be mounted: the G-sensor service keeps
// its value there.
void ResetPhoneServices();

// Turns a --with or --without list ("gsensor,sensors") into the setup;
// "" or the first unknown name. Names: telephony, power, display-power,
// gsensor, sensors, beep.
std::string SetPhoneServices(const std::string& list, bool present);

// Registers the script commands call, power, gsensor, tilt and light.
void RegisterPhoneScriptCommands();

}  // namespace plat
