/*
 * Reads an album folder's title rows and puts them into a list for display. The Now Playing and
 * album flow loaders both refill FolderList and then reset the shared row ring, so each replaces
 * the rows of the other. The third path sends its rows to AddSubSongsRow and leaves FolderList and
 * the ring alone.
 */
#include "orvan/ui/row_lists/title_rows.h"

#include <limits>

#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/title_row_cache.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/row_lists/row_ring.h"

using plat::U16;
using plat::U16View;

int FlowTitlesOrdinal = -1;

namespace {

void AppendRows(EntryList& list, const std::vector<TitleRow>& rows) {
  for (const TitleRow& row : rows) {
    // The cap keeps the unsigned value from turning negative: 4294967295 becomes 2147483647 rather
    // than -1, which RenderTrackRow would print with a minus sign.
    uint32_t seconds = std::min<uint32_t>(row.seconds, std::numeric_limits<int32_t>::max());
    list.push_back({row.title, row.number, int32_t(seconds)});
  }
}

}  // namespace

void LoadCurrentAlbumTitles() {
  SizeTrackListBackground();
  FolderList.clear();
  const ListEntry* current = CurrentEntry();
  // With no current entry FolderList stays empty, and the ring is still reset so that no earlier
  // row is drawn from it.
  if (current) AppendRows(FolderList, LoadFolderTitleRows(CopyFolderPart(current->Text), AlbumSongs));
  ResetTitleRowRing(AlbumSize());
}

void LoadAlbumFlowTitles(int flowCurrent, U16View folder) {
  if (flowCurrent == FlowTitlesOrdinal) return;
  if (DebugOn) DebugPrint(u"start load af af");
  // Recorded before the load, so a folder without songs is not scanned again on each call with the
  // same ordinal.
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
  // Titles and paths are paired by index, so the rows must come in the order of the sorted songs
  // and not outnumber them.
  for (size_t i = 0; i < rows.size(); ++i) AddSubSongsRow(songs[i], rows[i].title);
}
