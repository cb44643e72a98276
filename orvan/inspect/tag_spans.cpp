/*
 * Measures the tags at both ends of a file from a few bytes each. The leading tag is sized from
 * its header alone; the trailing ones are found backwards from the end, ID3v1 first, because it
 * decides where an APEv2 footer can lie. A size that does not fit in the file is not counted.
 */
#include "orvan/inspect/tag_spans.h"

#include <cstring>

#include "orvan/inspect/id3v1.h"
#include "orvan/inspect/id3v2.h"

namespace {

// An APEv2 footer: "APETAGEX", version, the tag's size counting the items
// and the footer (not the header), the item count, flags, 8 reserved bytes.
constexpr uint32_t kApeHasHeader = 0x80000000u;
constexpr uint32_t kApeIsHeader = 0x20000000u;

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool ReadAtFile(LockedFile& file, uint64_t offset, uint8_t* buffer, size_t count) {
  // Held over both calls, so no other user of the lock can move the file position between the seek
  // and the read.
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  if (offset >= kNoPosition || LockedFileSeek(file, int64_t(offset), SeekFrom::Start) == kNoPosition) return false;
  return LockedFileReadAll(file, buffer, count);
}

}  // namespace

uint64_t LeadingId3v2Bytes(LockedFile& file, uint64_t fileSize) {
  uint8_t header[kId3v2HeaderBytes];
  if (fileSize < sizeof header || !ReadAtFile(file, 0, header, sizeof header)) return 0;
  if (std::memcmp(header, "ID3", 3) != 0 || header[3] < 2 || header[3] > 4 || header[4] == 0xFF) return 0;
  // Each size byte carries seven bits, so a set top bit means this is no valid size.
  if ((header[6] | header[7] | header[8] | header[9]) & 0x80) return 0;
  uint64_t bytes = Id3v2TagBytes(header);
  return bytes <= fileSize ? bytes : 0;
}

uint64_t TrailingTagBytesOf(const uint8_t* tail, size_t tailSize, uint64_t room) {
  uint64_t bytes = 0;
  if (tailSize >= kId3v1Bytes && room >= kId3v1Bytes &&
      std::memcmp(tail + tailSize - kId3v1Bytes, "TAG", 3) == 0)
    bytes = kId3v1Bytes;
  if (tailSize < bytes + kApeFooterBytes) return bytes;
  // In a 160-byte tail the footer starts at 0 when an ID3v1 tag follows it and at 128 when none
  // does.
  const uint8_t* footer = tail + tailSize - bytes - kApeFooterBytes;
  if (std::memcmp(footer, "APETAGEX", 8) != 0) return bytes;
  uint32_t flags = Le32(footer + 20);
  uint64_t ape = Le32(footer + 12);
  if (flags & kApeIsHeader || ape < kApeFooterBytes) return bytes;
  // The stored size leaves the header out: 232 with the header flag set spans 264 bytes, or 392
  // with an ID3v1 tag.
  if (flags & kApeHasHeader) ape += kApeFooterBytes;
  // An APEv2 tag larger than the room is ignored, but the ID3v1 tag still counts.
  return bytes + ape <= room ? bytes + ape : bytes;
}

uint64_t TrailingTagBytes(LockedFile& file, uint64_t fileSize, uint64_t audioStart) {
  if (audioStart >= fileSize) return 0;
  uint8_t tail[kId3v1Bytes + kApeFooterBytes];
  size_t n = fileSize < sizeof tail ? size_t(fileSize) : sizeof tail;
  if (!ReadAtFile(file, fileSize - n, tail, n)) return 0;
  return TrailingTagBytesOf(tail, n, fileSize - audioStart);
}
