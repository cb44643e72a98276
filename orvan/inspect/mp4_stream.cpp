/*
 * Turns the reader's two callbacks into typed reads. Mp4ReadBytes is the one place that calls the
 * read callback, and the integer and text readers build on it. Position is kept in step with what
 * was asked for, so atom offsets can be computed from it.
 */
#include "orvan/inspect/mp4_stream.h"

#include <algorithm>
#include <cstring>
#include <string>

size_t Mp4ReadBytes(Mp4File& file, void* buffer, size_t length) {
  size_t got = length ? file.Callbacks.Read(file.Callbacks.User, buffer, length) : 0;
  if (got > length) got = length;
  // Without this fill, ReadBigEndian would combine uninitialised bytes of its local array after a
  // short read.
  if (got < length) std::memset(static_cast<uint8_t*>(buffer) + got, 0, length - got);
  file.Position += length;
  return got;
}

// count must be at most 8, the size of the array.
static uint64_t ReadBigEndian(Mp4File& file, size_t count) {
  uint8_t bytes[8];
  Mp4ReadBytes(file, bytes, count);
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

uint8_t Mp4ReadU8(Mp4File& file) { return uint8_t(ReadBigEndian(file, 1)); }
uint16_t Mp4ReadU16(Mp4File& file) { return uint16_t(ReadBigEndian(file, 2)); }
uint32_t Mp4ReadU24(Mp4File& file) { return uint32_t(ReadBigEndian(file, 3)); }
uint32_t Mp4ReadU32(Mp4File& file) { return uint32_t(ReadBigEndian(file, 4)); }
uint64_t Mp4ReadU64(Mp4File& file) { return ReadBigEndian(file, 8); }

uint32_t Mp4ReadDescriptorLength(Mp4File& file) {
  uint32_t length = 0;
  // Bytes 81 00 give 1 << 7 | 0 = 128; the fourth byte ends the length even with its top bit set.
  for (int i = 0; i < 4; ++i) {
    uint8_t byte = Mp4ReadU8(file);
    length = length << 7 | (byte & 0x7F);
    if (!(byte & 0x80)) break;
  }
  return length;
}

void Mp4Seek(Mp4File& file, uint64_t position) {
  file.Callbacks.Seek(file.Callbacks.User, position);
  file.Position = position;
}

uint64_t Mp4GetPosition(const Mp4File& file) { return file.Position; }

bool Mp4ReadText(Mp4File& file, uint64_t length, std::string* text) {
  uint64_t end = file.Position + length;
  text->clear();
  char chunk[4096];
  bool complete = true;
  uint64_t left = length;
  while (left > 0 && text->size() < kMp4MaxValueBytes) {
    size_t want = size_t(std::min<uint64_t>(left, sizeof chunk));
    size_t got = Mp4ReadBytes(file, chunk, want);
    left -= want;
    size_t used = std::find(chunk, chunk + got, '\0') - chunk;
    text->append(chunk, std::min(used, kMp4MaxValueBytes - text->size()));
    if (used < got) break;  // the text ends at its first zero byte
    // Tested after the zero byte, so a text that ended before the stream did still counts as
    // complete.
    if (got < want) {
      complete = false;  // the stream ended inside the text
      break;
    }
  }
  // Skips what the zero byte or the size cap left unread.
  Mp4Seek(file, end);
  return complete;
}
