/*
 * Turns list records into one byte image in memory and back. Both directions walk the records in
 * order and leave out an unusable path without giving up the rest of the list. The decoder reports
 * what it dropped through its counters, and the fuzz entry runs the two directions against each
 * other.
 */
#include "orvan/core/lists/list_file_format.h"

#include "platform/fs/fs.h"

namespace {

void AppendUint16BigEndian(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value));
}

uint16_t ReadUint16BigEndian(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

void AppendUtf16LittleEndian(std::vector<uint8_t>& out, plat::U16View text) {
  for (char16_t c : text) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
}

}  // namespace

std::vector<uint8_t> EncodeListFile(const std::vector<ListRecord>& records, ListFileKind kind) {
  // The count goes in last: these two bytes are held for it, since the records left out below are
  // not known yet.
  std::vector<uint8_t> out(2, 0);
  size_t written = 0;
  for (const ListRecord& r : records) {
    if (written == kMaxListRecords) break;
    if (r.path.empty() || r.path.size() > plat::kMaxPath) continue;
    if (kind == ListFileKind::PathsWithIdentity) AppendUint16BigEndian(out, r.identity);
    AppendUint16BigEndian(out, uint16_t(r.path.size() * 2));
    AppendUtf16LittleEndian(out, r.path);
    ++written;
  }
  out[0] = uint8_t(written >> 8);
  out[1] = uint8_t(written);
  return out;
}

ListFileStats DecodeListFile(const uint8_t* bytes, size_t size, ListFileKind kind, std::vector<ListRecord>* out) {
  ListFileStats stats;
  if (size < 2) {
    stats.truncated = size != 0;
    return stats;
  }
  stats.declared = ReadUint16BigEndian(bytes);
  size_t at = 2;
  // L sits in the last two bytes of this header, hence header - 2 below: offset 2 with an
  // identity, 0 without.
  const size_t header = kind == ListFileKind::PathsWithIdentity ? 4 : 2;
  for (size_t i = 0; i < stats.declared; ++i) {
    // at starts at 2 with size at least 2 and moves only past bytes already checked, so size - at
    // cannot wrap below zero.
    if (size - at < header) {
      stats.truncated = true;
      break;
    }
    ListRecord record;
    if (kind == ListFileKind::PathsWithIdentity) record.identity = ReadUint16BigEndian(bytes + at);
    size_t length = ReadUint16BigEndian(bytes + at + header - 2);
    at += header;
    if (size - at < length) {
      stats.truncated = true;
      break;
    }
    const uint8_t* text = bytes + at;
    // Moved by the full L before the skips, so the next record is found even after a bad or odd
    // one: L = 7 yields three units and steps over seven bytes.
    at += length;
    if (length > kMaxListPathBytes || length < 2) {
      ++stats.skipped;
      continue;
    }
    record.path.resize(length / 2);
    bool zero = false;
    for (size_t k = 0; k < length / 2; ++k) {
      record.path[k] = char16_t(text[2 * k] | (text[2 * k + 1] << 8));
      zero = zero || record.path[k] == 0;
    }
    if (zero) {
      ++stats.skipped;
      continue;
    }
    out->push_back(std::move(record));
  }
  return stats;
}

int FuzzListFile(const uint8_t* data, size_t size) {
  for (ListFileKind kind : {ListFileKind::Paths, ListFileKind::PathsWithIdentity}) {
    std::vector<ListRecord> records;
    ListFileStats stats = DecodeListFile(data, size, kind, &records);
    if (records.size() + stats.skipped > stats.declared) __builtin_trap();
    // What was read writes back to the same records.
    std::vector<uint8_t> again = EncodeListFile(records, kind);
    std::vector<ListRecord> reread;
    DecodeListFile(again.data(), again.size(), kind, &reread);
    if (reread.size() != records.size()) __builtin_trap();
  }
  return 0;
}
