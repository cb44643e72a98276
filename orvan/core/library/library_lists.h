// The library in memory: the song, folder and playlist lists, the one order
// they share, the music and playlist name tests and the path helpers.
//
// Every list lives for the whole run and is used on the UI thread only.
// Each count is the length of its list, so the two can never disagree.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/text/ustring.h"

class AudioSession;

struct ListEntry {
  plat::U16 Text;      // a song or folder path, or a row text
  uint8_t Number = 0;  // play count, has-sub-folder flag, or song number
  int32_t Value = 0;   // play identity, or duration in seconds
};

using EntryList = std::vector<ListEntry>;
using PathList = std::vector<plat::U16>;

// The play queue: song paths with play count and play identity.
extern EntryList PlayList;
// The queue position: the index of the current entry, or -1 while no entry
// is current. A queue read from the list files has no current entry until a
// song is chosen, so every reader of the queue looks it up through
// CurrentEntry() and searches from index 0 when there is none.
extern int CurrentIndex;
ListEntry* CurrentEntry();
// 0 while PlayList holds LibrarySongs in library order, 1 after it was made
// from a list screen's rows.
extern uint8_t PlaySubList;

// Every song of the library, album folder after album folder.
extern PathList LibrarySongs;
// The album folders of the library, sorted. Only the scan and the list-file
// readers write it: the folder-browser rows and the title rows live in
// FolderList, so the album table can always be rebuilt from this list.
extern EntryList AlbumFolders;
// The rows of the folder browser, or the title rows of the current album.
extern EntryList FolderList;
// The playlist files of the library root and the album folders.
extern PathList PlaylistFiles;
// The music files of the current song's folder, sorted.
extern PathList AlbumSongs;
// The music files of the album on the back of an album-flow cover.
extern PathList AlbumFlowSongs;

inline int NoMusic() { return int(PlayList.size()); }
inline int LibrarySongCount() { return int(LibrarySongs.size()); }
inline int FolderCount() { return int(AlbumFolders.size()); }
inline int PlaylistFileCount() { return int(PlaylistFiles.size()); }
inline int AlbumSize() { return int(AlbumSongs.size()); }

// The last title made by GetSongTitle (at most 259 units).
extern plat::U16 SongTitle;

// Empties every list (the end of the run, and tests).
void ClearLibraryLists();

// --- Order ------------------------------------------------------------------

// a before b: A-Z folded to a-z, then 16-bit values; the shorter text first
// on a common prefix. Texts equal but for case order neither way.
bool NameLessNoCase(plat::U16View a, plat::U16View b);
bool NameLessNoCase(const ListEntry& a, const ListEntry& b);
// The same order on the names of (path, name) pairs.
bool PairNameLessNoCase(const std::pair<plat::U16, plat::U16>& a, const std::pair<plat::U16, plat::U16>& b);

// Stable sorts: entries that compare equal keep their order.
void SortList(PathList& list);
void SortList(EntryList& list);
void SortList(std::vector<std::pair<plat::U16, plat::U16>>& list);

// --- Names --------------------------------------------------------------------

// The last four units are '.' and the extension: letters in any case,
// digits exactly.
bool HasExtension(plat::U16View name, const char16_t (&extension)[4]);
bool HasWmaExtension(plat::U16View name);
bool HasWavExtension(plat::U16View name);
bool HasM4aExtension(plat::U16View name);
bool HasAacExtension(plat::U16View name);
bool Has3gpExtension(plat::U16View name);
// .mp2 .mp3 .mp4 .wma .wav .m4a .aac .3gp
bool IsMusicFileName(plat::U16View name);
// .m3u .pls
bool IsPlaylistFileName(plat::U16View name);

// --- Paths --------------------------------------------------------------------

// The folder of a file: the path cut at the last occurrence, at index 2 or
// above, of the path's first character; otherwise only its first character.
// At most size - 1 units are kept (size counts a terminator).
plat::U16 CopyFolderPart(plat::U16View path, size_t size = plat::kMaxPath + 1);
// The text up to, not including, the first occurrence of c.
plat::U16 CopyUntilChar(char16_t c, plat::U16View text);
// The text without its first unit.
plat::U16 CopyWithoutFirstChar(plat::U16View text);
// The part after the last '\' at index 1 or above; the whole path without one.
plat::U16 CopyFileNamePart(plat::U16View path);

using plat::FileExists;

// True when the folder holds a sub-folder that is not hidden; "\windows"
// always does.
bool HasSubfolder(plat::U16View folder);

// Puts the song's title into SongTitle: its title tag, else its file name
// without the extension. The tags are read through the caller's session on
// the inspector (which opens the song unless it is the file already open).
// 0 (SongTitle empty) without a session.
int GetSongTitle(AudioSession* session, plat::U16View path);
