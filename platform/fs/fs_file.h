// An open file of the device file system (one host file descriptor).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fs/fs.h"

namespace plat {

class File {
 public:
  enum class Mode {
    Read,       // an existing file, read only
    ReadWrite,  // an existing file, read and written in place
    Create,     // created, or truncated when it exists, then written
    CreateUnshared,  // as Create, but held for this process alone: fails,
                     // leaving the file untouched, while another holds it
  };

  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool Open(U16View path, Mode mode);
  // Starts a file that appears at path only when committed: the bytes go to
  // a temporary file in the same folder, which Close() without a commit
  // removes.
  bool OpenTemporary(U16View path);
  // Syncs the temporary file and renames it over the path.
  bool CommitReplace();
  // Syncs the temporary file and links it into place unless a file exists.
  LinkResult CommitIfAbsent();

  bool IsOpen() const { return fd_ >= 0; }
  // Bytes read: fewer than asked only at the end of the file or on an error.
  size_t Read(void* buffer, size_t size);
  // Writes all of the bytes; false when they could not all be written.
  bool Write(const void* data, size_t size);
  bool Seek(uint64_t offset);
  int64_t Size() const;
  bool Sync();
  void Close();

 private:
  bool SyncAndCloseTemporary();

  int fd_ = -1;
  std::string tempHost_;   // the temporary file while one is open
  std::string finalHost_;  // where it goes on commit
};

// Tests: called right after each commit's rename or link, while the
// temporary name of a linked file still exists, so a test can end the
// process at the moment a writer is most exposed.
void SetFileCommitHook(void (*afterCommit)());
// Tests: called right before each fsync, link, rename and unlink that a
// write or a delete makes, so a test can end the process at every step.
void SetFileStepHook(void (*beforeStep)());

}  // namespace plat
