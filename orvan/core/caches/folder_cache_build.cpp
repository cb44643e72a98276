#include "orvan/core/caches/folder_cache_build.h"

#include <algorithm>

#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/raw_bitmap_file.h"
#include "orvan/inspect/audio_file.h"
#include "platform/fs/fs.h"

using plat::U16;
using plat::U16View;

namespace {

U16 TagText(const char16_t (&field)[kTagTextUnits]) {
  return U16(field, size_t(std::find(field, field + kTagTextUnits, u'\0') - field));
}

int ReadTags(const AlbumArtOptions& options, U16View musicFile, U16View picturePath, U16* album, U16* artist,
             bool* pictureWritten) {
  TagInfo tags{};
  *pictureWritten = false;
  if (options.Inspector) {
    AudioSession session(*options.Inspector);
    OpenAudioFile(session, musicFile);
    ReadAudioFileTags(session, &tags, options.FastPicture, picturePath, pictureWritten);
    CloseAudioFile(session);
  }
  *album = TagText(tags.Album);
  *artist = TagText(tags.Artist);
  return 1;
}

}  // namespace

int FindFolderArt(const AlbumArtOptions& options, U16View folder, U16* path) {
  return FindFolderPicture(folder, path, options.TempPicturePath);
}

int ReadAlbumArtistWithPicture(const AlbumArtOptions& options, U16View musicFile, U16View tempPicturePath, U16* album,
                               U16* artist, bool* pictureWritten) {
  plat::DeleteFile(tempPicturePath);
  return ReadTags(options, musicFile, tempPicturePath, album, artist, pictureWritten);
}

int ReadAlbumArtist(const AlbumArtOptions& options, U16View musicFile, U16* album, U16* artist) {
  bool unused;
  return ReadTags(options, musicFile, u"", album, artist, &unused);
}

bool BuildFolderThumbnail(const AlbumArtOptions& options, U16View folder, U16View picture) {
  const U16 path = FolderFilePath(folder, kThumbnailName);
  const U16 source(picture);
  orvan::Bitmap scratch;
  return !path.empty() &&
         orvan::LoadPicture(scratch, orvan::MainScreen, source.c_str(), orvan::kFitThumbnail, options.ThumbSize,
                            options.ThumbSize) &&
         orvan::SaveRawBitmap(scratch, path);
}

bool HasReadableCaption(U16View folder) {
  const U16 tagPath = FolderFilePath(folder, kTagCacheName);
  U16 album, artist;
  return plat::FileExists(tagPath) && ReadTagCacheFile(tagPath, &album, &artist) != 0;
}

void BuildFolderCache(const AlbumArtOptions& options, U16View folder, U16* picture) {
  picture->clear();
  U16 art;
  const bool found = FindFolderArt(options, folder, &art) != 0;
  const U16 tagPath = FolderFilePath(folder, kTagCacheName);
  if (tagPath.empty()) return;

  U16 album, artist;
  bool read = false, extracted = false;
  if (plat::FileExists(tagPath)) read = ReadTagCacheFile(tagPath, &album, &artist) != 0;
  if (!read) {
    U16 name, song;
    if (FindFirstMusicFile(folder, &name)) song = FolderFilePath(folder, name);
    if (found)
      ReadAlbumArtist(options, song, &album, &artist);
    else
      ReadAlbumArtistWithPicture(options, song, options.TempPicturePath, &album, &artist, &extracted);
    if (album.empty()) album = AlbumFolderName(folder);
  }

  // Only a picture extracted in this call is used: a file left from another
  // folder never becomes this folder's cover.
  if (found)
    *picture = std::move(art);
  else if (extracted)
    *picture = KeepAsFolderPicture(options.TempPicturePath, folder);
  if (read) return;

  // The caption file comes last: a folder that has one has everything this
  // pass makes, since the pass skips such a folder from then on.
  if (!picture->empty() && plat::FileExists(*picture) && !plat::FileExists(FolderFilePath(folder, kThumbnailName)))
    BuildFolderThumbnail(options, folder, *picture);
  WriteTagCacheFile(tagPath, album, artist);
}

void BuildFolderCaches(AlbumRows& list, const WorkerEvents* pair) {
  // The count is read afresh for every slot: the list may be committed
  // again meanwhile, and a slot past its new ring copies as empty.
  for (int slot = 0; slot < AlbumSlotCount(list); ++slot) {
    if (pair && WorkerQuitRequested(pair)) return;
    AlbumSlotCopy copy = CopyAlbumSlot(list, slot);
    if (copy.folder.empty() || HasReadableCaption(copy.folder)) continue;
    U16 picture;
    BuildFolderCache(copy.options, copy.folder, &picture);
  }
}
