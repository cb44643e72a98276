/*
 * Walks a time picture from left to right and appends to the output as it goes. Quotes are handled
 * first, then characters that are no element are copied, and a run of one element letter becomes
 * one number or time marker. FuzzTimePicture feeds raw bytes through the same path and traps if
 * the output grows past its bound.
 */
#include "platform/text/time_picture.h"

namespace plat {
namespace {

// Negative values become 0 and only the last two digits are kept, so at most two characters are
// written.
void AppendNumber(U16& out, int value, bool twoDigits) {
  if (value < 0) value = 0;
  value %= 100;
  if (twoDigits || value >= 10) out.push_back(char16_t(u'0' + value / 10));
  out.push_back(char16_t(u'0' + value % 10));
}

bool IsElement(char16_t c) { return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u't'; }

}  // namespace

U16 FormatTimePicture(const LocalTime& time, U16View picture) {
  U16 out;
  size_t i = 0;
  const size_t n = picture.size();
  while (i < n) {
    const char16_t c = picture[i];
    // This test must come before the one for an opening quote, or '' would start quoted text
    // instead of giving one quote.
    if (c == u'\'' && i + 1 < n && picture[i + 1] == u'\'') {
      out.push_back(u'\'');
      i += 2;
      continue;
    }
    if (c == u'\'') {
      ++i;
      // Quoted text up to the closing quote; '' stands for one quote.
      while (i < n) {
        if (picture[i] == u'\'') {
          if (i + 1 < n && picture[i + 1] == u'\'') {
            out.push_back(u'\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out.push_back(picture[i++]);
      }
      continue;
    }
    if (!IsElement(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < n && picture[i + run] == c) ++run;
    i += run;
    const bool two = run >= 2;
    // An hour outside 0 to 23 counts as midnight, for the marker as well.
    const int hour = time.hour < 0 || time.hour > 23 ? 0 : time.hour;
    switch (c) {
      // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
      case u'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, two); break;
      case u'H': AppendNumber(out, hour, two); break;
      case u'm': AppendNumber(out, time.minute, two); break;
      case u's': AppendNumber(out, time.second, two); break;
      case u't':
        out.push_back(hour < 12 ? u'A' : u'P');
        if (two) out.push_back(u'M');
        break;
      default: break;
    }
  }
  return out;
}

int FuzzTimePicture(const uint8_t* data, size_t size) {
  U16 picture;
  // Low byte first; an odd last byte is ignored.
  for (size_t i = 0; i + 1 < size; i += 2) picture.push_back(char16_t(data[i] | (data[i + 1] << 8)));
  const LocalTime times[] = {{2026, 12, 26, 0, 0, 0, 6}, {2026, 12, 26, 23, 59, 59, 6}, {2026, 1, 1, 12, 5, 7, 4}};
  for (const LocalTime& t : times) {
    const U16 text = FormatTimePicture(t, picture);
    // Each picture unit yields at most two units.
    if (text.size() > 2 * picture.size()) __builtin_trap();
  }
  return 0;
}

}  // namespace plat
