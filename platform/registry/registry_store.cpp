/*
 * Keeps registry keys in a map sorted by folded path and turns that map into bytes and back.
 * Sorting puts a key ahead of everything below it, so deleting, listing and fingerprinting a
 * subtree are range scans from the folded path plus a backslash. Adding a key leaves validation to
 * the caller, while the decoder checks paths and values before it stores them. Decoding builds a
 * separate store and moves it out only after the last check. There is no locking here, so callers
 * must serialise changes.
 */
#include "platform/registry/registry_store.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <set>

namespace plat {

namespace {

constexpr char kMagic[8] = {'O', 'r', 'v', 'a', 'n', 'R', 'e', 'g'};
constexpr uint32_t kVersion = 1;
constexpr const char16_t* kRoots[] = {u"HKCR", u"HKCU", u"HKLM"};

bool IsRootName(U16View name) {
  for (const char16_t* root : kRoots)
    if (EqualNoCase(name, root)) return true;
  return false;
}

// Reads little-endian fields from a span, failing once past its end.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;

  // Subtracting keeps a huge count from wrapping, which pos + count could do; it relies on pos
  // never passing size.
  bool Has(size_t count) const { return count <= size - pos; }
  bool U16(uint16_t* out) {
    if (!Has(2)) return false;
    *out = uint16_t(data[pos] | data[pos + 1] << 8);
    pos += 2;
    return true;
  }
  bool U32(uint32_t* out) {
    if (!Has(4)) return false;
    *out = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
           uint32_t(data[pos + 3]) << 24;
    pos += 4;
    return true;
  }
  bool Text(size_t units, plat::U16* out) {
    // Checked before the resize, so a false length cannot allocate more than the bytes present
    // justify.
    if (!Has(units * 2)) return false;
    out->resize(units);
    for (size_t i = 0; i < units; ++i) (*out)[i] = char16_t(data[pos + 2 * i] | data[pos + 2 * i + 1] << 8);
    pos += units * 2;
    return true;
  }
};

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift));
}

void PutText(std::vector<uint8_t>& out, U16View text) {
  for (char16_t c : text) PutU16(out, uint16_t(c));
}

uint64_t Fnv(uint64_t hash, const void* bytes, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
  return hash;
}

// The length goes in first so that neighbouring texts cannot run together: "ab" then "c" feeds
// different bytes than "a" then "bc".
uint64_t FnvText(uint64_t hash, U16View text) {
  uint64_t size = text.size();
  hash = Fnv(hash, &size, sizeof size);
  return Fnv(hash, text.data(), text.size() * sizeof(char16_t));
}

}  // namespace

RegStore MakeEmptyRegStore() {
  RegStore store;
  for (const char16_t* root : kRoots) store.keys[FoldRegPath(root)] = RegKeyRecord{root, {}};
  return store;
}

// Folding swaps unit for unit and keeps the length, so an offset in a folded path fits the spelled
// path too.
U16 FoldRegPath(U16View path) {
  U16 folded(path);
  for (char16_t& c : folded) c = FoldAscii(c);
  return folded;
}

bool IsValidRegPath(U16View path) {
  if (path.empty() || path.size() > kRegMaxKeyPathUnits) return false;
  size_t start = 0;
  bool first = true;
  while (true) {
    size_t end = path.find(u'\\', start);
    U16View part = path.substr(start, end == U16View::npos ? U16View::npos : end - start);
    if (part.empty() || part.size() > kRegMaxKeyNameUnits || part.find(u'\0') != U16View::npos) return false;
    if (first && !IsRootName(part)) return false;
    first = false;
    if (end == U16View::npos) return true;
    start = end + 1;
  }
}

std::string CheckRegValue(uint32_t type, const uint8_t* data, size_t size) {
  if (size > kRegMaxValueBytes) return "value too large";
  switch (type) {
    case REG_DWORD:
      return size == 4 ? "" : "DWORD value of " + std::to_string(size) + " bytes";
    case REG_BINARY:
      return "";
    case REG_SZ:
      // The size test must come first, since the terminator test reads the last two bytes. Empty
      // text is 2 bytes and "A" is 4; zero units inside the text are accepted.
      if (size < 2 || size % 2 != 0) return "text value of " + std::to_string(size) + " bytes";
      if (data[size - 2] != 0 || data[size - 1] != 0) return "unterminated text value";
      return "";
    default:
      return "unknown value type " + std::to_string(type);
  }
}

// The pointer stays good while other keys come and go, since map nodes do not move; it dies with
// its own key.
RegKeyRecord* FindRegKey(RegStore& store, U16View path) {
  auto it = store.keys.find(FoldRegPath(path));
  return it == store.keys.end() ? nullptr : &it->second;
}

