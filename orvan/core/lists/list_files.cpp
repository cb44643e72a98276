/*
 * Carries the playlist files, the library and the play queue between memory and disk.
 * LoadLibraryOnStart picks the readers by which files exist, and SaveLists arranges the files for
 * that choice. The presence of orvan.blt is the switch: with it, library and queue are read
 * separately; without it, orvan.plt fills both. The lists are globals that the readers clear and
 * refill, and the album folders are not stored but worked out from the song order.
 */
#include "orvan/core/lists/list_files.h"

#include "orvan/core/library/library_scan.h"
#include "orvan/core/lists/list_file_format.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs_file.h"
#include "platform/text/format.h"
#include "platform/window/cursor.h"

using plat::U16;
using plat::U16View;

namespace {

constexpr const char16_t* kPlaylistsFile = u"orvan.bpt";
constexpr const char16_t* kLibraryFile = u"orvan.blt";
constexpr const char16_t* kQueueFile = u"orvan.plt";

void Debug(const U16& line) {
  if (DebugOn) DebugText(line);
}

std::vector<ListRecord> FromPaths(const PathList& paths) {
  std::vector<ListRecord> records;
  records.reserve(paths.size());
  for (const U16& p : paths) records.push_back({p, 0});
  return records;
}

std::vector<ListRecord> FromQueue() {
  std::vector<ListRecord> records;
  records.reserve(PlayList.size());
  for (const ListEntry& e : PlayList) records.push_back({e.Text, uint16_t(e.Value)});
  return records;
}

void Write(const char16_t* name, const std::vector<ListRecord>& records, ListFileKind kind) {
  if (records.size() > kMaxListRecords)
    Debug(plat::Format(u"%s keeps %d of %d entries", name, int(kMaxListRecords), int(records.size())));
  std::vector<uint8_t> bytes = EncodeListFile(records, kind);
  if (!plat::WriteFileAtomic(ListFilePath(name), bytes.data(), bytes.size()))
    Debug(plat::Format(u"cannot write %s", name));
}

void Delete(const char16_t* name) { plat::DeleteFile(ListFilePath(name)); }

// Compares paths exactly and in order: the same songs shuffled, or one path differing in case,
// count as a different list.
bool QueueIsLibrary() {
  if (PlayList.size() != LibrarySongs.size()) return false;
  for (size_t i = 0; i < PlayList.size(); ++i)
    if (PlayList[i].Text != LibrarySongs[i]) return false;
  return true;
}

// Reads one list file's usable records; none when it cannot be read.
std::vector<ListRecord> ReadRecords(const char16_t* name, ListFileKind kind) {
  std::vector<ListRecord> records;
  plat::File file;
  if (!file.Open(ListFilePath(name), plat::File::Mode::Read)) return records;
  int64_t size = file.Size();
  if (size < 0) return records;
  // No more is read than the largest file the encoder can make, 2 + 65535 * 522 = 34209272 bytes,
  // so an oversized file cannot demand unbounded memory.
  std::vector<uint8_t> bytes(size_t(std::min<int64_t>(size, int64_t(kMaxListFileBytes))));
  // Cut to what was really read, so that the decoder does not take the unfilled zero bytes for
  // records.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  ListFileStats stats = DecodeListFile(bytes.data(), bytes.size(), kind, &records);
  if (stats.truncated || stats.skipped)
    Debug(plat::Format(u"%s damaged: %d of %d entries read", name, int(records.size()),
                                   int(stats.declared)));
  return records;
}

// The album folders in the order of the songs: a new folder at each change.
void DeriveAlbumFolders() {
  U16 previous;
  for (const U16& song : LibrarySongs) {
    U16 folder = CopyFolderPart(song);
    // Only neighbours are compared: songs from A, A, B, A give the folders A, B, A. The empty test
    // lets the first song open a folder even when its folder part is empty and so equals the
    // initial previous; it relies on the callers clearing AlbumFolders first.
    if (!AlbumFolders.empty() && plat::EqualNoCase(folder, previous)) continue;
    AlbumFolders.push_back({folder, 0, 0});
    previous = std::move(folder);
  }
}

}  // namespace

