// The title rows of an album folder (number, title, duration), kept in its
// "orvan2.tag".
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