RegKeyRecord& AddRegKey(RegStore& store, U16View path, bool* created) {
  *created = false;
  RegKeyRecord* key = nullptr;
  // Every prefix that ends before a separator is a parent; create them first
  // so a parent keeps the spelling of the path that made it.
  for (size_t end = path.find(u'\\');; end = path.find(u'\\', end + 1)) {
    U16View prefix = path.substr(0, end);
    U16 folded = FoldRegPath(prefix);
    auto it = store.keys.find(folded);
    if (it == store.keys.end()) {
      it = store.keys.emplace(std::move(folded), RegKeyRecord{U16(prefix), {}}).first;
      *created = true;
    } else {
      *created = false;
    }
    key = &it->second;
    // The loop must end here: npos + 1 wraps to 0 and the search would start over.
    if (end == U16View::npos) break;
  }
  return *key;
}

void DeleteRegKeyTree(RegStore& store, U16View path) {
  U16 folded = FoldRegPath(path);
  if (folded.find(u'\\') == U16::npos) return;  // a root
  // The key goes separately because its subtree need not follow it directly: hkcu\a b sorts
  // between hkcu\a and hkcu\a\c, as a space is below a backslash. The added backslash also keeps
  // hkcu\ab out of the range.
  store.keys.erase(folded);
  folded += u'\\';
  auto it = store.keys.lower_bound(folded);
  while (it != store.keys.end() && it->first.starts_with(folded)) it = store.keys.erase(it);
}

std::vector<U16> ListRegSubKeys(const RegStore& store, U16View path) {
  std::vector<U16> names;
  U16 prefix = FoldRegPath(path) + u'\\';
  for (auto it = store.keys.lower_bound(prefix); it != store.keys.end() && it->first.starts_with(prefix); ++it) {
    if (it->first.find(u'\\', prefix.size()) != U16::npos) continue;  // a grandchild
    names.push_back(it->second.path.substr(prefix.size()));
  }
  return names;
}

const RegValue* FindRegValue(const RegKeyRecord& key, U16View name) {
  for (const RegValue& value : key.values)
    if (EqualNoCase(value.name, name)) return &value;
  return nullptr;
}

RegValue* FindRegValue(RegKeyRecord& key, U16View name) {
  return const_cast<RegValue*>(FindRegValue(static_cast<const RegKeyRecord&>(key), name));
}

// Spelling and value order both count, so the same values set in another order give another
// digest. Sizes and types are hashed as they lie in memory, which ties the result to the machine's
// byte order.
uint64_t DigestRegKeyTree(const RegStore& store, U16View path) {
  U16 folded = FoldRegPath(path);
  auto it = store.keys.find(folded);
  if (it == store.keys.end()) return 0;
  folded += u'\\';
  uint64_t hash = 0xCBF29CE484222325ull;
  auto add = [&hash](const RegKeyRecord& key) {
    hash = FnvText(hash, key.path);
    for (const RegValue& value : key.values) {
      hash = FnvText(hash, value.name);
      hash = Fnv(hash, &value.type, sizeof value.type);
      uint64_t size = value.data.size();
      hash = Fnv(hash, &size, sizeof size);
      hash = Fnv(hash, value.data.data(), value.data.size());
    }
  };
  add(it->second);
  for (it = store.keys.lower_bound(folded); it != store.keys.end() && it->first.starts_with(folded); ++it)
    add(it->second);
  // 0 is kept for a missing key, so a real hash of 0 becomes 1.
  return hash == 0 ? 1 : hash;
}

uint32_t RegStoreCrc(const uint8_t* data, size_t size) {
  // Built once, on the first call. Entry 128 shows the steps: seven shifts bring it to 1, and the
  // eighth gives 0xEDB88320.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Lengths and counts are narrowed without a check, so the store must keep within the header's
// limits. An empty store takes 62 bytes: 16 of header, 14 for each of the three roots, and 4 of
// checksum.
std::vector<uint8_t> EncodeRegStore(const RegStore& store) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU32(out, kVersion);
  PutU32(out, uint32_t(store.keys.size()));
  for (const auto& [folded, key] : store.keys) {
    PutU16(out, uint16_t(key.path.size()));
    PutText(out, key.path);
    PutU32(out, uint32_t(key.values.size()));
    for (const RegValue& value : key.values) {
      PutU16(out, uint16_t(value.name.size()));
      PutText(out, value.name);
      PutU32(out, value.type);
      PutU32(out, uint32_t(value.data.size()));
      out.insert(out.end(), value.data.begin(), value.data.end());
    }
  }
  PutU32(out, RegStoreCrc(out.data(), out.size()));
  return out;
}

