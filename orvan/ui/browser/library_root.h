// Choosing the library root: the folder browser's rows, opening the browser,
// making the browsed folder the root, and refreshing the library.
#pragma once

#include "orvan/core/library/library_lists.h"

// The number of folder-browser rows in FolderList.
extern int BrowseRowCount;

// Fills FolderList with one row per visible sub-folder of BrowsePath:
// {"\name", has a visible sub-folder, 0}, sorted.
void LoadFolderBrowser();
// The browser's title: "%s (%d)" with BrowsePath and the row count.
plat::U16 FolderBrowserTitle();
// Opens the folder browser at BrowseStart.
void OpenFolderBrowser();
// Makes BrowsePath the library root and rebuilds the library. The play
// queue is left as it is.
void SetLibrary();
// Forgets the per-folder caches and rebuilds the library from its root.
void RefreshLibrary();
