#include "orvan/inspect/id3v2.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "orvan/inspect/file_access.h"
#include "orvan/inspect/id3_picture.h"
#include "orvan/inspect/id3_text.h"

namespace {

constexpr size_t kTrackTextUnits = 256;

uint32_t Be24(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool IsFrameIdChar(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The number at the start of a track text ("5/12" is 5), 0 when there is none.
int32_t ParseTrackNumber(const char16_t* text) {
  const char16_t* p = text;
  while (*p == u' ' || *p == u'\t') ++p;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  int64_t value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  }
  return int32_t(negative ? -value : value);
}

// The bytes of a tag being walked. A tag in memory has them all; a tag read
// from a file gets them as the walk reaches them, so the bytes of a frame
// nobody reads (a picture when no cover is asked for) are never read.
struct TagReach {
  ByteSource* source = nullptr;  // null: every byte is present
  uint8_t* tag = nullptr;        // the buffer the tag's bytes go to, header at 0
  bool failed = false;           // a read came up short: the tag is not accepted

  bool Need(size_t at, size_t count) {
    if (source == nullptr || count == 0) return !failed;
    size_t got = 0;
    if (!source->ReadAt(at, tag + at, count, &got) || got < count) failed = true;
    return !failed;
  }
};

// Makes bytes of the tag present; always true for a tag in memory.
bool Need(TagReach* reach, size_t at, size_t count) { return reach == nullptr || reach->Need(at, count); }

void ReadTrackFrame(const uint8_t* data, size_t size, TagInfo* tags) {
  char16_t text[kTrackTextUnits];
  if (!DecodeId3Text(data, size, text, kTrackTextUnits)) return;
  for (char16_t* p = text; *p; ++p)
    if (*p == u'/') *p = 0;
  tags->Track = ParseTrackNumber(text);
}

// True for the frames ReadFrame reads.
bool FrameWanted(const uint8_t* id, bool shortIds, const Id3v2Picture* picture) {
  for (const char* wanted : {"TT2TIT2", "TP1TPE1", "TALTALB", "TRKTRCK", "PICAPIC"}) {
    const char* key = shortIds ? wanted : wanted + 3;
    if (std::memcmp(id, key, shortIds ? 3 : 4) != 0) continue;
    return key[0] != 'P' && key[0] != 'A' ? true : picture != nullptr && picture->wanted;
  }
  return false;
}

// One frame's data by its id; ids not listed are ignored.
void ReadFrame(const char* id, bool shortIds, const uint8_t* data, size_t size, TagInfo* tags,
               Id3v2Picture* picture) {
  auto is = [&](const char* shortId, const char* longId) {
    return std::memcmp(id, shortIds ? shortId : longId, shortIds ? 3 : 4) == 0;
  };
  if (is("TT2", "TIT2")) {
    DecodeId3Text(data, size, tags->Title, kTagTextUnits);
  } else if (is("TP1", "TPE1")) {
    DecodeId3Text(data, size, tags->Artist, kTagTextUnits);
  } else if (is("TAL", "TALB")) {
    DecodeId3Text(data, size, tags->Album, kTagTextUnits);
  } else if (is("TRK", "TRCK")) {
    ReadTrackFrame(data, size, tags);
  } else if (is("PIC", "APIC") && picture != nullptr && picture->wanted) {
    std::vector<uint8_t> bytes;
    if (ExtractId3Picture(data, size, shortIds, picture->fastPicture, &bytes)) {
      picture->bytes = std::move(bytes);
      picture->found = true;
    }
  }
}

size_t BodyRemaining(const uint8_t* tag, size_t length) {
  size_t declared = Id3v2TagSize(tag);
  return declared < length - kId3v2HeaderBytes ? declared : length - kId3v2HeaderBytes;
}

// Where a frame of the given data size would end next: the tag's end, padding
// or the id of another frame.
bool LandsOnBoundary(const uint8_t* tag, size_t frame, uint64_t dataSize, size_t end, TagReach* reach) {
  uint64_t next = uint64_t(frame) + 10 + dataSize;
  if (next > end) return false;
  if (next == end) return true;
  if (!Need(reach, size_t(next), end - next < 4 ? size_t(end - next) : 4)) return false;
  if (tag[next] == 0) return true;
  return next + 4 <= end && IsFrameIdChar(tag[next]) && IsFrameIdChar(tag[next + 1]) &&
         IsFrameIdChar(tag[next + 2]) && IsFrameIdChar(tag[next + 3]);
}

// The data size of an ID3v2.4 frame: syncsafe as the standard has it, or the
// plain number some writers stored instead when only that lands on a frame
// boundary.
uint32_t Id3v24FrameSize(const uint8_t* tag, size_t frame, size_t end, TagReach* reach) {
  const uint8_t* s = tag + frame + 4;
  uint32_t plain = Be32(s) & 0x7FFFFFFF;
  if ((s[0] | s[1] | s[2] | s[3]) & 0x80) return plain;
  uint32_t syncsafe = uint32_t(s[0]) << 21 | uint32_t(s[1]) << 14 | uint32_t(s[2]) << 7 | s[3];
  if (syncsafe == plain || LandsOnBoundary(tag, frame, syncsafe, end, reach)) return syncsafe;
  if (LandsOnBoundary(tag, frame, plain, end, reach)) return plain;
  return syncsafe;
}


// Tag header flags (byte 5).
constexpr uint8_t kTagUnsynchronised = 0x80;
constexpr uint8_t kTagExtendedHeader = 0x40;
constexpr uint8_t kTagFooter = 0x10;  // ID3v2.4
// ID3v2.4 frame format flags (the second flag byte).
constexpr uint8_t kFrameGrouped = 0x40;
constexpr uint8_t kFrameEncrypted = 0x04;
constexpr uint8_t kFrameUnsynchronised = 0x02;
constexpr uint8_t kFrameDataLength = 0x01;

// Appends the bytes with the unsynchronisation undone: each 0x00 that
// follows a stored 0xFF was inserted by the writer and is dropped.
void AppendResynchronised(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  out->reserve(out->size() + size);
  for (size_t i = 0; i < size; ++i) {
    out->push_back(data[i]);
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0) ++i;
  }
}

// The bytes of an extended header at the start of the body (ID3v2.3: a size
// that leaves out its own 4 bytes; ID3v2.4: a syncsafe size that counts
// them), or 0 when there is none or its size does not fit inside the tag.
size_t ExtendedHeaderBytes(const uint8_t* tag, size_t length, TagReach* reach) {
  if (!(tag[5] & kTagExtendedHeader)) return 0;
  size_t body = BodyRemaining(tag, length);
  if (body < 4 || !Need(reach, kId3v2HeaderBytes, 4)) return 0;
  const uint8_t* s = tag + kId3v2HeaderBytes;
  uint64_t bytes;
  if (tag[3] == 3) {
    bytes = uint64_t(Be32(s)) + 4;
  } else {
    if ((s[0] | s[1] | s[2] | s[3]) & 0x80) return 0;
    bytes = uint64_t(s[0]) << 21 | uint64_t(s[1]) << 14 | uint64_t(s[2]) << 7 | s[3];
    if (bytes < 6) return 0;
  }
  return bytes <= body ? size_t(bytes) : 0;
}

int WalkId3v22Frames(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture, TagReach* reach) {
  constexpr size_t kFrameHeader = 6;
  if (length < 16) return 0;
  size_t at = kId3v2HeaderBytes;
  size_t end = kId3v2HeaderBytes + BodyRemaining(tag, length);
  while (end - at > kFrameHeader) {
    if (!Need(reach, at, kFrameHeader)) return 0;
    size_t dataSize = Be24(tag + at + 3);
    if (dataSize == 0 || dataSize > end - at - kFrameHeader) break;
    if (FrameWanted(tag + at, true, picture)) {
      if (!Need(reach, at + kFrameHeader, dataSize)) return 0;
      ReadFrame(reinterpret_cast<const char*>(tag + at), true, tag + at + kFrameHeader, dataSize, tags, picture);
    }
    at += kFrameHeader + dataSize;
  }
  return 1;
}

// An ID3v2.4 frame's data as its format flags store it: behind a group id,
// an encryption method and a data length indicator when flagged, and
// unsynchronised when the frame or the whole tag says so.
void ReadId3v24Frame(const uint8_t* tag, size_t at, size_t dataSize, TagInfo* tags, Id3v2Picture* picture) {
  const uint8_t format = tag[at + 9];
  const uint8_t* data = tag + at + 10;
  size_t skip = ((format & kFrameGrouped) ? 1 : 0) + ((format & kFrameEncrypted) ? 1 : 0) +
                ((format & kFrameDataLength) ? 4 : 0);
  if (skip > dataSize) return;
  data += skip;
  dataSize -= skip;
  const char* id = reinterpret_cast<const char*>(tag + at);
  if (!(format & kFrameUnsynchronised) && !(tag[5] & kTagUnsynchronised)) {
    ReadFrame(id, false, data, dataSize, tags, picture);
    return;
  }
  std::vector<uint8_t> restored;
  AppendResynchronised(data, dataSize, &restored);
  ReadFrame(id, false, restored.data(), restored.size(), tags, picture);
}

int WalkId3v23Frames(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture, TagReach* reach) {
  constexpr size_t kFrameHeader = 10;
  if (length < 20) return 0;
  size_t at = kId3v2HeaderBytes + ExtendedHeaderBytes(tag, length, reach);
  if (reach != nullptr && reach->failed) return 0;
  bool version4 = tag[3] == 4;
  size_t end = kId3v2HeaderBytes + BodyRemaining(tag, length);
  while (end - at > kFrameHeader) {
    if (!Need(reach, at, kFrameHeader)) return 0;
    size_t dataSize = version4 ? Id3v24FrameSize(tag, at, end, reach) : (Be32(tag + at + 4) & 0x7FFFFFFF);
    if (reach != nullptr && reach->failed) return 0;
    if (dataSize == 0 || dataSize > end - at - kFrameHeader) break;
    if (!FrameWanted(tag + at, false, picture)) {
      at += kFrameHeader + dataSize;
      continue;
    }
    if (!Need(reach, at + kFrameHeader, dataSize)) return 0;
    if (version4)
      ReadId3v24Frame(tag, at, dataSize, tags, picture);
    else
      ReadFrame(reinterpret_cast<const char*>(tag + at), false, tag + at + kFrameHeader, dataSize, tags, picture);
    at += kFrameHeader + dataSize;
  }
  return 1;
}

// The walk of a whole tag, its header present; reach brings the rest when
// the tag is read from a file.
int ParseTag(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture, TagReach* reach) {
  if (length < kId3v2HeaderBytes || std::memcmp(tag, "ID3", 3) != 0) return 0;
  uint8_t major = tag[3];
  if (major > 4) return 0;
  // Before ID3v2.4 the whole body is stored unsynchronised and the frame
  // sizes count the restored bytes: walk a restored copy.
  std::vector<uint8_t> restored;
  if (major <= 3 && (tag[5] & kTagUnsynchronised)) {
    if (!Need(reach, kId3v2HeaderBytes, BodyRemaining(tag, length))) return 0;
    restored.assign(tag, tag + kId3v2HeaderBytes);
    AppendResynchronised(tag + kId3v2HeaderBytes, BodyRemaining(tag, length), &restored);
    tag = restored.data();
    length = restored.size();
    reach = nullptr;
  }
  if (major <= 2) return WalkId3v22Frames(tag, length, tags, picture, reach);
  return WalkId3v23Frames(tag, length, tags, picture, reach);
}

}  // namespace

