// The list's set-up, rows, ring of row pictures and queries.
#include "orvan/ui/lists/scroll_list.h"

#include <algorithm>
#include <iterator>

#include "orvan/core/queue/play_queue.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/lists/list_screens.h"
#include "platform/text/draw_text.h"
#include "platform/text/font.h"

using plat::U16;
using plat::U16View;

namespace {

// Row texts end in "..." when they are wider than the row.
constexpr uint32_t kRowTextFormat = plat::DT_WORD_ELLIPSIS;
// Used for the shuffle rows with an icon and for album mode's all-songs row, whatever weight the
// list's own font has.
constexpr int32_t kTokenWeight = 600;

// The on-the-go key is left out, so that row is rendered and counted like a real one.
bool IsTokenKey(U16View key) { return key == kSongShuffleKey || key == kAlbumShuffleKey || key == kAllSongsKey; }

// Token rows are pushed to the front, so this count is also the index of the first real row.
int TokenRowCount(const ScrollList& list) { return (list.tokenMode ? 1 : 0) + (list.hasAllSongs ? 1 : 0); }

// The picture a slot draws: the album record's caption in album mode.
orvan::Bitmap& SlotPicture(ScrollList& list, int slot) {
  // The slot is not checked here; RenderScrollListRow has already held it below ringSize, the
  // length of both arrays.
  return list.albumMode ? list.album->Captions[slot] : list.rowImages[slot];
}

// The text at its natural width with the icon right of it, on white.
void RenderTokenRow(ScrollList& list, orvan::Bitmap& picture, U16View text, int32_t height) {
  orvan::Bitmap textPicture;
  orvan::RenderText(textPicture, *list.screen, height, kTokenWeight, list.textColour, text, 0, 0, 0, 0,
                    list.backColour, false, 0);
  const orvan::Bitmap* icon = list.tokenIcon;
  const int32_t iconWidth = icon ? icon->Width : 0, iconHeight = icon ? icon->Height : 0;
  // An icon taller than the text keeps its whole height.
  const int32_t pictureHeight = std::max(textPicture.Height, iconHeight);
  // Ring slots are reused, so on failure the picture is released; otherwise the slot would go on
  // showing the row it held before.
  if (textPicture.Width + iconWidth <= 0 || pictureHeight <= 0 ||
      !orvan::BitmapCreate(picture, *list.screen, textPicture.Width + iconWidth, pictureHeight, 0xFF, false, 0)) {
    orvan::BitmapRelease(picture, false);
    return;
  }
  // Text and icon are each centred on the taller of the two: text 20 high beside an icon 32 high
  // starts at y = 6, the icon at y = 0.
  orvan::BlitToBitmap(picture, *list.screen, textPicture, 0, (pictureHeight - textPicture.Height) / 2, 0, 0, 0, 0,
                      orvan::SRCCOPY, 32);
  if (icon && orvan::BitmapHasPixels(*icon))
    orvan::BlitToBitmap(picture, *list.screen, *icon, textPicture.Width, (pictureHeight - iconHeight) / 2, 0, 0, 0, 0,
                        orvan::SRCCOPY, 32);
}

void RenderPlainRow(ScrollList& list, orvan::Bitmap& picture, const plat::Font& font, U16View text) {
  if (!orvan::RenderTextWithFont(picture, *list.screen, font, list.textColour, text, kRowTextFormat, list.textWidth,
                                 list.rowHeight, 0, list.backColour, false, 0))
    orvan::BitmapRelease(picture, false);
}

}  // namespace

// --- Set-up ----------------------------------------------------------------------

