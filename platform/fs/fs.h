// The device file system: the folders and files the player sees.
//
// Paths here are the device's own: absolute, '\' separators, the root is the
// one-character path "\", no trailing separator, at most kMaxPath units. A
// mount table maps device folders to host folders; everything below a mount
// is looked up without regard to case, and no path can leave its mount.
// Host paths never leave platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/ustring.h"

namespace plat {

// The longest device path in UTF-16 units, without a terminator.
constexpr size_t kMaxPath = 259;

// File attributes as the player tests them.
constexpr uint32_t kFileAttributeHidden = 0x02;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

// --- Mounts -----------------------------------------------------------------

// Mounts the defaults of GetConfig(): "\" = deviceDir, "\Storage Card" =
// cardDir (else the XDG music folder, else ~/Music), and creates the program
// folder inside the device folder. False (with a log line) when there is no
// device folder or the program folder cannot be created.
bool MountDefaults();
// Adds a mount, or moves an existing one (same device path, any case) to a
// new host folder. False for a device path that is not valid.
bool MountFolder(U16View devicePath, const std::string& hostFolder);
void UnmountAll();

// Where the file system's log lines go (names skipped by a listing, joins
// refused at the limit). The default writes them to stderr; the player
// points it at its debug log.
using FsLogSink = void (*)(U16View line);
void SetFsLogSink(FsLogSink sink);

// --- Paths --------------------------------------------------------------------

// Brings outside input to device form: '/' read as '\', empty and "."
// components dropped, ".." resolved. False for a relative path, a ".." past
// the top of its mount, or a result longer than kMaxPath.
bool NormalizePath(U16View path, U16* out);
// "%s\%s" with folder and name, where the root folder adds nothing before
// the separator. A result longer than kMaxPath is refused (false, with a log
// line), never cut.
bool JoinPath(U16View folder, U16View name, U16* out);
// Wildcard match of a name, letters compared without case: '*' is any run of
// units, '?' exactly one; "*.*" matches every name.
bool MatchWildcard(U16View pattern, U16View name);

enum class SpecialFolder {
  MyMusic,        // "\My Documents\My Music" (never created by asking)
  ProgramFolder,  // "\Program Files\Orvan", the program's own writable folder
};
U16 GetSpecialFolder(SpecialFolder folder);

// --- Folders and attributes -----------------------------------------------------

// kInvalidFileAttributes when the path does not exist or cannot be used.
uint32_t GetFileAttributes(U16View path);
// True when the path is not empty and names an existing file or folder.
bool FileExists(U16View path);
// Size of a file in bytes; -1 when it is missing or a folder.
int64_t GetFileSize(U16View path);

struct FindEntry {
  U16 name;             // the entry's name, no folder
  uint32_t attributes;  // kFileAttributeDirectory, kFileAttributeHidden, ...
};
// Lists the entries of a folder that match the pattern's last component
// ("\Music\*", "\Music\AlbumArt_*_Large.jpg"), in name order, never "." or
// "..". Links to folders are not listed; host names that cannot be device
// names are skipped with a log line. Folders mounted inside the listed one
// appear as folders. False when the folder cannot be listed.
bool FindFiles(U16View pattern, std::vector<FindEntry>* entries);

// True when a new folder was made; false when it exists or cannot be made.
bool CreateFolder(U16View path);
// Deletes a file (not a folder). True when it was deleted.
bool DeleteFile(U16View path);
// Renames or moves a file or folder within its mount. An existing target is
// never replaced: the move fails instead.
bool MoveFile(U16View from, U16View to);

// --- Whole files written safely -------------------------------------------------

// Writes a temporary file in the same folder, syncs it and renames it over
// the path: a crash leaves the old file or the new one, never half of one.
bool WriteFileAtomic(U16View path, const void* data, size_t size);

enum class LinkResult { Written, Existed, Failed };
// Writes the file only when none exists: a complete temporary file is linked
// into place, so an existing file (or one made meanwhile) is always kept.
LinkResult WriteFileIfAbsent(U16View path, const void* data, size_t size);

// Removes the temporary files that writers killed before their commit left
// in a folder (".orvan-<pid>-<n>.tmp" of processes that no longer run).
void RemoveStaleTemporaryFiles(U16View folder);

// Reads a whole file of at most limit bytes. False when it cannot be read or
// is larger.
bool ReadWholeFile(U16View path, std::vector<uint8_t>* out, size_t limit);

}  // namespace plat
