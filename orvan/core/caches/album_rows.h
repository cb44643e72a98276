// The album mode of a ScrollList: the rows of the Artists screen's album
// list and of the Albums list show a thumbnail and a two-line caption (album
// over artist) taken from each album folder's caches.
//
// Threads: the list thumbnail worker reads the options and the slot folders
// while the UI thread draws, scrolls and rebuilds the list. Both are written
// and copied only under SlotLock (SetAlbumArtOptions, SetSlotFolder,
// ClearSlotFolders, CopyAlbumSlot), so the worker always sees whole paths
// and the options they were queued with. Everything else is the UI
// thread's.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "orvan/graphics/bitmap.h"
#include "platform/text/ustring.h"

struct AudioFileInfo;

struct AlbumArtOptions {
  AudioFileInfo* Inspector = nullptr;
  uint8_t FastPicture = 0;    // FastAlbumPic when the list was set up
  plat::U16 TempPicturePath;  // where embedded covers are extracted
  int32_t ThumbSize = 0;      // side of the square thumbnail in pixels
};

// The list's two text styles, which the caption uses: album in the first,
// artist in the second.
struct CaptionStyle {
  int32_t FontHeight = 0;
  int32_t FontWeight = 400;
  uint32_t TextColour = 0;
  uint32_t BackColour = 0xFFFFFF;
  int32_t FontHeight2 = 0;
  int32_t FontWeight2 = 400;
  uint32_t TextColour2 = 0;
  uint32_t BackColour2 = 0xFFFFFF;
  int32_t TextWidth = 0;  // the list's text width
};

// The slot arrays have one entry per ring slot of the list; the list sizes
// them when it is committed (SizeAlbumSlots), so a ring of any length fits.
struct AlbumRows {
  std::mutex SlotLock;
  AlbumArtOptions Options;                       // under SlotLock
  int SlotCount = 0;                             // under SlotLock
  std::unique_ptr<plat::U16[]> SlotFolders;      // under SlotLock; empty: nothing to build

  CaptionStyle Caption;
  orvan::Bitmap DefaultThumbnail;
  std::unique_ptr<uint8_t[]> CaptionLoaded;
  std::unique_ptr<uint8_t[]> ThumbnailLoaded;
  std::unique_ptr<orvan::Bitmap[]> Captions;    // the slots' row pictures
  std::unique_ptr<orvan::Bitmap[]> Thumbnails;  // the slots' thumbnails
};

// What the worker takes from one slot.
struct AlbumSlotCopy {
  plat::U16 folder;
  AlbumArtOptions options;
};

// Stores the options, loads the default picture into the default thumbnail
// (fit 2, a square of the thumbnail size) and narrows the text width by the
// thumbnail size.
void SetAlbumArtOptions(AlbumRows& list, AudioFileInfo* inspector, uint8_t fastPicture, plat::U16View tempPicturePath,
                        int32_t thumbSize, plat::U16View defaultPicturePath);
// New, empty slot arrays for a ring of count slots (count below 0 as 0).
void SizeAlbumSlots(AlbumRows& list, int count);
int AlbumSlotCount(AlbumRows& list);
void SetSlotFolder(AlbumRows& list, int slot, plat::U16View folder);
// Empties every slot folder and loaded flag: the list's commit and rebuild.
void ClearSlotFolders(AlbumRows& list);
AlbumSlotCopy CopyAlbumSlot(AlbumRows& list, int slot);

// Renders the slot's caption: the album in the first style over the artist
// in the second, on white, the list's text width wide.
void RenderAlbumCaption(AlbumRows& list, int slot, plat::U16View album, plat::U16View artist);
// Loads what is missing of the slot's caption (from "orvan1.tag") and
// thumbnail (from "orvan3.tag"); 1 when both are loaded.
int LoadFolderCache(AlbumRows& list, int slot, plat::U16View folder);