uint32_t Id3v2TagSize(const uint8_t header[kId3v2HeaderBytes]) {
  return uint32_t(header[6]) * (1u << 21) + uint32_t(header[7]) * (1u << 14) + uint32_t(header[8]) * (1u << 7) +
         header[9];
}

uint64_t Id3v2TagBytes(const uint8_t header[kId3v2HeaderBytes]) {
  bool footer = header[3] == 4 && (header[5] & kTagFooter);
  return kId3v2HeaderBytes + uint64_t(Id3v2TagSize(header)) + (footer ? kId3v2HeaderBytes : 0);
}

int ParseId3v22Frames(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture) {
  return WalkId3v22Frames(tag, length, tags, picture, nullptr);
}

int ParseId3v23Frames(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture) {
  return WalkId3v23Frames(tag, length, tags, picture, nullptr);
}

int ParseId3v2Tag(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture) {
  return ParseTag(tag, length, tags, picture, nullptr);
}

int ReadId3v2Tag(ByteSource& source, TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath,
                 bool* coverWritten) {
  uint8_t header[kId3v2HeaderBytes];
  size_t got = 0;
  if (!source.ReadAt(0, header, sizeof header, &got) || got < sizeof header) return 0;
  if (std::memcmp(header, "ID3", 3) != 0 || header[3] > 4) return 0;
  uint64_t size = Id3v2TagSize(header);
  // A tag longer than the file is cut short: refuse it before allocating.
  if (kId3v2HeaderBytes + size > source.Size()) return 0;

  // The buffer is filled only where the walk reads: frame headers and the
  // frames it takes.
  std::unique_ptr<uint8_t[]> tag(new (std::nothrow) uint8_t[kId3v2HeaderBytes + size]);
  if (!tag) return 0;
  std::memcpy(tag.get(), header, sizeof header);
  TagReach reach;
  reach.source = &source;
  reach.tag = tag.get();

  Id3v2Picture picture;
  picture.wanted = !coverPath.empty();
  picture.fastPicture = fastPicture != 0;
  int result = ParseTag(tag.get(), kId3v2HeaderBytes + size, tags, &picture, &reach);
  if (result && picture.found && WriteFileReplacing(coverPath, picture.bytes.data(), picture.bytes.size()) &&
      coverWritten != nullptr)
    *coverWritten = true;
  return result;
}