void ScrollListInit(ScrollList& list, orvan::Screen& screen, int32_t stripBottom, int32_t width, int32_t rowHeight,
                    int32_t leftMargin, int32_t rowX, int32_t firstRowY, uint16_t separatorColour) {
  list.screen = &screen;
  list.stripBottom = stripBottom;
  list.width = width;
  list.rowHeight = rowHeight;
  list.leftMargin = leftMargin;
  list.rowX = rowX;
  list.firstRowY = firstRowY;
  list.separatorColour = separatorColour;
  // A quarter of a row: 20 pixels for rows of 80.
  list.tapThreshold = rowHeight / 4;
  // The row arrow and the thumbnail later subtract from this width, so each rebuild has to start
  // from here again or the text would grow narrower every time.
  list.textWidth = width - leftMargin - rowX;
  // One row above the first row, but never above the top of the screen.
  list.drawTop = std::max(firstRowY - rowHeight, 0);
  orvan::BrushInit(list.selectionBrush);
  orvan::BrushSetColor(list.selectionBrush, orvan::MakeColor(screen, 82, 112, 246));
  list.pressedRow = list.markedRow = -1;
  list.tokenMode = kNoToken;
  list.hasAllSongs = list.hasRowArrow = 0;
  list.rowArrow = nullptr;
  list.scrollbarAlpha = 0;
  list.offset = 0;
  list.velocity = 0.0;
  list.time = 0;
}

void ScrollListSetFonts(ScrollList& list, int32_t fontHeight, int32_t fontHeight2, int32_t fontWeight,
                        int32_t fontWeight2, uint32_t textColour, uint32_t backColour, uint32_t textColour2,
                        uint32_t backColour2) {
  list.fontHeight = fontHeight;
  list.fontHeight2 = fontHeight2;
  list.fontWeight = fontWeight;
  list.fontWeight2 = fontWeight2;
  list.textColour = textColour;
  list.backColour = backColour;
  list.textColour2 = textColour2;
  list.backColour2 = backColour2;
}

void ScrollListSetScrollbarX(ScrollList& list, int32_t x1, int32_t x2, int32_t minThumbLength) {
  list.scrollbarX1 = x1;
  list.scrollbarX2 = x2;
  list.minThumbLength = std::max(minThumbLength, 0);
}

void ScrollListSetRect(ScrollList& list, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  list.rect = {left, top, right, bottom};
  list.listHeight = bottom - top;
  // Two rows more than fit whole, because a scrolled list can cut a row at both edges: 400 pixels
  // of 60-pixel rows can show 30 + 6 * 60 + 10, so 400 / 60 + 2 = 8 rows. It needs the row height
  // from ScrollListInit.
  list.visibleRows = list.rowHeight > 0 ? list.listHeight / list.rowHeight + 2 : 0;
}

// Only the address is kept, as for the row arrow and the token icon, so the picture must outlive
// the list's use of it.
void ScrollListSetMarkImage(ScrollList& list, const orvan::Bitmap& picture) { list.markImage = &picture; }

void ScrollListSetRowArrow(ScrollList& list, const orvan::Bitmap& picture) {
  list.hasRowArrow = 1;
  list.rowArrow = &picture;
  list.textWidth -= picture.Width;
}

void ScrollListSetAlbumArt(ScrollList& list, AlbumRows& album, AudioFileInfo* inspector, uint8_t fastPicture,
                           U16View tempPicturePath, int32_t thumbSize, U16View defaultPicturePath) {
  list.album = &album;
  // The record copies fonts, colours and text width as they stand now; fonts and any row arrow
  // must be set before this call, as later changes to the list do not reach it.
  album.Caption = {list.fontHeight,  list.fontWeight,  list.textColour,  list.backColour,
                   list.fontHeight2, list.fontWeight2, list.textColour2, list.backColour2,
                   list.textWidth};
  SetAlbumArtOptions(album, inspector, fastPicture, tempPicturePath, thumbSize, defaultPicturePath);
  list.textWidth -= thumbSize;
}

