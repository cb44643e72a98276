// Building the caches of album rows: the caption file "orvan1.tag" from
// the tags of the folder's first music file, "folder.jpg" from an embedded
// cover when the folder has no picture, and the thumbnail "orvan3.tag".
// Runs on the list thumbnail worker; every file appears whole or not at all.
#pragma once

#include "orvan/core/caches/album_rows.h"
#include "orvan/core/state/worker_events.h"
#include "platform/text/ustring.h"

// 1 and the folder's cover picture; 0 with the options' temporary picture
// path in *path when it has none.
int FindFolderArt(const AlbumArtOptions& options, plat::U16View folder, plat::U16* path);
// Album and artist from the music file's tags, through a whole session on
// the options' inspector. The temporary picture file is deleted first and
// receives the embedded cover; *pictureWritten tells whether one was.
int ReadAlbumArtistWithPicture(const AlbumArtOptions& options, plat::U16View musicFile, plat::U16View tempPicturePath,
                               plat::U16* album, plat::U16* artist, bool* pictureWritten);
// The same without a picture.
int ReadAlbumArtist(const AlbumArtOptions& options, plat::U16View musicFile, plat::U16* album, plat::U16* artist);

// Makes the folder's "orvan1.tag" when it is missing or its reader refuses
// it, and gives the picture its thumbnail is made from: the folder's cover,
// or the embedded cover kept as "folder.jpg"; empty when there is none.
// When it makes the caption file it writes it last, after "folder.jpg" and
// the thumbnail "orvan3.tag" (when that is missing), so a kill at any moment
// never leaves a caption file without what the same pass makes.
void BuildFolderCache(const AlbumArtOptions& options, plat::U16View folder, plat::U16* picture);
// Makes the thumbnail "orvan3.tag" of the folder from the picture (fit 2
// in a square of the thumbnail size, decoded for MainScreen's format).
// False when the picture cannot be decoded or the file cannot be written.
bool BuildFolderThumbnail(const AlbumArtOptions& options, plat::U16View folder, plat::U16View picture);
// True when the folder's "orvan1.tag" exists and reads whole.
bool HasReadableCaption(plat::U16View folder);
// BuildFolderCache for every waiting slot folder without a readable
// "orvan1.tag". Stops between folders once the pair's quit request is set
// (pair may be null).
void BuildFolderCaches(AlbumRows& list, const WorkerEvents* pair);
