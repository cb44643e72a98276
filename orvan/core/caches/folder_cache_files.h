// The per-folder text caches as files: "orvan1.tag" (album and artist) and
// "orvan2.tag" (song titles and durations), layouts in folder_cache_format.h.
//
// Writers go through a temporary file and a rename, so a writer stopped at
// any moment leaves the old file or the new one. Readers take only whole
// files: a damaged cache reads as missing and is made again.
#pragma once

#include <vector>

#include "orvan/core/caches/folder_cache_format.h"
#include "platform/text/ustring.h"

// 1 with album and artist (at most 254 units each) when the file holds both
// fields whole; 0 otherwise, the buffers unchanged.
int ReadTagCacheFile(plat::U16View path, plat::U16* album, plat::U16* artist);
// Writes both texts, each cut to 126 units. Nothing when the file cannot be
// made.
void WriteTagCacheFile(plat::U16View path, plat::U16View album, plat::U16View artist);

// 1 with the rows of a whole "orvan2.tag"; 0 when it is missing, cannot be
// read or ends inside its rows.
int ReadTitleCacheFile(plat::U16View path, std::vector<TitleRow>* rows);
// Writes the first 255 rows, numbered from 1. False when it cannot be made.
bool WriteTitleCacheFile(plat::U16View path, const std::vector<TitleRow>& rows);

// 1 and the album of the folder's "orvan1.tag"; 0 when it is missing or
// unreadable (the caller then uses the row's text).
int ReadFolderTagCache(plat::U16View folder, plat::U16* album);
