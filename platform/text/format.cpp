/*
 * Expands a format by copying plain text and reading each conversion as flags, width, precision,
 * length letters and a conversion letter. FormatArgs takes the arguments in order and turns each
 * into a body and a separate sign. Digits writes the integers, and Pad fills up to the precision
 * first and to the width last. A conversion that has no argument, or one of the wrong kind, puts
 * "%!" in the output and formatting goes on.
 */
#include "platform/text/format.h"

#include <cstdio>

namespace plat {
namespace {

// Adds nothing when the text already has the width, so a width never cuts a body.
void Pad(U16& out, size_t have, int width, char16_t fill) {
  for (int i = int(have); i < width; ++i) out += fill;
}

// The remainders come out lowest digit first and are copied back in reverse. The do loop runs once
// even for 0, which gives "0"; a 64-bit value needs at most 20 decimal digits, so the buffer is
// large enough.
U16 Digits(unsigned long long v, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char16_t buffer[32];
  int n = 0;
  do {
    buffer[n++] = char16_t(digits[v % base]);
    v /= base;
  } while (v);
  U16 out;
  while (n) out += buffer[--n];
  return out;
}

}  // namespace

U16 FormatArgs(U16View format, const FormatArg* args, size_t count) {
  U16 out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char16_t ch = format[i];
    if (ch != u'%') {
      out += ch;
      continue;
    }
    // A lone '%' at the end of the format prints nothing.
    if (++i >= format.size()) break;
    if (format[i] == u'%') {
      out += u'%';
      continue;
    }
    bool zero = false, left = false;
    for (; i < format.size() && (format[i] == u'0' || format[i] == u'-'); ++i)
      (format[i] == u'0' ? zero : left) = true;
    int width = 0, precision = -1;
    for (; i < format.size() && format[i] >= u'0' && format[i] <= u'9'; ++i)
      width = width * 10 + (format[i] - u'0');
    if (i < format.size() && format[i] == u'.') {
      // A point without digits means precision 0, while -1 stands for no precision at all.
      precision = 0;
      for (++i; i < format.size() && format[i] >= u'0' && format[i] <= u'9'; ++i)
        precision = precision * 10 + (format[i] - u'0');
    }
    // Length modifiers carry no meaning here: every argument knows its width.
    while (i < format.size() && (format[i] == u'l' || format[i] == u'h' || format[i] == u'z')) ++i;
    if (i >= format.size()) break;
    char16_t conv = format[i];
    if (next >= count) {
      out += u"%!";
      continue;
    }
    const FormatArg& arg = args[next++];
    U16 body;
    bool negative = false;
    bool numeric = true;
    switch (conv) {
      case u'd':
      case u'i':
      case u'u':
      case u'x':
      case u'X': {
        unsigned long long magnitude;
        if (arg.kind == FormatArg::Kind::Signed) {
          if (conv == u'd' || conv == u'i') {
            negative = arg.i < 0;
            // Subtracting from an unsigned 0 also works for the smallest long long, whose positive
            // value does not fit a long long.
            magnitude = negative ? 0ULL - (unsigned long long)arg.i : (unsigned long long)arg.i;
          } else {
            // Unsigned and hex conversions see the 32-bit pattern of an int.
            magnitude = (arg.i >= INT32_MIN && arg.i <= INT32_MAX) ? (unsigned long long)uint32_t(arg.i)
                                                                   : (unsigned long long)arg.i;
          }
        } else if (arg.kind == FormatArg::Kind::Unsigned) {
          magnitude = arg.u;
        } else if (arg.kind == FormatArg::Kind::Char) {
          magnitude = arg.c;
        } else {
          // This continues the outer loop, not the switch; the argument is already used up, so the
          // next conversion takes the one after it.
          out += u"%!";
          continue;
        }
        body = Digits(magnitude, (conv == u'x' || conv == u'X') ? 16 : 10, conv == u'X');
        // The precision is a minimum count of digits: 42 with %.5u becomes 00042. The sign is not
        // counted.
        if (precision >= 0) {
          U16 lead;
          Pad(lead, body.size(), precision, u'0');
          body = lead + body;
        }
        break;
      }
      case u'f': {
        double v;
        if (arg.kind == FormatArg::Kind::Real) v = arg.d;
        else if (arg.kind == FormatArg::Kind::Signed) v = double(arg.i);
        else if (arg.kind == FormatArg::Kind::Unsigned) v = double(arg.u);
        else {
          out += u"%!";
          continue;
        }
        char buffer[64];
        // The number is printed without its sign, which is added during padding so that zeros can
        // go between sign and digits. Without a precision 6 decimals are written, and more than 20
        // are cut to 20.
        std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 6 : (precision > 20 ? 20 : precision),
                      v < 0 ? -v : v);
        negative = v < 0;
        body = FromAscii(buffer);
        break;
      }
      case u's':
        if (arg.kind != FormatArg::Kind::Text) {
          out += u"%!";
          continue;
        }
        // For text the precision is a maximum, counted in UTF-16 units.
        body = U16(precision >= 0 && size_t(precision) < arg.s.size() ? arg.s.substr(0, precision) : arg.s);
        numeric = false;
        break;
      case u'c':
        if (arg.kind == FormatArg::Kind::Char) body = U16(1, arg.c);
        else if (arg.kind == FormatArg::Kind::Signed || arg.kind == FormatArg::Kind::Unsigned)
          body = U16(1, char16_t(arg.kind == FormatArg::Kind::Signed ? arg.i : (long long)arg.u));
        else {
          out += u"%!";
          continue;
        }
        numeric = false;
        break;
      default:
        out += u"%!";
        continue;
    }
    size_t length = body.size() + (negative ? 1 : 0);
    // '-' wins over '0' when both flags are given. With %05d and -42 the length is 3, so the zero
    // branch writes '-', two zeros and then 42, giving -0042; with %5d the two spaces come before
    // the sign.
    if (left) {
      if (negative) out += u'-';
      out += body;
      Pad(out, length, width, u' ');
    } else if (zero && numeric) {
      if (negative) out += u'-';
      Pad(out, length, width, u'0');
      out += body;
    } else {
      Pad(out, length, width, u' ');
      if (negative) out += u'-';
      out += body;
    }
  }
  return out;
}

}  // namespace plat
