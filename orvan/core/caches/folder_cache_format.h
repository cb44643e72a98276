// The byte layout of the two per-folder text caches, read from and written
// to memory. No header, no version.
//
//   orvan1.tag:  A, album, B, artist
//   orvan2.tag:  N, then N rows { number, L, title, seconds }
//
// A, B and L are one byte: the field's length in bytes, its UTF-16LE text
// with the terminating zero character. N and the song number are one byte;
// the seconds are unsigned 32-bit big-endian (0 when the duration is not
// known). Row i belongs to the i-th music file of the folder in library
// order: the file names no songs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/ustring.h"

// A stored text is cut to this many units, so its byte count (with the zero
// character) fits its length byte: 2 x (126 + 1) = 254.
constexpr size_t kMaxCacheTextUnits = 126;
// orvan2.tag holds the first this many songs of a folder.
constexpr size_t kMaxTitleRows = 255;
// The largest files the writers make.
constexpr size_t kMaxTagCacheBytes = 2 * (1 + 2 * (kMaxCacheTextUnits + 1));
constexpr size_t kMaxTitleCacheBytes = 1 + kMaxTitleRows * (2 + 2 * (kMaxCacheTextUnits + 1) + 4);

// The text as a cache stores it: at most kMaxCacheTextUnits units, never
// ending inside a surrogate pair, nothing from a zero unit on.
plat::U16 CacheText(plat::U16View text);

std::vector<uint8_t> EncodeTagCache(plat::U16View album, plat::U16View artist);
// True when both fields are present whole. A field is read up to its first
// zero unit (an odd count loses its last byte; a field without a zero unit
// ends at its count) and cut to maxUnits units.
bool DecodeTagCache(const uint8_t* bytes, size_t size, plat::U16* album, plat::U16* artist,
                    size_t maxUnits = 254);

struct TitleRow {
  uint8_t number = 0;
  plat::U16 title;
  uint32_t seconds = 0;
};

// At most kMaxTitleRows rows, numbered 1, 2, 3 ... in order.
std::vector<uint8_t> EncodeTitleCache(const std::vector<TitleRow>& rows);

struct TitleCacheStats {
  size_t declared = 0;     // N as the file states it
  bool truncated = false;  // the bytes ended before N whole rows
};
// Appends the whole rows present (never more than N); titles cut to
// maxUnits units.
TitleCacheStats DecodeTitleCache(const uint8_t* bytes, size_t size, std::vector<TitleRow>* rows,
                                 size_t maxUnits = 259);

int FuzzTagCache(const uint8_t* data, size_t size);
int FuzzTitleCache(const uint8_t* data, size_t size);
