#include "orvan/core/library/library_scan.h"

#include <algorithm>

#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/text/format.h"
#include "platform/window/cursor.h"

using plat::FindEntry;
using plat::U16;
using plat::U16View;

namespace {

void Debug(U16View format, U16View text) {
  if (DebugOn) DebugText(plat::Format(format, text));
}

bool IsVisibleFolder(const FindEntry& e) {
  return (e.attributes & plat::kFileAttributeDirectory) && !(e.attributes & plat::kFileAttributeHidden);
}

// Lists a folder ("%s\*", or "\*" for the root); false when it cannot be
// listed or its pattern would pass the limit.
bool ListFolder(U16View folder, std::vector<FindEntry>* entries, U16* pattern) {
  entries->clear();
  return plat::JoinPath(folder, u"*", pattern) && plat::FindFiles(*pattern, entries);
}

// One folder of the walk: its listing and how far the walk got in it.
struct WalkFrame {
  U16 folder;
  std::vector<FindEntry> entries;
  size_t next = 0;
  bool recorded = false;  // the folder is in AlbumFolders
};

// The walk of FindMusicFolders. With listings, the listing of each album
// folder is kept in the order the folders enter AlbumFolders, so the
// library scan need not list them again; rootEntries, when given, is the
// root's listing already made.
int WalkMusicFolders(U16View root, const std::vector<FindEntry>* rootEntries,
                     std::vector<std::vector<FindEntry>>* listings) {
  int count = 0;
  std::vector<WalkFrame> stack;
  auto enter = [&](U16 folder) {
    WalkFrame frame;
    U16 pattern;
    bool listed = ListFolder(folder, &frame.entries, &pattern);
    Debug(u"ds:%s", pattern);
    if (!listed) return;
    frame.folder = std::move(folder);
    stack.push_back(std::move(frame));
  };
  if (rootEntries) {
    U16 pattern;
    plat::JoinPath(root, u"*", &pattern);
    Debug(u"ds:%s", pattern);
    stack.push_back({U16(root), *rootEntries});
  } else {
    enter(U16(root));
  }
  while (!stack.empty()) {
    WalkFrame& frame = stack.back();
    if (frame.next >= frame.entries.size()) {
      stack.pop_back();
      continue;
    }
    const FindEntry& entry = frame.entries[frame.next++];
    if (!frame.recorded && IsMusicFileEntry(entry)) {
      frame.recorded = true;
      AlbumFolders.push_back({frame.folder, 0, 0});
      if (listings) listings->push_back(frame.entries);
      Debug(u"sf:%s", frame.folder);
      ++count;
      continue;
    }
    if (!IsVisibleFolder(entry)) continue;
    U16 path;
    if (!plat::JoinPath(frame.folder, entry.name, &path)) continue;
    Debug(u"s:%s", path);
    enter(std::move(path));  // may move the frames: frame is not used again
  }
  return count;
}

}  // namespace

bool IsMusicFileEntry(const FindEntry& entry) {
  return !(entry.attributes & plat::kFileAttributeDirectory) && IsMusicFileName(entry.name);
}

bool IsPlaylistFileEntry(const FindEntry& entry) {
  return !(entry.attributes & plat::kFileAttributeDirectory) && IsPlaylistFileName(entry.name);
}

int FindMusicFolders(U16View root) { return WalkMusicFolders(root, nullptr, nullptr); }

int ScanFolderSongs(U16View folder, PathList& songs) {
  std::vector<FindEntry> entries;
  U16 pattern;
  if (!ListFolder(folder, &entries, &pattern)) return 0;
  int count = 0;
  for (const FindEntry& e : entries) {
    U16 path;
    if (!IsMusicFileEntry(e) || !plat::JoinPath(folder, e.name, &path)) continue;
    songs.push_back(std::move(path));
    ++count;
  }
  return count;
}

int ScanAlbumSongs(U16View folder) { return ScanFolderSongs(folder, AlbumSongs); }

int SearchLibrary(U16View root) {
  AlbumFolders.clear();
  PlaylistFiles.clear();

  std::vector<FindEntry> entries;
  U16 pattern;
  bool listed = ListFolder(root, &entries, &pattern);
  if (listed) {
    Debug(u"Search PF:%s", pattern);
    for (const FindEntry& e : entries) {
      U16 path;
      if (!IsPlaylistFileEntry(e) || !plat::JoinPath(root, e.name, &path)) continue;
      Debug(u"pf:%s", path);
      PlaylistFiles.push_back(std::move(path));
    }
  }

  std::vector<std::vector<FindEntry>> listings;
  if (listed) WalkMusicFolders(root, &entries, &listings);
  // Sort the folders and their listings alike, equal folders kept in order.
  std::vector<size_t> order(AlbumFolders.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [](size_t a, size_t b) { return NameLessNoCase(AlbumFolders[a], AlbumFolders[b]); });
  EntryList folders;
  folders.reserve(order.size());
  for (size_t i : order) folders.push_back(std::move(AlbumFolders[i]));
  AlbumFolders = std::move(folders);

  int appended = 0;
  PathList songs;
  for (size_t k = 0; k < AlbumFolders.size(); ++k) {
    const ListEntry& album = AlbumFolders[k];
    songs.clear();
    plat::JoinPath(album.Text, u"*", &pattern);
    Debug(u"search:%s", pattern);
    // The root's playlists were found by the pass above.
    bool isRoot = album.Text == root;
    for (const FindEntry& e : listings[order[k]]) {
      bool music = IsMusicFileEntry(e);
      if (!music && (isRoot || !IsPlaylistFileEntry(e))) continue;
      U16 path;
      if (!plat::JoinPath(album.Text, e.name, &path)) continue;
      if (music) {
        Debug(u"mf:%s", path);
        songs.push_back(std::move(path));
      } else {
        Debug(u"pf:%s", path);
        PlaylistFiles.push_back(std::move(path));
      }
    }
    SortList(songs);
    appended += int(songs.size());
    for (U16& song : songs) LibrarySongs.push_back(std::move(song));
  }
  return appended;
}

void SearchLibraryOnStart() {
  LibrarySongs.clear();
  {
    plat::WaitCursor wait;
    SearchLibrary(LibraryRoot);
  }
  View.ResetRowCacheScroll();
}
