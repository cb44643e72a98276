#include "orvan/core/caches/album_rows.h"

#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/raw_bitmap_file.h"
#include "orvan/graphics/text_render.h"
#include "platform/fs/fs.h"

namespace {

// The slots the UI thread's own arrays hold; only the UI thread resizes
// them, so it reads the count without the lock.
bool IsSlot(const AlbumRows& list, int slot) { return slot >= 0 && slot < list.SlotCount; }

}  // namespace

void SizeAlbumSlots(AlbumRows& list, int count) {
  count = count < 0 ? 0 : count;
  std::lock_guard lock(list.SlotLock);
  list.SlotFolders = std::make_unique<plat::U16[]>(size_t(count));
  list.CaptionLoaded = std::make_unique<uint8_t[]>(size_t(count));
  list.ThumbnailLoaded = std::make_unique<uint8_t[]>(size_t(count));
  list.Captions = std::make_unique<orvan::Bitmap[]>(size_t(count));
  list.Thumbnails = std::make_unique<orvan::Bitmap[]>(size_t(count));
  list.SlotCount = count;
}

int AlbumSlotCount(AlbumRows& list) {
  std::lock_guard lock(list.SlotLock);
  return list.SlotCount;
}

void SetSlotFolder(AlbumRows& list, int slot, plat::U16View folder) {
  std::lock_guard lock(list.SlotLock);
  if (IsSlot(list, slot)) list.SlotFolders[slot] = plat::U16(folder);
}

void ClearSlotFolders(AlbumRows& list) {
  std::lock_guard lock(list.SlotLock);
  for (int slot = 0; slot < list.SlotCount; ++slot) {
    list.SlotFolders[slot].clear();
    list.CaptionLoaded[slot] = list.ThumbnailLoaded[slot] = 0;
  }
}

AlbumSlotCopy CopyAlbumSlot(AlbumRows& list, int slot) {
  AlbumSlotCopy copy;
  std::lock_guard lock(list.SlotLock);
  if (!IsSlot(list, slot)) return copy;
  copy.folder = list.SlotFolders[slot];
  if (!copy.folder.empty()) copy.options = list.Options;
  return copy;
}

void SetAlbumArtOptions(AlbumRows& list, AudioFileInfo* inspector, uint8_t fastPicture, plat::U16View tempPicturePath,
                        int32_t thumbSize, plat::U16View defaultPicturePath) {
  {
    std::lock_guard lock(list.SlotLock);
    list.Options = {inspector, fastPicture, plat::U16(tempPicturePath), thumbSize};
  }
  const plat::U16 path(defaultPicturePath);
  orvan::LoadPicture(list.DefaultThumbnail, orvan::MainScreen, path.c_str(), orvan::kFitThumbnail, thumbSize,
                     thumbSize);
  list.Caption.TextWidth -= thumbSize;
}

void RenderAlbumCaption(AlbumRows& list, int slot, plat::U16View album, plat::U16View artist) {
  if (!IsSlot(list, slot)) return;
  const CaptionStyle& style = list.Caption;
  orvan::Bitmap albumText, artistText;
  orvan::RenderText(albumText, orvan::MainScreen, style.FontHeight, style.FontWeight, style.TextColour, album,
                    plat::DT_WORD_ELLIPSIS, style.TextWidth, 0, 0, style.BackColour, false, 0);
  orvan::RenderText(artistText, orvan::MainScreen, style.FontHeight2, style.FontWeight2, style.TextColour2, artist,
                    plat::DT_WORD_ELLIPSIS, style.TextWidth, 0, 0, style.BackColour2, false, 0);
  const int32_t gap = style.FontHeight2 / 8;
  orvan::Bitmap& caption = list.Captions[slot];
  if (!orvan::BitmapCreate(caption, orvan::MainScreen, style.TextWidth, albumText.Height + artistText.Height + gap,
                           0xFF, false, 0)) {
    orvan::BitmapRelease(caption, false);  // never another row's caption
    return;
  }
  orvan::BlitToBitmap(caption, orvan::MainScreen, albumText, 0, 0, 0, 0, 0, 0, orvan::SRCCOPY, 32);
  orvan::BlitToBitmap(caption, orvan::MainScreen, artistText, 0, albumText.Height + gap, 0, 0, 0, 0, orvan::SRCCOPY,
                      32);
}

int LoadFolderCache(AlbumRows& list, int slot, plat::U16View folder) {
  if (!IsSlot(list, slot)) return 0;
  if (!list.CaptionLoaded[slot]) {
    plat::U16 album, artist;
    if (ReadTagCacheFile(FolderFilePath(folder, kTagCacheName), &album, &artist)) {
      RenderAlbumCaption(list, slot, album, artist);
      list.CaptionLoaded[slot] = 1;
    }
  }
  if (!list.ThumbnailLoaded[slot]) {
    const plat::U16 path = FolderFilePath(folder, kThumbnailName);
    uint64_t saved = 0;
    if (plat::FileExists(path) && orvan::LoadRawBitmap(list.Thumbnails[slot], path, &saved))
      list.ThumbnailLoaded[slot] = 1;
  }
  return (list.CaptionLoaded[slot] && list.ThumbnailLoaded[slot]) ? 1 : 0;
}