bool DecodeRegStore(const uint8_t* data, size_t size, RegStore* out, std::string* error) {
  auto fail = [&](const std::string& why, size_t at) {
    *error = why + " at byte " + std::to_string(at);
    return false;
  };
  if (size > kRegMaxStoreBytes) return fail("file too large", 0);
  // 20 bytes are the least: magic, version, key count and checksum. The fixed-size reads below
  // rely on this and ignore their results.
  if (size < sizeof kMagic + 12) return fail("truncated", size);
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return fail("bad magic", 0);
  Reader crc{data, size, size - 4};
  uint32_t stored = 0;
  crc.U32(&stored);
  if (stored != RegStoreCrc(data, size - 4)) return fail("checksum mismatch (torn or edited file)", size - 4);

  // Ends before the checksum, so no record can reach into it.
  Reader in{data, size - 4, sizeof kMagic};
  uint32_t version = 0, keyCount = 0;
  in.U32(&version);
  if (version != kVersion) return fail("unsupported version " + std::to_string(version), 8);
  in.U32(&keyCount);
  if (keyCount > kRegMaxKeys) return fail("too many keys (" + std::to_string(keyCount) + ")", 12);

  RegStore store = MakeEmptyRegStore();
  // Paths the file itself named. The store cannot reveal a duplicate, since it already holds the
  // roots and any parents made for an earlier key.
  std::set<U16> seen;
  for (uint32_t k = 0; k < keyCount; ++k) {
    size_t at = in.pos;
    uint16_t pathUnits = 0;
    U16 path;
    if (!in.U16(&pathUnits) || !in.Text(pathUnits, &path)) return fail("truncated key", at);
    if (!IsValidRegPath(path)) return fail("bad key path", at);
    U16 folded = FoldRegPath(path);
    if (!seen.insert(folded).second) return fail("duplicate key", at);
    bool created = false;
    RegKeyRecord& key = AddRegKey(store, path, &created);
    if (folded.find(u'\\') != U16::npos) key.path = path;  // roots keep their own spelling
    uint32_t valueCount = 0;
    if (!in.U32(&valueCount)) return fail("truncated key", at);
    if (valueCount > kRegMaxValuesPerKey) return fail("too many values (" + std::to_string(valueCount) + ")", at);
    for (uint32_t v = 0; v < valueCount; ++v) {
      size_t valueAt = in.pos;
      uint16_t nameUnits = 0;
      RegValue value;
      uint32_t dataSize = 0;
      if (!in.U16(&nameUnits) || !in.Text(nameUnits, &value.name) || !in.U32(&value.type) || !in.U32(&dataSize))
        return fail("truncated value", valueAt);
      if (nameUnits > kRegMaxValueNameUnits || value.name.find(u'\0') != U16::npos)
        return fail("bad value name", valueAt);
      // Has to precede the type check, which reads the end of the data.
      if (!in.Has(dataSize)) return fail("value data past the end", valueAt);
      std::string why = CheckRegValue(value.type, data + in.pos, dataSize);
      if (!why.empty()) return fail(why, valueAt);
      if (FindRegValue(key, value.name)) return fail("duplicate value", valueAt);
      value.data.assign(data + in.pos, data + in.pos + dataSize);
      in.pos += dataSize;
      key.values.push_back(std::move(value));
    }
  }
  if (in.pos != in.size) return fail("bytes after the last key", in.pos);
  *out = std::move(store);
  return true;
}

// Decodes the bytes as they are, then again with the checksum made right so
// the fuzzer reaches the records; whatever decodes must survive a round trip.
int FuzzRegistryStore(const uint8_t* data, size_t size) {
  RegStore store;
  std::string error;
  DecodeRegStore(data, size, &store, &error);
  if (size < 4 || size > kRegMaxStoreBytes) return 0;
  std::vector<uint8_t> fixed(data, data + size);
  uint32_t crc = RegStoreCrc(fixed.data(), size - 4);
  for (int i = 0; i < 4; ++i) fixed[size - 4 + i] = uint8_t(crc >> (8 * i));
  if (!DecodeRegStore(fixed.data(), size, &store, &error)) return 0;
  // The comparison is with the first encoding, not the input, which may list keys in another order
  // or leave out roots.
  std::vector<uint8_t> again = EncodeRegStore(store);
  RegStore second;
  if (!DecodeRegStore(again.data(), again.size(), &second, &error) || EncodeRegStore(second) != again) std::abort();
  return 0;
}

}  // namespace plat
