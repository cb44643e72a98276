/*
 * Keeps the song, folder and playlist lists as globals and supplies the case-insensitive order,
 * the extension tests and the path helpers used to fill them. The three SortList overloads all end
 * in the text form of NameLessNoCase, so paths, rows and pairs sort alike. The path helpers copy
 * out of views and return new strings. GetSongTitle is the one function here that needs an open
 * audio session, and it leaves its result in the shared SongTitle.
 */
#include "orvan/core/library/library_lists.h"

#include <algorithm>

#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "platform/text/format.h"

using plat::U16;
using plat::U16View;

EntryList PlayList;
int CurrentIndex = -1;
uint8_t PlaySubList = 0;
PathList LibrarySongs;
EntryList AlbumFolders;
EntryList FolderList;
PathList PlaylistFiles;
PathList AlbumSongs;
PathList AlbumFlowSongs;
U16 SongTitle;

void ClearLibraryLists() {
  PlayList.clear();
  CurrentIndex = -1;
  PlaySubList = 0;
  LibrarySongs.clear();
  AlbumFolders.clear();
  FolderList.clear();
  PlaylistFiles.clear();
  AlbumSongs.clear();
  AlbumFlowSongs.clear();
  SongTitle.clear();
}

// The pointer goes straight into PlayList, so adding, removing or sorting entries can leave it
// dangling or on another song. Fetch it again after such a change.
ListEntry* CurrentEntry() {
  // Covers both the -1 of no current entry and an index left past the end after the queue got
  // shorter.
  if (CurrentIndex < 0 || CurrentIndex >= NoMusic()) return nullptr;
  return &PlayList[size_t(CurrentIndex)];
}

bool NameLessNoCase(U16View a, U16View b) { return plat::CompareNoCase(a, b) < 0; }

bool NameLessNoCase(const ListEntry& a, const ListEntry& b) { return NameLessNoCase(a.Text, b.Text); }

bool PairNameLessNoCase(const std::pair<U16, U16>& a, const std::pair<U16, U16>& b) {
  return NameLessNoCase(a.second, b.second);
}

void SortList(PathList& list) {
  std::stable_sort(list.begin(), list.end(), [](const U16& a, const U16& b) { return NameLessNoCase(a, b); });
}

void SortList(EntryList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const ListEntry& a, const ListEntry& b) { return NameLessNoCase(a, b); });
}

// Sorts by the second member only; the first travels with it, so each path stays with its name.
void SortList(std::vector<std::pair<U16, U16>>& list) { std::stable_sort(list.begin(), list.end(), PairNameLessNoCase); }

bool HasExtension(U16View name, const char16_t (&extension)[4]) {
  // Keeps the subtraction below from wrapping. A name that is nothing but ".mp3" is long enough
  // and passes.
  if (name.size() < 4) return false;
  U16View tail = name.substr(name.size() - 4);
  if (tail[0] != u'.') return false;
  for (size_t i = 0; i < 3; ++i)
    if (plat::FoldAscii(tail[i + 1]) != plat::FoldAscii(extension[i])) return false;
  return true;
}

bool HasWmaExtension(U16View name) { return HasExtension(name, u"wma"); }
bool HasWavExtension(U16View name) { return HasExtension(name, u"wav"); }
bool HasM4aExtension(U16View name) { return HasExtension(name, u"m4a"); }
bool HasAacExtension(U16View name) { return HasExtension(name, u"aac"); }
bool Has3gpExtension(U16View name) { return HasExtension(name, u"3gp"); }

bool IsMusicFileName(U16View name) {
  return HasExtension(name, u"mp2") || HasExtension(name, u"mp3") || HasExtension(name, u"mp4") ||
         HasWmaExtension(name) || HasWavExtension(name) || HasM4aExtension(name) || HasAacExtension(name) ||
         Has3gpExtension(name);
}

bool IsPlaylistFileName(U16View name) { return HasExtension(name, u"m3u") || HasExtension(name, u"pls"); }

namespace {

// Index of the last occurrence of the path's first unit at index 2 or
// above; npos when there is none.
size_t LastSeparatorFrom2(U16View path) {
  if (path.size() < 3) return U16View::npos;
  // Stopping at index 2 keeps a leading separator from counting as the cut: "\Music\a.mp3" gives
  // 6, while "\a.mp3" gives npos.
  for (size_t i = path.size() - 1; i >= 2; --i)
    if (path[i] == path[0]) return i;
  return U16View::npos;
}

}  // namespace

U16 CopyFolderPart(U16View path, size_t size) {
  // A size of 0 leaves no room even for the terminator, and size - 1 below would wrap.
  if (size == 0) return U16();
  U16 folder;
  if (path.empty()) return folder;
  size_t cut = LastSeparatorFrom2(path);
  // "\Music\a.mp3" gives "\Music"; a file directly in the root, such as "\a.mp3", gives "\".
  folder = cut == U16View::npos ? U16(path.substr(0, 1)) : U16(path.substr(0, cut));
  if (folder.size() > size - 1) folder.resize(size - 1);
  return folder;
}

// When c is absent, find returns npos and substr then takes the whole text.
U16 CopyUntilChar(char16_t c, U16View text) { return U16(text.substr(0, text.find(c))); }

U16 CopyWithoutFirstChar(U16View text) { return text.size() <= 1 ? U16() : U16(text.substr(1)); }

U16 CopyFileNamePart(U16View path) {
  size_t cut = path.find_last_of(u'\\');
  // A lone leading backslash does not count as a cut, so "\a.mp3" comes back whole, backslash
  // included.
  if (cut == U16View::npos || cut == 0) return U16(path);
  return U16(path.substr(cut + 1));
}

bool HasSubfolder(U16View folder) {
  if (plat::EqualNoCase(folder, u"\\windows")) return true;
  U16 pattern;
  if (!plat::JoinPath(folder, u"*", &pattern)) return false;
  if (DebugOn) DebugText(plat::Format(u"check subfolder:%s|%s", folder, pattern));
  std::vector<plat::FindEntry> entries;
  bool found = false;
  if (plat::FindFiles(pattern, &entries)) {
    found = std::any_of(entries.begin(), entries.end(), [](const plat::FindEntry& e) {
      return (e.attributes & plat::kFileAttributeDirectory) && !(e.attributes & plat::kFileAttributeHidden);
    });
  }
  if (DebugOn) DebugText(plat::Format(u"%d", found ? 1 : 0));
  return found;
}

int GetSongTitle(AudioSession* session, U16View path) {
  SongTitle.clear();
  if (!session) return 0;
  // The session keeps its open file between calls, so asking again for the same path skips the
  // reopening.
  if (session->Info().Path != path) OpenAudioFile(*session, path);
  TagInfo tags{};
  ReadAudioFileTags(*session, &tags, Settings.FastAlbumPic, u"");
  // The search for the terminator is bounded by kTagTextUnits, so a title that fills its field is
  // not read past the end.
  U16View title(tags.Title, size_t(std::find(tags.Title, tags.Title + kTagTextUnits, u'\0') - tags.Title));
  if (!title.empty()) {
    SongTitle = title.substr(0, plat::kMaxPath);
    return 1;
  }
  size_t cut = LastSeparatorFrom2(path);
  if (cut != U16View::npos) {
    U16View name = path.substr(cut + 1);
    // Drops the last four units, dot and extension: "Song.mp3" becomes "Song". A name under four
    // units gives an empty title.
    SongTitle = U16(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
  }
  return 1;
}
