/*
 * Gives a ByteSource a current position and runs each operation on it under the file's recursive
 * lock. Attaching and closing both reset the position to 0, seeks move it, and reads advance it by
 * the bytes they got. Because the lock is recursive, a caller that holds it over several calls can
 * still enter these functions.
 */
#include "orvan/inspect/locked_file.h"

void LockedFileAttach(LockedFile& file, std::shared_ptr<ByteSource> source) {
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  file.Handle = std::move(source);
  file.Position = 0;
}

void LockedFileClose(LockedFile& file) {
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  file.Handle.reset();
  file.Position = 0;
}

bool LockedFileIsOpen(LockedFile& file) {
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  return file.Handle != nullptr;
}

uint64_t LockedFileSeek(LockedFile& file, int64_t distance, SeekFrom from) {
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  if (!file.Handle) return kNoPosition;
  uint64_t base = from == SeekFrom::Start ? 0 : file.Position;
  uint64_t target;
  if (distance < 0) {
    // Adding 1 before negating keeps the lowest int64_t from overflowing: -5 becomes 4, then 5.
    uint64_t back = uint64_t(-(distance + 1)) + 1;
    if (back > base) return kNoPosition;
    target = base - back;
  } else {
    // Keeps the target below kNoPosition without wrapping; positions past the end are accepted.
    if (uint64_t(distance) >= kNoPosition - base) return kNoPosition;
    target = base + uint64_t(distance);
  }
  file.Position = target;
  return target;
}

bool LockedFileRead(LockedFile& file, void* buffer, size_t count, size_t* got) {
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  *got = 0;
  if (!file.Handle) return false;
  if (!file.Handle->ReadAt(file.Position, buffer, count, got)) return false;
  file.Position += *got;
  return true;
}

bool LockedFileReadAll(LockedFile& file, void* buffer, size_t count) {
  size_t got = 0;
  return LockedFileRead(file, buffer, count, &got) && got == count;
}

uint64_t GetFileSize64(LockedFile& file) {
  std::lock_guard<std::recursive_mutex> hold(file.FileLock);
  return file.Handle ? file.Handle->Size() : 0;
}
