/*
 * Turns album, artist and title texts into the bytes of the two cache files and back, entirely in
 * memory. Both encoders send each text through one field writer that cuts it first, so a length
 * always fits its byte; both decoders share one field reader that moves the offset only past a
 * whole field. Decoding accepts longer texts than encoding writes by default, so a text read and
 * written again may come back shorter. The two fuzz entry points run that round trip and trap when
 * a rule breaks.
 */
#include "orvan/core/caches/folder_cache_format.h"

#include <algorithm>

using plat::U16;
using plat::U16View;

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// One length byte and its text with the zero character.
void AppendField(std::vector<uint8_t>& out, U16View text) {
  U16 stored = CacheText(text);
  // The count covers the zero character: an empty text stores 2, "abc" stores 8, and the longest
  // cut text 254, so the cast loses nothing.
  out.push_back(uint8_t(2 * (stored.size() + 1)));
  for (char16_t c : stored) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

// Reads one length byte and its bytes at *at. False when they are not all
// there; *at is then unchanged.
bool ReadField(const uint8_t* bytes, size_t size, size_t* at, size_t maxUnits, U16* text) {
  if (*at >= size) return false;
  size_t length = bytes[*at];
  // *at is below size here, so the subtraction cannot wrap. With size 10 and *at 4, a length up to
  // 5 passes.
  if (size - *at - 1 < length) return false;
  const uint8_t* p = bytes + *at + 1;
  text->clear();
  // Stopping early, at a zero unit or at maxUnits, shortens only the text; the offset still moves
  // by the full length, so the next field is found.
  for (size_t k = 0; k + 1 < length && text->size() < maxUnits; k += 2) {
    char16_t c = char16_t(p[k] | (p[k + 1] << 8));
    if (c == 0) break;
    text->push_back(c);
  }
  *at += 1 + length;
  return true;
}

void AppendUint32BigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

}  // namespace

U16 CacheText(U16View text) {
  size_t end = std::min(text.find(u'\0'), text.size());
  if (end > kMaxCacheTextUnits) {
    // If index 125 holds the first half of a pair, the second half falls past the cut, so 125
    // units are kept instead of 126.
    end = kMaxCacheTextUnits;
    if (IsHighSurrogate(text[end - 1])) --end;
  }
  return U16(text.substr(0, end));
}

std::vector<uint8_t> EncodeTagCache(U16View album, U16View artist) {
  std::vector<uint8_t> out;
  out.reserve(kMaxTagCacheBytes);
  AppendField(out, album);
  AppendField(out, artist);
  return out;
}

bool DecodeTagCache(const uint8_t* bytes, size_t size, U16* album, U16* artist, size_t maxUnits) {
  size_t at = 0;
  U16 a, b;
  // Both fields go into locals first, so a damaged second field leaves the caller's album and
  // artist as they were.
  if (!ReadField(bytes, size, &at, maxUnits, &a) || !ReadField(bytes, size, &at, maxUnits, &b)) return false;
  *album = std::move(a);
  *artist = std::move(b);
  return true;
}

std::vector<uint8_t> EncodeTitleCache(const std::vector<TitleRow>& rows) {
  // The cap of 255 lets both the count and the last row number fit one byte. The rows' own number
  // fields are not used.
  size_t count = std::min(rows.size(), kMaxTitleRows);
  std::vector<uint8_t> out;
  out.push_back(uint8_t(count));
  for (size_t i = 0; i < count; ++i) {
    out.push_back(uint8_t(i + 1));
    AppendField(out, rows[i].title);
    AppendUint32BigEndian(out, rows[i].seconds);
  }
  return out;
}

TitleCacheStats DecodeTitleCache(const uint8_t* bytes, size_t size, std::vector<TitleRow>* rows, size_t maxUnits) {
  TitleCacheStats stats;
  // Without even the count byte the input is truncated, while a single zero byte is a whole file
  // with no rows.
  if (size == 0) {
    stats.truncated = true;
    return stats;
  }
  stats.declared = bytes[0];
  size_t at = 1;
  for (size_t i = 0; i < stats.declared; ++i) {
    TitleRow row;
    size_t rowStart = at;
    if (at >= size) {
      stats.truncated = true;
      break;
    }
    row.number = bytes[at++];
    // The remainder is taken only after the title was read, when at is no larger than size. A row
    // with a whole title but three bytes of seconds is dropped; the rows before it stay.
    if (!ReadField(bytes, size, &at, maxUnits, &row.title) || size - at < 4) {
      at = rowStart;
      stats.truncated = true;
      break;
    }
    // Each byte is widened before its shift, because a top byte of 0x80 or more would otherwise
    // reach the sign bit of an int.
    row.seconds = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                  uint32_t(bytes[at + 3]);
    at += 4;
    rows->push_back(std::move(row));
  }
  return stats;
}

int FuzzTagCache(const uint8_t* data, size_t size) {
  U16 album, artist;
  if (!DecodeTagCache(data, size, &album, &artist)) return 0;
  if (album.size() > 254 || artist.size() > 254) __builtin_trap();
  // What was read writes back and reads again as its stored form.
  std::vector<uint8_t> again = EncodeTagCache(album, artist);
  U16 album2, artist2;
  if (again.size() > kMaxTagCacheBytes || !DecodeTagCache(again.data(), again.size(), &album2, &artist2) ||
      album2 != CacheText(album) || artist2 != CacheText(artist))
    __builtin_trap();
  return 0;
}

int FuzzTitleCache(const uint8_t* data, size_t size) {
  std::vector<TitleRow> rows;
  TitleCacheStats stats = DecodeTitleCache(data, size, &rows);
  if (rows.size() > stats.declared || (!stats.truncated && rows.size() != stats.declared)) __builtin_trap();
  std::vector<uint8_t> again = EncodeTitleCache(rows);
  std::vector<TitleRow> reread;
  TitleCacheStats restats = DecodeTitleCache(again.data(), again.size(), &reread);
  if (again.size() > kMaxTitleCacheBytes || restats.truncated || reread.size() != rows.size()) __builtin_trap();
  for (size_t i = 0; i < rows.size(); ++i)
    if (reread[i].number != i + 1 || reread[i].title != CacheText(rows[i].title) ||
        reread[i].seconds != rows[i].seconds)
      __builtin_trap();
  return 0;
}
