// The registry's contents in memory and their byte layout on disk.
//
// Keys are named by their full path with the root's short name first
// ("HKCU\Software\Halvex\Orvan") and kept under the path folded to lower case
// (ASCII only), so lookups ignore case while every key and value keeps the
// spelling it was created with. This file knows nothing of files or locks:
// registry_file.cpp keeps the store on disk, registry.cpp hands out keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/text/ustring.h"

namespace plat {

// The three value types (the numbers are the system's own).
constexpr uint32_t REG_SZ = 1;      // UTF-16 text, its terminator included in the size
constexpr uint32_t REG_BINARY = 3;  // any bytes
constexpr uint32_t REG_DWORD = 4;   // 32-bit little-endian, exactly four bytes

// Limits of what the store holds; a file beyond them is refused.
constexpr size_t kRegMaxKeyNameUnits = 255;     // one component of a key path
constexpr size_t kRegMaxKeyPathUnits = 1024;    // a whole key path with its root
constexpr size_t kRegMaxValueNameUnits = 255;
constexpr size_t kRegMaxValueBytes = 1 << 20;
constexpr size_t kRegMaxKeys = 1 << 16;
constexpr size_t kRegMaxValuesPerKey = 1 << 14;
constexpr size_t kRegMaxStoreBytes = 64u << 20;

struct RegValue {
  U16 name;  // "" is the key's default value
  uint32_t type = REG_BINARY;
  std::vector<uint8_t> data;
};

struct RegKeyRecord {
  U16 path;                      // full path as first spelled
  std::vector<RegValue> values;  // in the order they were first set
};

struct RegStore {
  std::map<U16, RegKeyRecord> keys;  // by folded path; the three roots are always present
};

// An empty store: the three roots and nothing else.
RegStore MakeEmptyRegStore();

// "HKCU\A\B" -> "hkcu\a\b".
U16 FoldRegPath(U16View path);
// True when the path is a root followed by non-empty components without NUL,
// within the limits above.
bool IsValidRegPath(U16View path);
// Empty when the type and size are storable, else why not (a DWORD of three
// bytes, an odd-sized or unterminated text, an unknown type).
std::string CheckRegValue(uint32_t type, const uint8_t* data, size_t size);

RegKeyRecord* FindRegKey(RegStore& store, U16View path);
// Adds the key and any missing parents; *created tells whether it was new.
// The path must be valid.
RegKeyRecord& AddRegKey(RegStore& store, U16View path, bool* created);
// Removes the key with every key below it. Roots are never removed.
void DeleteRegKeyTree(RegStore& store, U16View path);
// The direct sub-keys' names (last components) in folded-name order.
std::vector<U16> ListRegSubKeys(const RegStore& store, U16View path);
RegValue* FindRegValue(RegKeyRecord& key, U16View name);
const RegValue* FindRegValue(const RegKeyRecord& key, U16View name);
// A fingerprint of the key, its values and everything below it; 0 when the
// key does not exist. Change notification compares these.
uint64_t DigestRegKeyTree(const RegStore& store, U16View path);

// The file layout, little-endian throughout:
//   "OrvanReg" magic, u32 version (1), u32 key count,
//   per key:   u16 path length in units, the path in UTF-16,
//              u32 value count,
//              per value: u16 name length, the name in UTF-16,
//                         u32 type, u32 data size, the data,
//   u32 CRC-32 of every byte before it.
// Keys are written in folded-path order, values in their stored order.
std::vector<uint8_t> EncodeRegStore(const RegStore& store);
// Reads a whole file. On any fault (truncated, bad magic or checksum, counts
// or lengths past the limits or past the bytes present, a duplicate key or
// value, a bad type or text) returns false with the reason in *error and
// leaves *store untouched.
bool DecodeRegStore(const uint8_t* data, size_t size, RegStore* store, std::string* error);

// The CRC-32 (the zlib polynomial) the file ends with.
uint32_t RegStoreCrc(const uint8_t* data, size_t size);

int FuzzRegistryStore(const uint8_t* data, size_t size);

}  // namespace plat
