#include "orvan/ui/row_lists/title_rows.h"

#include <limits>

#include "orvan/core/library/album_folder.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"

using plat::U16;
using plat::U16View;

int FlowTitlesOrdinal = -1;

namespace {

// The title and duration of one song through a whole session on the
// inspector; the file name and 0 without one.
TitleRow SongRow(U16View path, size_t index) {
  TitleRow row;
  row.number = uint8_t(index + 1);
  if (AudioInspector) {
    AudioSession session;
    GetSongTitle(&session, path);
    int seconds = GetAudioFileDuration(session);
    row.seconds = seconds > 0 ? uint32_t(seconds) : 0;
    CloseAudioFile(session);
  } else {
    GetSongTitle(nullptr, path);
  }
  row.title = CacheText(SongTitle);
  return row;
}

void AppendRows(EntryList& list, const std::vector<TitleRow>& rows) {
  for (const TitleRow& row : rows) {
    uint32_t seconds = std::min<uint32_t>(row.seconds, std::numeric_limits<int32_t>::max());
    list.push_back({row.title, row.number, int32_t(seconds)});
  }
}

}  // namespace

std::vector<TitleRow> LoadFolderTitleRows(U16View folder, const PathList& songs, bool* made) {
  const U16 path = FolderFilePath(folder, kTitleCacheName);
  std::vector<TitleRow> rows;
  const bool read = ReadTitleCacheFile(path, &rows) != 0;
  if (made) *made = !read;
  if (read) {
    // Rows past the last song are ignored; songs past a full file are read.
    if (rows.size() > songs.size()) rows.resize(songs.size());
    if (rows.size() == kMaxTitleRows)
      for (size_t i = kMaxTitleRows; i < songs.size(); ++i) rows.push_back(SongRow(songs[i], i));
    return rows;
  }
  for (size_t i = 0; i < songs.size(); ++i) rows.push_back(SongRow(songs[i], i));
  if (!path.empty()) WriteTitleCacheFile(path, rows);
  return rows;
}

void LoadCurrentAlbumTitles() {
  SizeTrackListBackground();
  FolderList.clear();
  const ListEntry* current = CurrentEntry();
  if (current) AppendRows(FolderList, LoadFolderTitleRows(CopyFolderPart(current->Text), AlbumSongs));
  ResetTitleRowRing(AlbumSize());
}

void LoadAlbumFlowTitles(int flowCurrent, U16View folder) {
  if (flowCurrent == FlowTitlesOrdinal) return;
  if (DebugOn) DebugPrint(u"start load af af");
  FlowTitlesOrdinal = flowCurrent;

  AlbumFlowSongs.clear();
  ScanFolderSongs(folder, AlbumFlowSongs);
  SortList(AlbumFlowSongs);
  const int count = int(AlbumFlowSongs.size());
  SetFlowTrackListRows(count);
  DrawFlowInfoPanel();

  FolderList.clear();
  if (DebugOn && !plat::FileExists(FolderFilePath(folder, kTitleCacheName))) DebugPrint(u"no af cache");
  AppendRows(FolderList, LoadFolderTitleRows(folder, AlbumFlowSongs));
  ResetTitleRowRing(count);
  if (DebugOn) DebugPrint(u"end load af af");
}

void FillAlbumSongList(U16View folder) {
  PathList songs;
  ScanFolderSongs(folder, songs);
  SortList(songs);
  std::vector<TitleRow> rows = LoadFolderTitleRows(folder, songs);
  for (size_t i = 0; i < rows.size(); ++i) AddSubSongsRow(songs[i], rows[i].title);
}
