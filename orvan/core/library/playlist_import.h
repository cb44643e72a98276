// Reading M3U and PLS playlists into parallel lists of titles and paths.
//
// Playlists are 8-bit text in Windows-1252. Lines of any length are read
// whole; an entry whose path would pass 259 units is dropped, every path is
// kept inside its mount, and '/' is read as '\'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/lists/list_file_format.h"

// One import adds at most this many entries (what orvan.plt can hold); the
// ones past it are left out with a log line.
constexpr size_t kMaxPlaylistEntries = kMaxListRecords;

// Fills titles and paths (emptied first) from an .m3u or .pls file (the
// first three letters after the last '.' count); other extensions leave
// them empty, and a path without a '.' leaves them as they were.
void ImportPlaylistFile(plat::U16View playlist, PathList& titles, PathList& paths);
void ImportM3uPlaylist(plat::U16View playlist, PathList& titles, PathList& paths);
void ImportPlsPlaylist(plat::U16View playlist, PathList& titles, PathList& paths);

// The same readers over bytes in memory; folder is the playlist's folder.
void ReadM3u(std::string_view bytes, plat::U16View folder, PathList& titles, PathList& paths);
void ReadPls(std::string_view bytes, plat::U16View folder, PathList& titles, PathList& paths);

// The value of key in the first [section] of an INI-style text: names and
// keys compared exactly, the value without its line end and trailing
// spaces. 1 when found, else 0 with out empty.
int ReadSectionValue(std::string_view bytes, std::string_view section, std::string_view key, plat::U16* out);

// Appends one entry: the path as written when it names an existing file,
// else joined to the playlist's folder; the title, else the path's file name.
void AddPlaylistEntry(plat::U16View folder, plat::U16View written, plat::U16View title, PathList& titles,
                      PathList& paths);

int FuzzPlaylist(const uint8_t* data, size_t size);