void ScrollListClear(ScrollList& list) {
  list.rows.clear();
  // Clearing the rows invalidates iterators into them, so both are parked at the end, where
  // ScrollListNextKey gives an empty key.
  list.ringStart = list.cursor = list.rows.end();
  list.rowCount = 0;
  // No row is left to cache, press or mark until the next commit.
  list.ringSize = 0;
  list.ringPosition = -1;
  list.firstCachedRow = 0;
  list.pressedRow = list.markedRow = -1;
  list.pressed = 0;
  list.tokenMode = kNoToken;
  list.hasAllSongs = 0;
  if (list.album) SizeAlbumSlots(*list.album, 0);
}

// Keys are not checked for duplicates, and the ring and scroll limits do not know the row until
// ScrollListCommit.
void AddEntry(ScrollList& list, U16View key, U16View text) {
  list.rows.push_back({U16(key), U16(text)});
  ++list.rowCount;
}

void AddShuffleEntry(ScrollList& list, U16View text, const orvan::Bitmap& icon, uint8_t mode) {
  // Each token row goes in front of what is there, so of two token rows the one added last stands
  // first.
  list.rows.push_front({mode == kSongShuffleToken ? kSongShuffleKey : kAlbumShuffleKey, U16(text)});
  list.tokenMode = mode;
  list.tokenIcon = &icon;
  ++list.rowCount;
}

void AddAllSongsEntry(ScrollList& list, U16View text) {
  list.rows.push_front({kAllSongsKey, U16(text)});
  list.hasAllSongs = 1;
  ++list.rowCount;
}

void ScrollListCommit(ScrollList& list, bool albumMode) {
  // Makes the fill at the end of this function render the whole ring from row 0 instead of reusing
  // slots.
  list.ringPosition = -1;
  list.cursor = list.rows.begin();
  list.ringStart = list.rows.begin();
  list.firstCachedRow = 0;
  // Never more slots than rows: 8 visible rows but 3 entries give a ring of 3. FillScrollListRows
  // relies on this when it computes rowCount - n.
  list.ringSize = std::max(0, std::min(list.visibleRows, list.rowCount));

  // Album mode needs a record from ScrollListSetAlbumArt; without one the list falls back to plain
  // rows.
  list.albumMode = albumMode && list.album ? 1 : 0;
  if (list.albumMode) {
    // The worker sees the new slots, all empty, under the record's lock.
    SizeAlbumSlots(*list.album, list.ringSize);
    list.tokenFlags = std::make_unique<uint8_t[]>(size_t(list.ringSize));
    list.rowImages.reset();
  } else {
    list.rowImages = std::make_unique<orvan::Bitmap[]>(size_t(list.ringSize));
  }

  list.contentHeight = list.rowCount * list.rowHeight;
  // visibleRows - 1 is one row more than fits whole: with 400 pixels and 60-pixel rows the bar
  // appears from 7 rows (420 pixels) on.
  list.scrollbarShown = list.rowCount >= list.visibleRows - 1 ? 1 : 0;
  // The thumb is to the list as the list is to its content: 400 * 400 / 2000 = 80 pixels. The
  // product is taken in 64 bits so it cannot overflow.
  if (list.scrollbarShown && list.contentHeight > 0)
    list.thumbLength = std::max(int32_t(int64_t(list.listHeight) * list.listHeight / list.contentHeight),
                                list.minThumbLength);
  if (list.contentHeight < list.listHeight) {
    list.minOffset = 0;
    list.offset = 0;
  } else {
    // With a list of 400 and content of 2000 this is 400 - 100 - 2000 = -1700, which puts the last
    // row's bottom edge at 300.
    list.minOffset = list.listHeight - list.listHeight / 4 - list.contentHeight;
  }
  FillScrollListRows(list, 0);
}

// Token rows are included, so a walk of this many ScrollListNextKey calls also returns their keys.
int ScrollListGetCount(const ScrollList& list) { return list.rowCount; }

// --- The ring --------------------------------------------------------------------

