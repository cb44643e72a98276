// Walking the library tree: album folders, songs and playlist files.
//
// An album folder is a folder (the root included) that directly holds a
// music file; playlist files count in the root and in album folders. Music
// and playlist files are files: a folder named "Live.mp3" is walked as a
// folder like any other. Hidden
// folders are never entered; hidden music files count. Walks keep their own
// stack, so any depth the path limit allows is walked, and a path that would
// pass the limit is skipped with a log line, never cut.
#pragma once

#include "orvan/core/library/library_lists.h"
#include "platform/fs/fs.h"

// Entries of a listing that are files with a music or a playlist name.
bool IsMusicFileEntry(const plat::FindEntry& entry);
bool IsPlaylistFileEntry(const plat::FindEntry& entry);

// Appends each album folder at and below folder to AlbumFolders once, as
// {folder, 0, 0}; returns how many it appended.
int FindMusicFolders(plat::U16View folder);
// Appends the paths of the folder's music files to AlbumSongs in listing
// order; returns how many.
int ScanAlbumSongs(plat::U16View folder);
// The same into any list of paths.
int ScanFolderSongs(plat::U16View folder, PathList& songs);
// Rebuilds AlbumFolders (sorted) and PlaylistFiles and appends every song,
// folder by folder, to LibrarySongs (which the caller empties first).
// Returns the number of songs appended.
int SearchLibrary(plat::U16View root);
// The start-up scan when no list file exists.
void SearchLibraryOnStart();
