// The open file of an AudioFileInfo: a ByteSource with a file position and
// a lock taken around every file call, so a single call is atomic with
// respect to other threads using the same object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "orvan/inspect/byte_source.h"

struct LockedFile {
  std::shared_ptr<ByteSource> Handle;  // null when closed
  uint64_t Position = 0;
  std::recursive_mutex FileLock;  // a routine making several calls in a row holds it around all of them
};

enum class SeekFrom { Start, Current };

// Takes the source as the open file, at position 0.
void LockedFileAttach(LockedFile& file, std::shared_ptr<ByteSource> source);
void LockedFileClose(LockedFile& file);
bool LockedFileIsOpen(LockedFile& file);
// The new position; kNoPosition when the file is not open or the position
// would be negative.
uint64_t LockedFileSeek(LockedFile& file, int64_t distance, SeekFrom from);
// True when the read call succeeded, possibly with fewer bytes at the end of
// the file; false when the file is not open or the call failed.
bool LockedFileRead(LockedFile& file, void* buffer, size_t count, size_t* got);
// Reads exactly count bytes; false on anything less.
bool LockedFileReadAll(LockedFile& file, void* buffer, size_t count);
// Size of the open file; 0 when closed.
uint64_t GetFileSize64(LockedFile& file);