void RenderScrollListRow(ScrollList& list, int slot, const plat::Font& font, const ScrollListEntry& row) {
  if (slot < 0 || slot >= list.ringSize) return;
  orvan::Bitmap& picture = SlotPicture(list, slot);
  const U16View key = row.key;
  if (list.albumMode) {
    AlbumRows& album = *list.album;
    // A quarter larger than the list's font: 32 becomes 40.
    const int32_t tokenHeight = list.fontHeight + (list.fontHeight >> 2);
    if (IsTokenKey(key)) {
      list.tokenFlags[slot] = 1;
      // A token row has no folder to load from, so its slot counts as complete and gets an empty
      // folder, leaving the worker nothing to build.
      album.ThumbnailLoaded[slot] = album.CaptionLoaded[slot] = 1;
      SetSlotFolder(album, slot, u"");
      if (key == kAllSongsKey) {
        if (!orvan::RenderText(picture, *list.screen, tokenHeight, kTokenWeight, list.textColour, row.text,
                               kRowTextFormat, list.textWidth, list.rowHeight, 0, list.backColour, false, 0))
          orvan::BitmapRelease(picture, false);
      } else {
        RenderTokenRow(list, picture, row.text, tokenHeight);
      }
      return;
    }
    list.tokenFlags[slot] = 0;
    // The slot may still carry the flags of the row it held before. They are reset ahead of
    // LoadFolderCache because CaptionLoaded is read after it.
    album.ThumbnailLoaded[slot] = album.CaptionLoaded[slot] = 0;
    if (LoadFolderCache(album, slot, key)) {
      SetSlotFolder(album, slot, u"");
      return;
    }
    // The worker builds what is missing; the row shows its text meanwhile.
    SetSlotFolder(album, slot, key);
    // A caption that is already loaded stays; the plain text would draw over it.
    if (!album.CaptionLoaded[slot]) RenderPlainRow(list, picture, font, row.text);
    return;
  }
  // Outside album mode only the song shuffle row gets the icon; an all-songs row is drawn as plain
  // text.
  if (list.tokenMode && key == kSongShuffleKey)
    RenderTokenRow(list, picture, row.text, list.fontHeight);
  else
    RenderPlainRow(list, picture, font, row.text);
}

// Row firstCachedRow + k lives in slot (ringPosition + k) % n, so scrolling renders only the
// incoming rows. With n = 8 and the ring at row 0, moving to row 2 puts row 8 in slot 0 and row 9
// in slot 1, and leaves ringPosition and firstCachedRow at 2. ringStart, firstCachedRow and
// ringPosition must move together.
void FillScrollListRows(ScrollList& list, int32_t topDistance) {
  const plat::Font font = plat::MakeFont(list.fontHeight, list.fontWeight);
  const int n = list.ringSize;
  if (n <= 0 || list.rowHeight <= 0) return;
  // Overscroll at the top gives a negative distance, which is treated as row 0.
  const int32_t first = std::max(topDistance, 0) / list.rowHeight;

  // Renders n rows from the ring start into slots 0.. (stopping at the end).
  auto renderWholeRing = [&] {
    auto row = list.ringStart;
    for (int slot = 0; slot < n && row != list.rows.end(); ++slot, ++row) RenderScrollListRow(list, slot, font, *row);
    list.ringPosition = 0;
  };

  if (list.ringPosition < 0) {
    list.ringStart = list.rows.begin();
    list.firstCachedRow = 0;
    renderWholeRing();
    return;
  }
  const int32_t distance = std::abs(first - list.firstCachedRow);
  // No cached row stays in view at this distance, so nothing can be reused.
  if (distance >= n) {
    // A jump: the ring start moves toward the first visible row, held at
    // either end of the list, and the ring is rendered once.
    const int32_t target = std::clamp(first, 0, list.rowCount - n);
    // Must run before firstCachedRow changes, since the step is relative to it; it may be
    // negative, which list iterators allow. With 50 rows, n = 8 and first = 45, the target is 42.
    std::advance(list.ringStart, target - list.firstCachedRow);
    list.firstCachedRow = target;
    renderWholeRing();
  } else if (list.firstCachedRow < first) {
    // Rows came into view at the bottom: each takes the slot of the row
    // that left at the top.
    for (int32_t k = list.firstCachedRow; k < first && list.firstCachedRow + n < list.rowCount; ++k) {
      // The row just past the ring, found before ringStart moves on.
      const auto incoming = std::next(list.ringStart, n);
      RenderScrollListRow(list, list.ringPosition, font, *incoming);
      ++list.ringStart;
      ++list.firstCachedRow;
      list.ringPosition = (list.ringPosition + 1) % n;
    }
  } else {
    // Rows came into view at the top.
    while (first < list.firstCachedRow && list.firstCachedRow > 0) {
      // Going up, the ring steps back first, so the new top row takes the slot of the bottom one:
      // slot 0 becomes slot 7 for n = 8. Adding n keeps the remainder from going negative.
      list.ringPosition = (list.ringPosition + n - 1) % n;
      --list.ringStart;
      --list.firstCachedRow;
      RenderScrollListRow(list, list.ringPosition, font, *list.ringStart);
    }
  }
}

