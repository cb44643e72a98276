// The two track lists: on the back of the Now Playing cover, and on the
// album flow's info panel. Their rows are the album's titles in FolderList.
#include <algorithm>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/row_lists/title_rows.h"

namespace {

int AlbumFlowSongCount() { return int(AlbumFlowSongs.size()); }

// The renderer of a track list whose panel picture is panelWidth wide.
RowRenderer TrackRows(int panelWidth) {
  // panelWidth is captured by value because the returned function outlives this call. FillRowRing
  // passes only entries below FolderList's size, which keeps the index in range.
  return [panelWidth](int slot, int entry, const plat::Font& font) {
    const ListEntry& row = FolderList[size_t(entry)];
    // The 68 units left out of the title's width are the 35 before it, the 31 of the time column
    // and a gap of 2. In a 240 pixel panel at shift 0 the title box is 172 wide and ends at 207,
    // and the time starts at 209.
    RenderTrackRow(slot, panelWidth - (68 << ScreenScaleShift), font, row.Number, row.Text, row.Value);
  };
}

void DrawTrackRows(int offset, int rowCount, int firstTop, void (*fill)(int scrolled), int panelX,
                   const orvan::Bitmap& panel) {
  const int s = ScreenScaleShift, r = TrackRowHeight;
  DrawRowRing(offset, rowCount, firstTop, fill, [&](int slot, int y) {
    const orvan::Bitmap& title = RowTextImages[slot];
    // The title decides for the whole row: once it is under the bars, the number and the time are
    // left out too.
    if (!RowTextVisible(y, title.Height)) return;
    const orvan::Bitmap& number = RowNumberImages[slot];
    // The time is drawn at this same top, so it lines up with the number.
    const int u = y + (r - number.Height) / 2;
    auto blit = [](const orvan::Bitmap& picture, int x, int top) {
      orvan::BlitRectToView(picture, orvan::MainScreen, x, top, 0, 0, 0, 0, orvan::BLIT_KEYED, 32);
    };
    blit(number, panelX + (3 << s), u);
    blit(title, panelX + (35 << s), y + (r - title.Height) / 2);
    blit(RowTimeImages[slot], panelX + panel.Width - (31 << s), u);
  });
}

}  // namespace

void FillTrackRowCache(int scrolled) { FillRowRing(scrolled, TrackRows(TrackListBackImage.Width)); }

void FillAlbumTrackRowCache(int scrolled) { FillRowRing(scrolled, TrackRows(FlowInfoPanelImage.Width)); }

void DrawNowPlayingTrackList(int offset) {
  // The first row's top is the same sum that SizeTrackListBackground uses for its top; change both
  // together.
  DrawTrackRows(offset, AlbumSize(), SongBarHeight + (16 << ScreenScaleShift), FillTrackRowCache, 0,
                TrackListBackImage);
}

void DrawAlbumTrackList(int offset) {
  const int panelX = (ScreenWidth - FlowInfoPanelImage.Width) / 2;
  DrawTrackRows(offset, AlbumFlowSongCount(), StatusBarHeight + 2 * TrackRowHeight, FillAlbumTrackRowCache, panelX,
                FlowInfoPanelImage);
}

int ScrollTrackList(int delta) { return ScrollRowList(delta, TrackListMin, TrackListOffset, TrackOverscroll); }

int ScrollAlbumFlowTrackList(int delta) {
  return ScrollRowList(delta, FlowTrackListMin, FlowTrackListOffset, FlowTrackOverscroll);
}

void ResetTitleRowRing(int rowCount) { ResetRowCache(rowCount); }

void SetFlowTrackListRows(int rowCount) {
  FlowTrackListOffset = 0;
  const int H = ScreenHeight, r = TrackRowHeight;
  // The list scrolls once it has at least H / r - 3 rows. With H 320 and r 24 that is 10 rows: 9
  // rows give 0, and 12 rows give 160 - 288 - 5 = -133.
  FlowTrackListMin = r > 0 && rowCount >= H / r - 3 ? H / 2 - rowCount * r - 5 : 0;
}

void ResetTrackList(int minOffset) {
  TrackListOffset = 0;
  TrackListMin = minOffset;
  AlbumTitlesLoaded = 0;
}

void LoadTrackListTitles() {
  LoadCurrentAlbumTitles();
  AlbumTitlesLoaded = 1;
}

void ResetRowCacheScroll() {
  FolderListOffset = 0;
  TrackListOffset = 0;
  // ResetRowCache leaves this offset alone, so it is cleared here. The ring itself stays valid.
  FlowTrackListOffset = 0;
}

// Must run before the rows are rendered, because FillTrackRowCache takes the title width from this
// picture.
void SizeTrackListBackground() {
  // In a turned view the track list keeps the upright screen's sides.
  const bool turned = ViewRotation != 0;
  const int width = turned ? ScreenHeight : ScreenWidth;
  const int height = turned ? ScreenWidth : ScreenHeight;
  const int top = SongBarHeight + (16 << ScreenScaleShift);
  int h = height - PanelStripHeight - top;
  // When the rows do not fit above the panel strip, the picture takes the strip's height as well.
  // With height 320, top 60 and a strip of 40, h is 220; ten rows of 24 need 240, so h becomes
  // 260.
  if (AlbumSize() * TrackRowHeight > h) h = height - top;
  if (h <= 0 || !orvan::ResizeBitmap(TrackListBackImage, orvan::MainScreen, AlbumBackImage, width, h, false))
    orvan::BitmapRelease(TrackListBackImage, false);
}
