// The system's time formatting: a local time written by a time picture.
//
// A picture is read letter by letter, never as a printf or strftime format,
// so a picture from outside (a registry value) can only choose among these
// elements:
//   h  hh   hour 1-12, without or with a leading zero
//   H  HH   hour 0-23, without or with a leading zero
//   m  mm   minute
//   s  ss   second
//   t  tt   the time marker: "A" or "P", "AM" or "PM"
//   'text'  copied as it stands; '' is one quote, inside quotes or out
// A run of more than two equal element letters counts as two. Every other
// character is copied. An unclosed quote runs to the end of the picture.
#pragma once

#include "platform/system/clock.h"
#include "platform/text/ustring.h"

namespace plat {

// The picture used when the user has chosen none: 24-hour time without
// seconds and without a time marker ("9:05", "14:30").
inline constexpr char16_t kDefaultTimePicture[] = u"H:mm";

U16 FormatTimePicture(const LocalTime& time, U16View picture);

// Outside-text entry for the fuzzer: the bytes as UTF-16LE units form the
// picture.
int FuzzTimePicture(const uint8_t* data, size_t size);

}  // namespace plat
