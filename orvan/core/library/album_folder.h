// What an album folder holds besides its songs: the names of its cache
// files, its first music file, its cover picture, and the name an album
// without an album tag is shown under.
#pragma once

#include "platform/text/ustring.h"

// The per-folder cache files.
inline constexpr char16_t kTagCacheName[] = u"orvan1.tag";    // album and artist
inline constexpr char16_t kTitleCacheName[] = u"orvan2.tag";  // song titles and durations
inline constexpr char16_t kThumbnailName[] = u"orvan3.tag";   // the list thumbnail
inline constexpr char16_t kFolderPictureName[] = u"folder.jpg";

// A file of the folder ("\name" in the root). Empty when the path would
// pass the limit: such a file is never touched.
plat::U16 FolderFilePath(plat::U16View folder, plat::U16View name);

// 1 and the bare name of the first music file the folder lists; 0 when it
// has none or cannot be listed.
int FindFirstMusicFile(plat::U16View folder, plat::U16* name);
// The text after the last occurrence of the separator; the whole text when
// it does not occur.
plat::U16 CopyAfterLastChar(char16_t separator, plat::U16View text);
// The caption of an album without an album tag: the folder's own name, or
// "\" for the root. Never empty for a folder path.
plat::U16 AlbumFolderName(plat::U16View folder);

// 1 and the path of the first "AlbumArt_*_Large.jpg", else of the first
// "AlbumArt_*_Small.jpg"; 0 when neither exists.
int FindAlbumArtJpg(plat::U16View folder, plat::U16* path);
// 1 and the path of the folder's cover picture: "folder.jpg", "cover.jpg",
// "folder.jpeg", then the AlbumArt files (names in any case). 0, with the
// default path in *path, when there is none.
int FindFolderPicture(plat::U16View folder, plat::U16* path, plat::U16View defaultPath);

// Copies an extracted cover to the folder's "folder.jpg" unless one exists:
// the picture is linked into place whole, so an existing file (or one made
// meanwhile) is kept; the temporary files that killed writers left in the
// folder are removed first. The path of "folder.jpg" when it is there
// afterwards, else empty.
plat::U16 KeepAsFolderPicture(plat::U16View picturePath, plat::U16View folder);
