// Attributes, folder listings, and creating, deleting and moving entries.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/fs/fs.h"
#include "platform/fs/fs_host.h"
#include "platform/text/format.h"

namespace plat {
namespace {

// Never returns 0: kFileAttributeNormal stands alone and is used only when no other bit applies. A
// folder named .cache gets the directory and hidden bits together, while song.mp3 gets just the
// normal one.
uint32_t Attributes(bool folder, U16View name) {
  uint32_t attributes = folder ? kFileAttributeDirectory : 0;
  if (!name.empty() && name[0] == u'.') attributes |= kFileAttributeHidden;
  return attributes ? attributes : kFileAttributeNormal;
}

uint32_t AttributesOf(const struct stat& st, U16View name) { return Attributes(S_ISDIR(st.st_mode), name); }

// Names that differ only in case tie in CompareNoCase, so the exact comparison decides between
// them and the sorted order does not depend on the order of the host's listing.
bool EntryOrder(const FindEntry& a, const FindEntry& b) {
  int c = CompareNoCase(a.name, b.name);
  return c != 0 ? c < 0 : a.name < b.name;
}

// The folder part of a pattern, and its last component.
bool SplitPattern(U16View pattern, U16* folder, U16* name) {
  // \Music\*.mp3 splits into \Music and *.mp3, and \* into the root and *. A pattern that ends in
  // a separator is refused because its last component is empty.
  size_t cut = pattern.find_last_of(u"\\/");
  if (cut == U16View::npos) return false;
  *folder = cut == 0 ? U16(u"\\") : U16(pattern.substr(0, cut));
  *name = pattern.substr(cut + 1);
  return !name->empty();
}

}  // namespace

uint32_t GetFileAttributes(U16View path) {
  ResolvedPath resolved;
  if (!ResolvePath(path, &resolved)) return kInvalidFileAttributes;
  struct stat st;
  // stat follows a link, so a link to a file reports on its target and a dangling link counts as
  // no file.
  if (stat(resolved.host.c_str(), &st) != 0) return kInvalidFileAttributes;
  U16View last = resolved.components.empty() ? U16View() : U16View(resolved.components.back());
  return AttributesOf(st, last);
}

bool FileExists(U16View path) { return !path.empty() && GetFileAttributes(path) != kInvalidFileAttributes; }

int64_t GetFileSize(U16View path) {
  std::string host;
  struct stat st;
  if (!ToHostPath(path, &host) || stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return int64_t(st.st_size);
}

// A folder without matches gives true and an empty list; false means that the pattern or the
// folder could not be used.
bool FindFiles(U16View pattern, std::vector<FindEntry>* entries) {
  entries->clear();
  U16 folder, wildcard;
  ResolvedPath resolved;
  if (!SplitPattern(pattern, &folder, &wildcard) || !ResolvePath(folder, &resolved)) return false;
  // Every name listed must still join to a device path.
  size_t folderLength = 0;
  // Each component counts with its separator: \Music\Rock gives 6 + 5 = 11, and song.mp3 inside it
  // makes 11 + 1 + 8 = 20 characters, which is what kMaxPath is checked against.
  for (const U16& c : resolved.components) folderLength += c.size() + 1;

  DIR* dir = opendir(resolved.host.c_str());
  if (!dir) return false;
  while (dirent* e = readdir(dir)) {
    std::string_view hostName = e->d_name;
    if (hostName == "." || hostName == "..") continue;
    U16 name;
    if (!DeviceNameFromHost(hostName, &name) || folderLength + 1 + name.size() > kMaxPath) {
      FsLog(Format(u"skipped a name the device cannot use in %s: %s", folder, FromUtf8(hostName)));
      continue;
    }
    if (!MatchWildcard(wildcard, name)) continue;
    bool folder;
    // readdir may report a link or an unknown type, depending on the host file system; just these
    // entries cost an extra fstatat.
    if (e->d_type == DT_DIR || e->d_type == DT_REG) {
      folder = e->d_type == DT_DIR;
    } else {
      struct stat st;
      if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISLNK(st.st_mode)) {
        // Links to files are followed; links to folders and dangling links are not listed.
        if (fstatat(dirfd(dir), e->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode)) continue;
      }
      folder = S_ISDIR(st.st_mode);
    }
    // Computed before the push, because the name is moved into the entry there and could no longer
    // be examined.
    uint32_t attributes = Attributes(folder, name);
    entries->push_back({std::move(name), attributes});
  }
  closedir(dir);

  // A mount hides a host entry of the same name, in whatever case, so that the name is listed
  // once. If the mount's host folder does not exist, the host entry stays.
  for (MountChild& child : MountsInside(resolved.components)) {
    struct stat st;
    if (!MatchWildcard(wildcard, child.name) || stat(child.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    std::erase_if(*entries, [&](const FindEntry& e) { return EqualNoCase(e.name, child.name); });
    entries->push_back({child.name, AttributesOf(st, child.name)});
  }
  std::sort(entries->begin(), entries->end(), EntryOrder);
  return true;
}

bool CreateFolder(U16View path) {
  std::string host;
  return ToHostPath(path, &host) && mkdir(host.c_str(), 0777) == 0;
}

bool DeleteFile(U16View path) {
  ResolvedPath resolved;
  struct stat st;
  if (!ResolvePath(path, &resolved) || resolved.isMountPoint) return false;
  // lstat looks at the link itself, so deleting a link to a file removes the link and leaves its
  // target.
  if (lstat(resolved.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  BeforeFileStep();
  return unlink(resolved.host.c_str()) == 0;
}

bool MoveFile(U16View from, U16View to) {
  ResolvedPath source, target;
  if (!ResolvePath(from, &source) || !ResolvePath(to, &target)) return false;
  if (source.isMountPoint || target.isMountPoint) return false;
  struct stat st;
  if (lstat(source.host.c_str(), &st) != 0) return false;
  // Happens when \a\song.mp3 is moved to \a\Song.mp3 and only song.mp3 exists: the lookup without
  // case leads both to the same host file. The last component is then put back as the caller
  // spelled it.
  if (source.host == target.host) {
    // Only the case of the name changes: the target resolved to the source.
    size_t cut = target.host.rfind('/');
    std::string renamed = target.host.substr(0, cut + 1) + ToUtf8(target.components.back());
    if (renamed == source.host) return true;
    target.host = renamed;
  }
  // The kernel checks for an existing target and renames in one step, so a file that appears there
  // meanwhile is not overwritten. Errors other than the two below are final, so a move across host
  // file systems fails.
  if (renameat2(AT_FDCWD, source.host.c_str(), AT_FDCWD, target.host.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A host file system without no-replace renames.
  if (S_ISDIR(st.st_mode)) {
    // A plain rename would replace an empty folder at the target, so an existing entry is looked
    // for first.
    if (lstat(target.host.c_str(), &st) == 0) return false;
    return rename(source.host.c_str(), target.host.c_str()) == 0;
  }
  // link fails when the target exists, which gives files the no-replace rule without renameat2.
  // Folders cannot be hard-linked, hence their own branch above.
  if (link(source.host.c_str(), target.host.c_str()) != 0) return false;
  unlink(source.host.c_str());
  return true;
}

}  // namespace plat
