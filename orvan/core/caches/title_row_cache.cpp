#include "orvan/core/caches/title_row_cache.h"

#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/inspect/audio_file.h"

using plat::U16;
using plat::U16View;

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
