/*
 * Turns ID3 text bytes into terminated UTF-16 in a buffer the caller owns. DecodeId3Text picks a
 * decoder from the encoding byte and any byte-order mark, while Id3v1FieldToWide trims its field
 * and goes straight to the Windows-1252 decoder. The decoders stop at a zero, at the end of the
 * input or one unit short of capacity, which leaves room for the terminator. The two local
 * decoders compute capacity - 1 unsigned, so capacity must be at least 1.
 */
#include "orvan/inspect/id3_text.h"

#include "platform/text/ustring.h"

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

void DecodeUtf16(const uint8_t* bytes, size_t count, bool bigEndian, char16_t* out, size_t capacity) {
  // An odd last byte is dropped: 7 bytes give 3 units.
  size_t units = count / 2;
  if (units > capacity - 1) units = capacity - 1;
  size_t n = 0;
  for (; n < units; ++n) {
    const uint8_t* p = bytes + 2 * n;
    char16_t c = bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
    if (c == 0) break;
    out[n] = c;
  }
  // A full buffer may have cut a surrogate pair, so a high half in the last place is dropped.
  if (n == capacity - 1 && n > 0 && IsHighSurrogate(out[n - 1])) --n;
  out[n] = 0;
}

void DecodeCp1252(const uint8_t* bytes, size_t count, char16_t* out, size_t capacity) {
  size_t n = 0;
  for (; n < count && n < capacity - 1 && bytes[n] != 0; ++n) out[n] = plat::Cp1252ToUnicode(bytes[n]);
  out[n] = 0;
}

}  // namespace

int DecodeId3Text(const uint8_t* data, size_t length, char16_t* out, size_t capacity) {
  if (capacity == 0) return 0;
  if (length == 0) {
    out[0] = 0;
    return 1;
  }
  uint8_t encoding = data[0];
  if (encoding == 0) {
    DecodeCp1252(data + 1, length - 1, out, capacity);
    return 1;
  }
  // Tested before encodings 2 and 3, so a mark overrides what the encoding byte says.
  if (length >= 3 && data[1] == 0xFF && data[2] == 0xFE) {
    DecodeUtf16(data + 3, length - 3, false, out, capacity);
    return 1;
  }
  if (length >= 3 && data[1] == 0xFE && data[2] == 0xFF) {
    DecodeUtf16(data + 3, length - 3, true, out, capacity);
    return 1;
  }
  if (encoding == 2) {
    DecodeUtf16(data + 1, length - 1, true, out, capacity);
    return 1;
  }
  if (encoding == 3) {
    Utf8ToWide(data + 1, length - 1, out, capacity);
    return 1;
  }
  if (encoding == 1 && length < 3) {  // too short to hold its byte-order mark
    out[0] = 0;
    return 1;
  }
  // Reached by encoding 1 without a mark, or by an unmarked value above 3.
  return 0;
}

size_t Utf8ToWide(const uint8_t* text, size_t length, char16_t* out, size_t capacity) {
  if (capacity == 0) return 0;
  size_t units = 0, sequences = 0, i = 0;
  while (i < length && text[i] != 0) {
    uint8_t lead = text[i];
    size_t count;
    uint32_t code;
    if (lead < 0x80) {
      count = 1, code = lead;
    } else if (lead < 0xC0) {
      break;  // a continuation byte with no lead
    } else if (lead < 0xE0) {
      count = 2, code = lead & 0x1F;
    } else if (lead < 0xF0) {
      count = 3, code = lead & 0x0F;
    } else if (lead < 0xF8) {
      count = 4, code = lead & 0x07;
    } else {
      break;
    }
    if (count > length - i) break;
    bool broken = false;
    for (size_t k = 1; k < count; ++k) {
      uint8_t next = text[i + k];
      if ((next & 0xC0) != 0x80) broken = true;
      code = code << 6 | (next & 0x3F);
    }
    if (broken) break;
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    size_t need = code > 0xFFFF ? 2 : 1;
    // A surrogate pair is written whole or not at all.
    if (units + need > capacity - 1) break;
    if (need == 2) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      code -= 0x10000;
      out[units++] = char16_t(0xD800 | (code >> 10));
      out[units++] = char16_t(0xDC00 | (code & 0x3FF));
    } else {
      out[units++] = char16_t(code);
    }
    i += count;
    ++sequences;
  }
  out[units] = 0;
  return sequences;
}

void Id3v1FieldToWide(const uint8_t field[30], char16_t* out, size_t capacity) {
  uint8_t bytes[31] = {};
  for (int i = 0; i < 30; ++i) bytes[i] = field[i];
  // A zero inside the field still ends the text in the decoder.
  for (int i = 29; i >= 0 && (bytes[i] == ' ' || bytes[i] == 0); --i) bytes[i] = 0;
  DecodeCp1252(bytes, 30, out, capacity);
}
