// The HTC G-sensor service: it owns the named events
// "HTC_GSENSOR_SERVICESTART" and "HTC_GSENSOR_SERVICESTOP" (a client sets
// them to start and stop it) and publishes the phone's orientation as the
// DWORD "EventChanged" under HKLM "Software\HTC\HTCSensor\GSensor" (low four
// bits: 0 and 1 the landscape positions, 2 and 3 the portrait ones).
// Present as PhoneSetup's gsensorService says; absent, neither the events
// nor the value exist.
#pragma once

#include <cstdint>

namespace plat {

inline constexpr char16_t kGSensorKey[] = u"Software\\HTC\\HTCSensor\\GSensor";
inline constexpr char16_t kGSensorValue[] = u"EventChanged";
inline constexpr char16_t kGSensorStartEvent[] = u"HTC_GSENSOR_SERVICESTART";
inline constexpr char16_t kGSensorStopEvent[] = u"HTC_GSENSOR_SERVICESTOP";

// The service publishes a new value (the script's `gsensor N`); false when
// there is no service.
bool PublishGSensorValue(uint32_t value);
// Whether a client has set the start event, and the stop event since.
bool GSensorServiceStartRequested();
bool GSensorServiceStopRequested();

// Started or ended as PhoneSetup says (ResetPhoneServices calls it).
void ResetGSensorService();

}  // namespace plat
