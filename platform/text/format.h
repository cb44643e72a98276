// printf-style formatting over char16_t for the program's own texts.
//
// The format is always a literal of the program; outside text (paths, tags,
// device names, registry strings) is only ever passed as an argument. Every
// argument carries its type, so a conversion that does not match its
// argument prints "%!" instead of reading the wrong thing.
//
// Conversions: %d %i %u %x %X %c %s %f %% with the flags '0' and '-', a width
// and a precision (%02d, %0X, %.5u, %.2f). %s takes UTF-16 text.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/text/ustring.h"

namespace plat {

struct FormatArg {
  enum class Kind { Signed, Unsigned, Real, Text, Char } kind;
  long long i = 0;
  unsigned long long u = 0;
  double d = 0;
  U16View s;
  char16_t c = 0;

  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t> &&
             std::is_signed_v<T>)
  FormatArg(T v) : kind(Kind::Signed), i(v) {}
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t> &&
             std::is_unsigned_v<T>)
  FormatArg(T v) : kind(Kind::Unsigned), u(v) {}
  FormatArg(bool v) : kind(Kind::Signed), i(v ? 1 : 0) {}
  FormatArg(double v) : kind(Kind::Real), d(v) {}
  FormatArg(char16_t v) : kind(Kind::Char), c(v) {}
  FormatArg(U16View v) : kind(Kind::Text), s(v) {}
  FormatArg(const U16& v) : kind(Kind::Text), s(v) {}
  FormatArg(const char16_t* v) : kind(Kind::Text), s(v ? U16View(v) : U16View()) {}
};

U16 FormatArgs(U16View format, const FormatArg* args, size_t count);

template <typename... Args>
U16 Format(U16View format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(format, nullptr, 0);
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(format, list, sizeof...(Args));
  }
}

}  // namespace plat
