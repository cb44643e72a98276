// The title rows of an album folder (number, title, duration), kept in its
// "orvan2.tag" and shown by the Now Playing track list, the album flow's
// track list and the song list of an album or artist.
#pragma once

#include <vector>

#include "orvan/core/caches/folder_cache_format.h"
#include "orvan/core/library/library_lists.h"

// One row per song of the folder (songs in library order): read from a
// whole "orvan2.tag", or read from the songs' tags and stored. A file that
// holds fewer rows than there are songs gives only its rows; a folder of
// more songs than the file can hold gets the rows past the last stored one
// from the tags each time. *made tells whether the file was made.
std::vector<TitleRow> LoadFolderTitleRows(plat::U16View folder, const PathList& songs, bool* made = nullptr);

// The title rows of the current song's album into FolderList for the Now
// Playing track list.
void LoadCurrentAlbumTitles();

// The ordinal whose title rows the album flow shows; -1 (the album flow
// sets it when entered) loads again on the next flip.
extern int FlowTitlesOrdinal;
// The info panel and title rows of the album flow's current album, the one
// at ordinal flowCurrent with its folder. Nothing when they are shown.
void LoadAlbumFlowTitles(int flowCurrent, plat::U16View folder);

// One row (song path, title) per song of the folder into SubSongsList.
void FillAlbumSongList(plat::U16View folder);
