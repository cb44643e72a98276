// The MP4 reader's callbacks over a ByteSource (a file or memory).
#pragma once

#include <cstdint>

#include "orvan/inspect/byte_source.h"
#include "orvan/inspect/mp4_file.h"

// The reading position in a source; it must outlive the reader's open call.
struct Mp4SourceCursor {
  ByteSource* Source = nullptr;
  uint64_t Position = 0;
};

size_t Mp4ReadCallback(void* cursor, void* buffer, size_t length);
// Positions the cursor with the whole 64-bit position.
void Mp4SeekCallback(void* cursor, uint64_t position);

inline Mp4Callbacks Mp4SourceCallbacks(Mp4SourceCursor* cursor) {
  return Mp4Callbacks{Mp4ReadCallback, Mp4SeekCallback, cursor};
}
