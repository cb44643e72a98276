#include "orvan/core/album_rows.h"

void SetSlotFolder(AlbumRows& list, int slot, plat::U16View folder) {
  if (slot < 0 || slot >= kAlbumRingSlots) return;
  std::lock_guard lock(list.SlotLock);
  list.SlotFolders[slot] = plat::U16(folder);
}

void ClearSlotFolders(AlbumRows& list) {
  {
    std::lock_guard lock(list.SlotLock);
    for (plat::U16& folder : list.SlotFolders) folder.clear();
  }
  for (int slot = 0; slot < kAlbumRingSlots; ++slot) list.CaptionLoaded[slot] = list.ThumbnailLoaded[slot] = 0;
}

AlbumSlotCopy CopyAlbumSlot(AlbumRows& list, int slot) {
  AlbumSlotCopy copy;
  if (slot < 0 || slot >= kAlbumRingSlots) return copy;
  std::lock_guard lock(list.SlotLock);
  copy.folder = list.SlotFolders[slot];
  if (!copy.folder.empty()) copy.options = list.Options;
  return copy;
}
