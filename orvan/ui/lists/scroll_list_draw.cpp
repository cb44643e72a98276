// Drawing a list into the back buffer: the cached rows, their separators,
// the playing mark, the press highlight and the scrollbar.
#include <algorithm>
#include <cstdlib>

#include "orvan/ui/lists/scroll_list.h"

namespace {

using Tuning = ScrollListTuning;

// The four zeros stand where DrawAlbumRow passes a target size and a source corner, so callers
// give just the place.
void Copy(ScrollList& list, const orvan::Bitmap& picture, int32_t x, int32_t y) {
  orvan::BlitRectToView(picture, *list.screen, x, y, 0, 0, 0, 0, orvan::SRCCOPY, 32);
}

// An album row: its thumbnail (or the default one) as a square on the left,
// its caption beside it. Caches the worker wrote since are picked up here.
void DrawAlbumRow(ScrollList& list, int slot, int32_t rowTop) {
  AlbumRows& album = *list.album;
  // A row is asked for again at each draw while either half of its cache is missing, which is how
  // results that arrive late reach the screen.
  if (!album.CaptionLoaded[slot] || !album.ThumbnailLoaded[slot]) {
    const plat::U16 folder = CopyAlbumSlot(album, slot).folder;
    // Emptying the slot's folder after a successful load ends the retries. A failed load leaves
    // the folder in place, so the next draw tries again.
    if (!folder.empty() && LoadFolderCache(album, slot, folder)) SetSlotFolder(album, slot, u"");
  }
  const int32_t side = album.Options.ThumbSize;
  // The loaded flag alone is not enough: a thumbnail can be flagged as loaded and still hold no
  // pixels, and then the default picture is drawn.
  const orvan::Bitmap& thumbnail =
      album.ThumbnailLoaded[slot] && orvan::BitmapHasPixels(album.Thumbnails[slot]) ? album.Thumbnails[slot]
                                                                                     : album.DefaultThumbnail;
  // One pixel is left free at the top because the separator of the row above lies exactly on this
  // row's rowTop and has already been drawn.
  orvan::BlitRectToView(thumbnail, *list.screen, 0, rowTop + 1, side, side, 0, 0, orvan::SRCCOPY, 32);
  const orvan::Bitmap& caption = album.Captions[slot];
  Copy(list, caption, side + list.rowX, rowTop + (list.rowHeight - caption.Height) / 2);
}

void FillWithSelection(ScrollList& list, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t alpha,
                       uint8_t rotation) {
  // The fill call takes no colour, so the brush has to be selected before it.
  orvan::ScreenSelectObject(*list.screen, &list.selectionBrush);
  orvan::ScreenFillRectRotated(*list.screen, x1, y1, x2, y2, alpha, rotation);
}

}  // namespace

