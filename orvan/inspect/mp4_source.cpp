/*
 * Each read starts at the cursor's position and advances it by the bytes delivered; a failed read
 * returns 0 and leaves it.
 */
#include "orvan/inspect/mp4_source.h"

size_t Mp4ReadCallback(void* user, void* buffer, size_t length) {
  auto* cursor = static_cast<Mp4SourceCursor*>(user);
  size_t got = 0;
  if (!cursor->Source->ReadAt(cursor->Position, buffer, length, &got)) return 0;
  cursor->Position += got;
  return got;
}

void Mp4SeekCallback(void* user, uint64_t position) { static_cast<Mp4SourceCursor*>(user)->Position = position; }