U16 ListFilePath(U16View name) {
  U16 path;
  plat::JoinPath(ProgramFolder, name, &path);
  return path;
}

void SaveLists() {
  // Deleted rather than left, or the next start would bring back playlists that are gone.
  if (PlaylistFiles.empty()) Delete(kPlaylistsFile);
  else Write(kPlaylistsFile, FromPaths(PlaylistFiles), ListFileKind::Paths);

  // Unless the alpha is 32 the queue is left out, and the library, if there is one, is saved alone
  // with identity 0.
  bool played = NowPlayingAlpha == 32 && !PlayList.empty();
  // PlaySubList 1 keeps two files even when the queue equals the library; LoadLibraryOnStart then
  // finds orvan.blt and sets PlaySubList to 1 again.
  if (played && !LibrarySongs.empty() && (PlaySubList == 1 || !QueueIsLibrary())) {
    // The library first: an orvan.plt beside a missing orvan.blt would be
    // read as the whole library.
    Write(kLibraryFile, FromPaths(LibrarySongs), ListFileKind::Paths);
    Write(kQueueFile, FromQueue(), ListFileKind::PathsWithIdentity);
  } else if (played || !LibrarySongs.empty()) {
    // orvan.plt is the library: in place before orvan.blt goes.
    Write(kQueueFile, played ? FromQueue() : FromPaths(LibrarySongs), ListFileKind::PathsWithIdentity);
    Delete(kLibraryFile);
  }
  // Otherwise no library is reachable: the last known one stays as it was.
}

void ReadBrowsePlayList() {
  plat::WaitCursor wait;
  PlaylistFiles.clear();
  for (ListRecord& r : ReadRecords(kPlaylistsFile, ListFileKind::Paths)) PlaylistFiles.push_back(std::move(r.path));
  Debug(plat::Format(u"ReadBrowsePlayList %d", PlaylistFileCount()));
}

void ReadBrowseList() {
  plat::WaitCursor wait;
  LibrarySongs.clear();
  AlbumFolders.clear();
  for (ListRecord& r : ReadRecords(kLibraryFile, ListFileKind::Paths)) LibrarySongs.push_back(std::move(r.path));
  DeriveAlbumFolders();
  Debug(plat::Format(u"ReadBrowseList %d %d", LibrarySongCount(), FolderCount()));
}

void ReadPlayList() {
  plat::WaitCursor wait;
  PlayList.clear();
  for (ListRecord& r : ReadRecords(kQueueFile, ListFileKind::PathsWithIdentity))
    PlayList.push_back({std::move(r.path), 0, r.identity});
  Debug(plat::Format(u"ReadPlayList %d", NoMusic()));
}

void ReadMasterPlayList() {
  {
    plat::WaitCursor wait;
    LibrarySongs.clear();
    AlbumFolders.clear();
    PlayList.clear();
    for (ListRecord& r : ReadRecords(kQueueFile, ListFileKind::PathsWithIdentity)) {
      // Copied before the move on the next line, after which r.path can no longer be relied on.
      LibrarySongs.push_back(r.path);
      PlayList.push_back({std::move(r.path), 0, r.identity});
    }
    DeriveAlbumFolders();
  }
  View.ResetRowCacheScroll();
  Debug(plat::Format(u"ReadMasterPlayList %d %d", LibrarySongCount(), FolderCount()));
}

void LoadLibraryOnStart() {
  ReadBrowsePlayList();
  if (plat::FileExists(ListFilePath(kLibraryFile))) {
    PlaySubList = 1;
    ReadBrowseList();
    // With orvan.blt but no orvan.plt, the library loads and the queue stays empty.
    ReadPlayList();
  } else {
    PlaySubList = 0;
    if (plat::FileExists(ListFilePath(kQueueFile))) ReadMasterPlayList();
    else SearchLibraryOnStart();
  }
}
