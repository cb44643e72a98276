/*
 * Lists the sub-folders of the browsed path as rows and turns a chosen folder into the library's
 * root. LoadFolderBrowser reads BrowsePath and fills FolderList, which the browser's touch code
 * indexes by row. SetLibrary copies BrowsePath to LibraryRoot; it and RefreshLibrary then share
 * one rescan, and the lists are rebuilt only after it because they are made from the scanned
 * songs.
 */
#include "orvan/ui/browser/library_root.h"

#include "orvan/core/library/library_scan.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/bars/marquee_label.h"
#include "orvan/ui/browser/folder_browser.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/text/format.h"
#include "platform/window/cursor.h"

using plat::U16;
using plat::U16View;

int BrowseRowCount = 0;

namespace {

// Scans LibraryRoot into an emptied LibrarySongs under the wait cursor.
void RescanLibrary() {
  LibrarySongs.clear();
  {
    plat::WaitCursor wait;
    SearchLibrary(LibraryRoot);
  }
  ResetRowCacheScroll();
}

}  // namespace

// If the pattern can't be joined or the search fails, the list stays empty and the title ends in
// "(0)".
void LoadFolderBrowser() {
  BrowseRowCount = 0;
  FolderList.clear();
  {
    plat::WaitCursor wait;
    U16 pattern;
    std::vector<plat::FindEntry> entries;
    if (plat::JoinPath(BrowsePath, u"*", &pattern) && plat::FindFiles(pattern, &entries)) {
      for (const plat::FindEntry& e : entries) {
        if (!(e.attributes & plat::kFileAttributeDirectory) || (e.attributes & plat::kFileAttributeHidden)) continue;
        U16 path;
        if (!plat::JoinPath(BrowsePath, e.name, &path)) continue;
        // The leading backslash lets EnterRow append the name to BrowsePath as it stands.
        FolderList.push_back({u"\\" + e.name, uint8_t(HasSubfolder(path) ? 1 : 0), 0});
        ++BrowseRowCount;
      }
    }
    SortList(FolderList);
  }
  SetFolderListRows(BrowseRowCount);
  // Set after the loop, because the title includes the finished count, as in "\Music (12)".
  SetFolderBrowserTitle(FolderBrowserTitle());
  if (DebugOn) DebugText(u"loaded folder");
}

U16 FolderBrowserTitle() { return plat::Format(u"%s (%d)", BrowsePath, BrowseRowCount); }

// Motion is stopped before the screen changes, or a fling left from the old screen would go on in
// the folder list. The rows are loaded before the slide, so they come in with it.
void OpenFolderBrowser() {
  StopKineticScrolling();
  SetScreen(Screen::FolderBrowser);
  BrowsePath = BrowseStart;
  PrepareFolderBrowser();
  LoadFolderBrowser();
  SlideInFolderBrowser();
}

void SetLibrary() {
  // Must come before RescanLibrary, which scans from LibraryRoot.
  LibraryRoot = BrowsePath;
  SetScreen(Screen::Songs);
  RescanLibrary();
  BuildSongList();
  AssignAF(FolderCount());
  ClearBrowseLists();
  SlideInSongsScreen();
  StopKineticScrolling();
}

void RefreshLibrary() {
  {
    plat::WaitCursor wait;
    FullStop();
    static constexpr const char16_t* kCaches[] = {u"orvan1.tag", u"orvan2.tag", u"orvan3.tag"};
    // Walks the albums of the scan so far, so it has to run before the lists are rebuilt. An album
    // with empty text stands for the root folder.
    for (const ListEntry& album : AlbumFolders) {
      U16View folder = album.Text.empty() ? U16View(u"\\") : U16View(album.Text);
      for (const char16_t* name : kCaches) {
        U16 path;
        if (plat::JoinPath(folder, name, &path)) plat::DeleteFile(path);
      }
    }
    PlayList.clear();
    // No entry is current once the queue is empty; 0 would point at a first entry that isn't
    // there.
    CurrentIndex = -1;
    LibrarySongs.clear();
  }
  RescanLibrary();
  ClearSongsList();
  // With no songs found, the list stays as ClearSongsList left it.
  if (LibrarySongCount() > 0) BuildSongList();
  AssignAF(FolderCount());
  ClearBrowseLists();
  RebuildShownListPage();
}
