// The title rows of an album folder (number, title, duration) shown by the
// Now Playing track list, the album flow's track list and the song list of
// an album or artist.
#pragma once

#include <vector>

#include "orvan/core/caches/title_row_cache.h"
#include "orvan/core/library/library_lists.h"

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
