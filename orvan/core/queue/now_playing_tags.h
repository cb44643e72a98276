// The tags of the song handed to the media control, and its embedded cover
// kept as the folder's picture.
#pragma once

#include "orvan/inspect/audio_file.h"
#include "platform/text/ustring.h"

// Fills the tags (the caller zeroes them) of the song through the caller's
// session, which opens the song unless it is the file already open. When
// AlwaysLoadEmbedAlbumPic is set or the folder has no picture file, the
// embedded cover goes to PictureTempPath and is kept as "folder.jpg" unless
// one exists. A song without a title tag gets its file name without the
// extension. 1 when title, artist or album is known.
int GetMInfo(AudioSession& session, plat::U16View path, TagInfo* tags);
