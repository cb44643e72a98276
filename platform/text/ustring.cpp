/*
 * Converts text between UTF-16, UTF-8, ASCII and Windows-1252, compares it without regard to ASCII
 * case, and parses decimal numbers. The UTF conversions go through a full code point and replace
 * bad input with U+FFFD instead of failing. The suffix and prefix tests cut a piece of equal
 * length and hand it to CompareNoCase.
 */
#include "platform/text/ustring.h"

namespace plat {

std::string ToUtf8(U16View text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // extra step of i skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

U16 FromUtf8(std::string_view text) {
  U16 out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint8_t b = uint8_t(text[i]);
    uint32_t c = 0;
    size_t extra = 0;
    // The smallest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to
    // 0, which is below 0x80, and is refused.
    uint32_t min = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, extra = 3, min = 0x10000;
    } else {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // All continuation bytes must lie inside the text before any is read.
    bool ok = i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      uint8_t n = uint8_t(text[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (n & 0x3F);
    }
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += u'\uFFFD';
      // Only the lead byte is skipped, so the bytes after it are read afresh: E2 82 41 gives two
      // U+FFFD and then "A".
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      // The 20 bits left after the subtraction are split into two halves of 10, one for each
      // surrogate.
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
    i += extra + 1;
  }
  return out;
}

U16 FromAscii(std::string_view text) {
  U16 out;
  out.reserve(text.size());
  // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended where char is
  // signed.
  for (char c : text) out += char16_t(uint8_t(c));
  return out;
}

int CompareNoCase(U16View a, U16View b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EndsWithNoCase(U16View text, U16View suffix) {
  // The length test comes first because the subtraction would wrap for a suffix longer than the
  // text.
  return text.size() >= suffix.size() && CompareNoCase(text.substr(text.size() - suffix.size()), suffix) == 0;
}

bool StartsWithNoCase(U16View text, U16View prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

char16_t Cp1252ToUnicode(uint8_t byte) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
  };
  // Only 80 to 9F differ from Unicode; other bytes keep their value.
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return char16_t(byte);
}

U16 FromCp1252(const uint8_t* bytes, size_t count) {
  U16 out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out += Cp1252ToUnicode(bytes[i]);
  return out;
}

// Takes one optional sign and then digits only: "+12" gives 12, while " 12", a bare "-" and an
// empty text are refused. *out is written only when the result is true.
bool ParseInt(U16View text, long long* out) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == u'-' || text[0] == u'+') {
    negative = text[0] == u'-';
    i = 1;
  }
  if (i == text.size()) return false;
  unsigned long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + (text[i] - u'0');
    if (value > (1ULL << 62)) return false;
  }
  *out = negative ? -(long long)value : (long long)value;
  return true;
}

}  // namespace plat
