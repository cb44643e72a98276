// The list files in the program folder: orvan.bpt (the playlist files),
// orvan.blt (the library's songs, when the queue differs from them) and
// orvan.plt (the play queue with its play identities, which is also the
// library when the queue is the whole library).
//
// Each file is written whole through a temporary file and a rename, in an
// order that keeps the set consistent: orvan.blt is in place before an
// orvan.plt that needs it, and goes only after an orvan.plt that does not.
#pragma once

#include "orvan/core/library/library_lists.h"

// "%s\orvan.bpt" and so on in the list files' folder.
plat::U16 ListFilePath(plat::U16View name);

// Writes the list files at the end of a run.
void SaveLists();

// The readers. Each empties its lists first and leaves them empty when its
// file cannot be read; damaged records are skipped, and each list holds the
// records actually read.
void ReadBrowsePlayList();  // orvan.bpt -> PlaylistFiles
void ReadBrowseList();      // orvan.blt -> LibrarySongs, AlbumFolders
void ReadPlayList();        // orvan.plt -> PlayList
void ReadMasterPlayList();  // orvan.plt -> PlayList, LibrarySongs, AlbumFolders

// The start-up choice: the readers the files present call for, or a scan
// of LibraryRoot when neither orvan.blt nor orvan.plt exists.
void LoadLibraryOnStart();
