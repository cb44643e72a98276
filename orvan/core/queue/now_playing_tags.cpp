/*
 * Fills a song's tags in one read of the open file, which also writes out the embedded cover when
 * one is wanted, then makes up a missing title from the path.
 */
#include "orvan/core/queue/now_playing_tags.h"

#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs.h"

using plat::U16;
using plat::U16View;

int GetMInfo(AudioSession& session, U16View path, TagInfo* tags) {
  if (DebugOn) DebugText(u"GetMInfo: " + U16(path));
  const U16 folder = CopyFolderPart(path);
  if (session.Info().Path != path) OpenAudioFile(session, path);

  U16 picture;
  if (AlwaysLoadEmbedAlbumPic || !FindFolderPicture(folder, &picture, u"")) {
    plat::DeleteFile(PictureTempPath);
    bool extracted = false;
    ReadAudioFileTags(session, tags, Settings.FastAlbumPic, PictureTempPath, &extracted);
    if (extracted) KeepAsFolderPicture(PictureTempPath, folder);
  } else {
    ReadAudioFileTags(session, tags, Settings.FastAlbumPic, u"");
  }

  if (tags->Title[0] != 0) return 1;
  // The file name without its dot and three-letter extension; a name
  // directly in the root (separator at index 0 or 1) gives no title.
  for (size_t i = path.size(); i-- > 2;) {
    // The path's own first character serves as the separator: in \Music\Song.mp3 it is found at
    // index 6, and the four units from 7 on give Song.
    if (path[i] != path[0]) continue;
    if (path.size() >= 4 && i + 1 < path.size() - 4) SetTagText(tags->Title, path.substr(i + 1, path.size() - 4 - i - 1));
    break;
  }
  // A title taken from the file name does not count here; only an artist or album tag gives 1.
  return (tags->Artist[0] != 0 || tags->Album[0] != 0) ? 1 : 0;
}