// --- Queries ---------------------------------------------------------------------

const ScrollListEntry* ScrollListRow(const ScrollList& list, int index) {
  // Also catches a pressedRow of -1, which is how the pressed-row queries below learn that nothing
  // is pressed.
  if (index < 0 || index >= list.rowCount) return nullptr;
  // Walks the list from its front, so the cost grows with the index. The pointer holds until that
  // row is removed.
  return &*std::next(list.rows.begin(), index);
}

// Token keys are returned like any other, so a caller that must not treat one as a path has to
// test for token rows first.
int ScrollListGetPressedKey(const ScrollList& list, U16* out) {
  const ScrollListEntry* row = ScrollListRow(list, list.pressedRow);
  if (!row) return 0;
  *out = row->key;
  return 1;
}

int ResolveShuffleEntry(const ScrollList& list, U16* out) {
  const ScrollListEntry* row = ScrollListRow(list, list.pressedRow);
  if (!row) return 0;
  *out = row->key;
  // Rows 1 to rowCount - 1 are taken as songs, so the shuffle row must be the only token row. With
  // 5 rows and a random value of 10, 10 % 4 + 1 picks row 3.
  if (row->key == kSongShuffleKey) {
    // A shuffle row with no song beside it picks nothing.
    const int songs = list.rowCount - 1;
    out->clear();
    if (songs > 0) *out = ScrollListRow(list, int(QueueRandom() % uint32_t(songs)) + 1)->key;
    return 1;
  }
  // For album shuffle out still holds the token key; the tap handlers choose the song with
  // PickRandomEntry instead.
  return row->key == kAlbumShuffleKey ? 2 : 0;
}

bool IsAllSongsEntry(const ScrollList& list) {
  const ScrollListEntry* row = ScrollListRow(list, list.pressedRow);
  return row && row->key == kAllSongsKey;
}

bool IsOnTheGoEntry(const ScrollList& list) {
  const ScrollListEntry* row = ScrollListRow(list, list.pressedRow);
  return row && row->key == kOnTheGoKey;
}

U16 PickRandomEntry(const ScrollList& list) {
  const int real = list.rowCount - TokenRowCount(list);
  if (real <= 0) return {};
  // Skips the token rows at the front: 12 rows with 2 tokens leave 10, and a random value of 27
  // gives 7 + 2 = row 9.
  const int index = int(QueueRandom() % uint32_t(real)) + TokenRowCount(list);
  return ScrollListRow(list, index)->key;
}

// The list has a single cursor, so two walks over the same list cannot be interleaved.
void ScrollListRewind(ScrollList& list) { list.cursor = list.rows.begin(); }

U16 ScrollListNextKey(ScrollList& list) {
  if (list.cursor == list.rows.end()) return {};
  return (list.cursor++)->key;
}
