// The folder browser's list of folders: a folder icon and the name on each
// row, an arrow at the right end of a folder that has folders of its own,
// and a scrollbar while the list moves.
#include <algorithm>

#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/browser/folder_browser.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/view_fill.h"

namespace {

// Where a row's name starts: right of the folder icon.
int NameX() { return (6 << ScreenScaleShift) + FolderIconImage.Width; }

void RenderFolderRow(int slot, int entry, const plat::Font& font) {
  const ListEntry& row = FolderList[size_t(entry)];
  // The stored name starts with its backslash.
  const plat::U16View name = plat::U16View(row.Text).substr(row.Text.empty() ? 0 : 1);
  // One line that ends, cut with "...", before the arrow zone.
  const int width = std::max(ScreenWidth - (kFolderArrowZone << ScreenScaleShift) - NameX(), 1);
  if (!orvan::RenderTextWithFont(RowTextImages[slot], orvan::MainScreen, font, 0x0A0A0A, name,
                                 plat::DT_SINGLELINE | plat::DT_END_ELLIPSIS, width, TrackRowHeight, 0, 0xFFFFFF,
                                 false, 0))
    orvan::BitmapRelease(RowTextImages[slot], false);
  RowSubfolderFlags[size_t(slot)] = row.Number;
}

void Blit(const orvan::Bitmap& picture, int x, int y, uint32_t op) {
  orvan::BlitRectToView(picture, orvan::MainScreen, x, y, 0, 0, 0, 0, op, 32);
}

void DrawFolderRow(int slot, int y) {
  const int s = ScreenScaleShift, h = RowTextHeight;
  const orvan::Bitmap& text = RowTextImages[slot];
  if (!RowTextVisible(y, text.Height)) return;
  const int t = y + (TrackRowHeight - text.Height) / 2;
  Blit(FolderIconImage, 6 << s, t - (FolderIconImage.Height - h) / 2, orvan::SRCCOPY);
  Blit(text, NameX(), t, orvan::SRCCOPY);
  if (RowSubfolderFlags[size_t(slot)])
    Blit(SubButtonImage, ScreenWidth - (10 << s) - SubButtonImage.Width, t - (SubButtonImage.Height - h) / 2,
         orvan::BLIT_KEYED);
}

}  // namespace

void FillFolderRowCache(int scrolled) { FillRowRing(scrolled, RenderFolderRow); }

void DrawFolderList() {
  DrawRowRing(FolderListOffset, BrowseRowCount, StatusBarHeight + BrowserHeaderStrip.Height, FillFolderRowCache,
              DrawFolderRow);
  DrawFolderScrollbar();
  DrawFolderBrowserHeader();
}

int ScrollFolderList(int delta) { return ScrollRowList(delta, FolderListMin, FolderListOffset, FolderOverscroll); }

void ComputeFolderListMetrics(int n) {
  const int r = TrackRowHeight, H = ScreenHeight;
  int m = H / 2 - n * r;
  FolderListMin = m;
  // An empty list, or rows that fit, do not scroll; so no size below is
  // ever divided by zero, however short the screen.
  if (r <= 0 || n <= 0 || n < H / r - 3) {
    FolderListOffset = 0;
    FolderListMin = 0;
    FolderThumbLength = 0;
    m = 0;
  } else {
    FolderScrollRange = m - H / 4;
    const int track = H - (92 << ScreenScaleShift);
    FolderThumbLength = int(int64_t(track) * track / (int64_t(n) * r));
  }
  if (DebugOn) DebugPrint(u"nF=%d mc=%d", n, m);
}

void DrawFolderScrollbar() {
  if (FolderListMin == 0) return;
  uint8_t& a = FolderScrollbarAlpha;
  if (a > 0) {
    const int s = ScreenScaleShift;
    const int track = ScreenHeight - (92 << s);
    // The thumb stands at the bar's start when the range is empty.
    const int along = FolderScrollRange != 0 ? int(int64_t(FolderListOffset) * track / FolderScrollRange) : 0;
    const int top = along + (36 << s) + StatusBarHeight;
    FillViewRect(BlueBrush, ScrollbarRightX, top, ScreenWidth - ScaledPixel, top + FolderThumbLength, a);
  }
  if (!DragActive && KineticVelocity == 0) {
    if (a > 0) --a;
  } else {
    a = a > 8 ? 12 : uint8_t(a + 4);
  }
}

void ClearFolderOverscroll() { FolderOverscroll = 0; }

void SetFolderListRows(int rowCount) {
  ResetRowCache(rowCount);
  ComputeFolderListMetrics(rowCount);
}
