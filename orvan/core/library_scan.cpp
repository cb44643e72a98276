/*
 * Fills the global library lists by walking the folder tree from a root. SearchLibrary collects
 * the root's playlists, has FindMusicFolders record the album folders, sorts those, then lists
 * each one again for its songs and remaining playlists. The walk keeps its own stack of listings
 * instead of recursing. LibrarySongs is only appended to, so SearchLibraryOnStart empties it
 * before the scan.
 */
#include "orvan/core/library_scan.h"

#include "orvan/core/library_seam.h"
#include "orvan/core/services.h"
#include "platform/cursor.h"
#include "platform/text/format.h"

using plat::FindEntry;
using plat::U16;
using plat::U16View;

namespace {

void Debug(U16View format, U16View text) {
  if (LibraryDebugOn()) LibraryDebugPrint(plat::Format(format, text));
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
  // Lets the walk resume this listing where it stopped once a sub-folder's frame is popped.
  size_t next = 0;
  bool recorded = false;  // the folder is in AlbumFolders
};

}  // namespace

// Walks depth first: a sub-folder's frame goes on top and is finished before its parent continues.
// The order of AlbumFolders therefore follows the listings until the caller sorts it.
int FindMusicFolders(U16View root) {
  int count = 0;
  std::vector<WalkFrame> stack;
  auto enter = [&](U16 folder) {
    WalkFrame frame;
    U16 pattern;
    bool listed = ListFolder(folder, &frame.entries, &pattern);
    Debug(u"ds:%s", pattern);
    // A folder that cannot be listed gets no frame, so the walk passes over it and carries on with
    // its siblings.
    if (!listed) return;
    frame.folder = std::move(folder);
    stack.push_back(std::move(frame));
  };
  enter(U16(root));
  while (!stack.empty()) {
    WalkFrame& frame = stack.back();
    if (frame.next >= frame.entries.size()) {
      stack.pop_back();
      continue;
    }
    const FindEntry& entry = frame.entries[frame.next++];
    // The flag makes a folder with many songs enter AlbumFolders once. Later songs fall through to
    // the folder test below, which drops plain files.
    if (!frame.recorded && IsMusicFileName(entry.name)) {
      frame.recorded = true;
      AlbumFolders.push_back({frame.folder, 0, 0});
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

int ScanFolderSongs(U16View folder, PathList& songs) {
  std::vector<FindEntry> entries;
  U16 pattern;
  // A folder that cannot be listed returns 0, the same as one without music, and songs stays as it
  // was.
  if (!ListFolder(folder, &entries, &pattern)) return 0;
  int count = 0;
  for (const FindEntry& e : entries) {
    U16 path;
    if (!IsMusicFileName(e.name) || !plat::JoinPath(folder, e.name, &path)) continue;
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
  if (ListFolder(root, &entries, &pattern)) {
    Debug(u"Search PF:%s", pattern);
    for (const FindEntry& e : entries) {
      U16 path;
      if (!IsPlaylistFileName(e.name) || !plat::JoinPath(root, e.name, &path)) continue;
      Debug(u"pf:%s", path);
      PlaylistFiles.push_back(std::move(path));
    }
  }

  FindMusicFolders(root);
  // Must follow the walk and precede the loop below, because the folder order decides the song
  // order in LibrarySongs.
  SortList(AlbumFolders);

  int appended = 0;
  PathList songs;
  for (const ListEntry& album : AlbumFolders) {
    songs.clear();
    bool listed = ListFolder(album.Text, &entries, &pattern);
    Debug(u"search:%s", pattern);
    if (!listed) continue;
    // The root's playlists were found by the pass above.
    bool isRoot = album.Text == root;
    for (const FindEntry& e : entries) {
      bool music = IsMusicFileName(e.name);
      // Without the isRoot test, a root that holds music itself would have its playlists added
      // twice.
      if (!music && (isRoot || !IsPlaylistFileName(e.name))) continue;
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
    // Sorting each folder's songs separately keeps albums together; one sort over LibrarySongs
    // would order by whole path and could mix sub-folders among a folder's own songs.
    SortList(songs);
    appended += int(songs.size());
    for (U16& song : songs) LibrarySongs.push_back(std::move(song));
  }
  return appended;
}

void SearchLibraryOnStart() {
  LibrarySongs.clear();
  {
    // The inner block ends the wait cursor's lifetime before the row cache scroll is reset.
    plat::WaitCursor wait;
    SearchLibrary(LibraryRoot);
  }
  ResetRowCacheScroll();
}