void DrawScrollList(ScrollList& list, uint8_t rotation) {
  if (!list.screen) return;
  orvan::Screen& screen = *list.screen;
  const int n = list.ringSize;

  // Where the first cached row stands, relative to the first-row y.
  int32_t y0 = 0;
  // The pixel height of all rows above the last n. With 100 rows of 50 pixels and a ring of 12 it
  // is 4400. At offset -4410 the ring holds the last 12 rows and y0 is -10.
  const int32_t tail = list.rowHeight * (list.rowCount - n);
  if (-list.offset > tail) {
    y0 = list.offset + tail;
    // Once the ring holds the last n rows there is nothing further to load, and y0 alone carries
    // the movement, also past the bottom end.
    if (list.firstCachedRow < list.rowCount - n) FillScrollListRows(list, tail);
  } else if (list.offset <= 0) {
    FillScrollListRows(list, -list.offset);
    // The remainder keeps the sign of the offset: at -130 with rows of 50 pixels it is -30, so the
    // first cached row starts 30 pixels above the list's first-row y. A row height of 0 must not
    // reach the division.
    y0 = list.rowHeight > 0 ? list.offset % list.rowHeight : 0;
  } else {
    // Pulled down past the top: the cached rows are moved as they are, without a refill.
    y0 = list.offset;
  }

  for (int k = 0; k < n; ++k) {
    // ringPosition is the slot of the topmost cached row, and the slots wrap around. With n = 8
    // and position 6, k = 3 lands in slot 1.
    const int slot = (list.ringPosition + k) % n;
    const int32_t rowTop = list.firstRowY + y0 + k * list.rowHeight;
    const bool albumRow = list.albumMode && !list.tokenFlags[slot];
    const orvan::Bitmap& picture = list.albumMode ? list.album->Captions[slot] : list.rowImages[slot];
    const int32_t pictureY = rowTop + (list.rowHeight - picture.Height) / 2;
    // The test takes the picture's top, not the row's. A picture that starts at or above drawTop
    // is left out whole, while the separator below it has its own test.
    if (pictureY > list.drawTop) {
      if (albumRow) {
        DrawAlbumRow(list, slot, rowTop);
      } else {
        Copy(list, picture, list.rowX, pictureY);
        if (list.hasRowArrow && list.rowArrow)
          Copy(list, *list.rowArrow, list.width - list.rowArrow->Width,
               rowTop + (list.rowHeight - list.rowArrow->Height) / 2);
      }
    }
    const int32_t lineY = rowTop + list.rowHeight;
    if (lineY > list.drawTop) orvan::ScreenLine(screen, 0, lineY, list.width, lineY, rotation, list.separatorColour, 32);
  }

  // The mark's y comes from the absolute row number and the offset, not from the ring, so it needs
  // no cached slot.
  if (list.markedRow != -1 && list.markImage) {
    const orvan::Bitmap& mark = *list.markImage;
    orvan::BlitRectToView(mark, screen, list.rect.right - mark.Width,
                          list.markedRow * list.rowHeight + (list.rowHeight - mark.Height) / 2 + list.firstRowY +
                              list.offset,
                          0, 0, 0, 0, orvan::BLIT_KEYED, 32);
  }

  if (list.pressedRow != -1) {
    // The reverse of the row calculation in ScrollListTouchDown. Both must use the same firstRowY
    // and offset, or the highlight leaves the finger.
    const int32_t y = list.pressedRow * list.rowHeight + list.firstRowY + list.offset;
    FillWithSelection(list, 0, y, list.rect.right, y + list.rowHeight, Tuning::kPressAlpha, rotation);
  }

  if (list.scrollbarShown) {
    if (list.scrollbarAlpha != 0 && list.contentHeight > 0) {
      // The thumb's top runs over the track the thumb leaves free while the
      // rows run from the first to the last at the list's bottom.
      const int64_t rowsRange = int64_t(list.contentHeight) - list.listHeight;
      const int64_t thumbRange = int64_t(list.listHeight) - list.thumbLength;
      // The offset is negative while scrolled, so subtracting moves the thumb down. With content
      // 2000, list 500 and thumb 100, offset -750 gives 400 * 750 / 1500 = 200 pixels below
      // firstRowY. The 64-bit product cannot overflow here.
      const int32_t y = rowsRange > 0 && thumbRange > 0
                            ? list.firstRowY - int32_t(thumbRange * list.offset / rowsRange)
                            : list.firstRowY - int32_t(int64_t(list.listHeight) * list.offset / list.contentHeight);
      FillWithSelection(list, list.scrollbarX1, y, list.scrollbarX2, y + list.thumbLength, list.scrollbarAlpha,
                        rotation);
    }
    // The alpha changes once per draw, after the thumb was painted, so the fade's length depends
    // on how often the list is drawn. The sum is formed as int and capped before it is narrowed to
    // a byte.
    if (list.scrollbarActive || list.velocity != 0.0)
      list.scrollbarAlpha = uint8_t(std::min(list.scrollbarAlpha + Tuning::kScrollbarAlphaRise,
                                             int(Tuning::kScrollbarAlphaMax)));
    else if (list.scrollbarAlpha != 0)
      --list.scrollbarAlpha;
  }
}
