/*
 * Builds paths inside an album folder and looks up its first music file, its cover picture and its
 * caption. A path that cannot be joined is treated like a missing file, never used in a shortened
 * form. The cover search goes from fixed names to the AlbumArt patterns and then to the caller's
 * default. KeepAsFolderPicture stores an extracted cover under the first of those fixed names, so
 * later searches find it before the others.
 */
#include "orvan/core/library/album_folder.h"

#include <vector>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/library/library_scan.h"
#include "platform/fs/fs.h"

using plat::U16;
using plat::U16View;

namespace {

// Embedded pictures larger than this are not kept as folder pictures.
constexpr size_t kMaxFolderPictureBytes = 16u << 20;

// The name of the first entry matching the pattern in the folder.
bool FindFirstMatch(U16View folder, U16View pattern, U16* name) {
  U16 search;
  std::vector<plat::FindEntry> entries;
  if (!plat::JoinPath(folder, pattern, &search) || !plat::FindFiles(search, &entries)) return false;
  for (const plat::FindEntry& e : entries) {
    // A directory can match the pattern too, and it is no picture to load.
    if (e.attributes & plat::kFileAttributeDirectory) continue;
    *name = e.name;
    return true;
  }
  return false;
}

}  // namespace

U16 FolderFilePath(U16View folder, U16View name) {
  U16 path;
  if (!plat::JoinPath(folder, name, &path)) return U16();
  return path;
}

int FindFirstMusicFile(U16View folder, U16* name) {
  U16 pattern;
  std::vector<plat::FindEntry> entries;
  if (!plat::JoinPath(folder, u"*", &pattern) || !plat::FindFiles(pattern, &entries)) return 0;
  for (const plat::FindEntry& e : entries) {
    if (!IsMusicFileEntry(e)) continue;
    *name = e.name;
    return 1;
  }
  return 0;
}

U16 CopyAfterLastChar(char16_t separator, U16View text) {
  size_t cut = text.find_last_of(separator);
  return cut == U16View::npos ? U16(text) : U16(text.substr(cut + 1));
}

U16 AlbumFolderName(U16View folder) {
  // "\Music\Rock" gives "Rock"; the root "\" leaves nothing after its separator and so gets the
  // caption "\".
  U16 name = CopyAfterLastChar(u'\\', folder);
  return name.empty() ? U16(u"\\") : name;
}

int FindAlbumArtJpg(U16View folder, U16* path) {
  for (const char16_t* pattern : {u"AlbumArt_*_Large.jpg", u"AlbumArt_*_Small.jpg"}) {
    U16 name;
    // All Large matches are preferred to Small ones; a match whose full path cannot be joined
    // sends the search on to the next pattern.
    if (FindFirstMatch(folder, pattern, &name) && plat::JoinPath(folder, name, path)) return 1;
  }
  return 0;
}

int FindFolderPicture(U16View folder, U16* path, U16View defaultPath) {
  for (const char16_t* name : {u"folder.jpg", u"cover.jpg", u"folder.jpeg"}) {
    U16 candidate = FolderFilePath(folder, name);
    if (!candidate.empty() && plat::GetFileAttributes(candidate) != plat::kInvalidFileAttributes) {
      *path = std::move(candidate);
      return 1;
    }
  }
  if (FindAlbumArtJpg(folder, path)) return 1;
  *path = U16(defaultPath);
  return 0;
}

U16 KeepAsFolderPicture(U16View picturePath, U16View folder) {
  U16 target = FolderFilePath(folder, kFolderPictureName);
  std::vector<uint8_t> bytes;
  // The source is read and checked before the album folder is touched. An empty picture is
  // refused, because as "folder.jpg" it would win every later cover search.
  if (target.empty() || !plat::ReadWholeFile(picturePath, &bytes, kMaxFolderPictureBytes) || bytes.empty())
    return U16();
  // What a keeper killed before its link left in the user's folder goes
  // before this one writes there.
  plat::RemoveStaleTemporaryFiles(folder);
  // Only Failed gives an empty result; when the target was already there, its path is returned
  // although the bytes just read went unused.
  if (plat::WriteFileIfAbsent(target, bytes.data(), bytes.size()) == plat::LinkResult::Failed) return U16();
  return target;
}
