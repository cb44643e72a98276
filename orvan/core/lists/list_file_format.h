// The byte layout of the list files, read from and written to memory.
//
//   orvan.bpt, orvan.blt:  N, then N records { L, path }
//   orvan.plt:             N, then N records { identity, L, path }
//
// N, L and the identity are unsigned 16-bit big-endian. L is the path's
// length in bytes; the path is UTF-16LE without terminator. No magic,
// version or checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/ustring.h"

// A written L is even and at most this (259 units).
constexpr size_t kMaxListPathBytes = 518;
// N is 16 bits wide.
constexpr size_t kMaxListRecords = 65535;
// The largest file a writer can make: every record at its longest.
constexpr size_t kMaxListFileBytes = 2 + kMaxListRecords * (4 + kMaxListPathBytes);

enum class ListFileKind { Paths, PathsWithIdentity };

struct ListRecord {
  plat::U16 path;
  uint16_t identity = 0;  // orvan.plt only; 0 = none
};

// At most kMaxListRecords records, N equal to the number written. A path
// that cannot be stored whole (empty or longer than 259 units) is left out.
std::vector<uint8_t> EncodeListFile(const std::vector<ListRecord>& records, ListFileKind kind);

struct ListFileStats {
  size_t declared = 0;  // N as the file states it
  size_t skipped = 0;   // records present but not usable (empty, too long, a zero unit)
  bool truncated = false;  // the bytes ended before N records
};
// Appends the usable records to out. Never reads past the bytes given;
// stops at their end; an odd L is used rounded down; a record with L above
// kMaxListPathBytes, an empty path or one holding a zero unit is skipped
// whole.
ListFileStats DecodeListFile(const uint8_t* bytes, size_t size, ListFileKind kind, std::vector<ListRecord>* out);

int FuzzListFile(const uint8_t* data, size_t size);
