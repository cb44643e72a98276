#include "orvan/ui/row_lists/row_ring.h"

#include <algorithm>
#include <cstdlib>

#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/interface_objects.h"
#include "platform/text/format.h"

int RowRingCapacity = 0;
int RowRingCursor = -1;
int RowRingFirst = 0;
std::vector<uint8_t> RowSubfolderFlags;
uint32_t RowRenderCount = 0;

uint8_t AlbumTitlesLoaded = 0;

int FolderListOffset = 0, FolderListMin = 0;
uint8_t FolderOverscroll = 0;
int TrackListOffset = 0, TrackListMin = 0;
uint8_t TrackOverscroll = 0;
int FlowTrackListOffset = 0, FlowTrackListMin = 0;
uint8_t FlowTrackOverscroll = 0;

uint8_t FolderScrollbarAlpha = 0;
int FolderScrollRange = 0;
int FolderThumbLength = 0;

namespace {

// The font of every row: medium Tahoma at the row text height.
plat::Font RowFont() { return plat::MakeFont(RowTextHeight, 500); }

void Render(const RowRenderer& render, int slot, int entry, const plat::Font& font) {
  render(slot, entry, font);
  ++RowRenderCount;
}

}  // namespace

void ResetRowCache(int count) {
  // Every row the ring can hold has its slot, however tall the screen.
  SizeRowRings(RowRingMax);
  if (int(RowSubfolderFlags.size()) < RowRingMax) RowSubfolderFlags.resize(size_t(RowRingMax));
  RowRingCursor = -1;
  RowRingCapacity = std::clamp(count, 0, std::max(RowRingMax, 0));
  RowRingFirst = 0;
  if (DebugOn) DebugPrint(u"ABmx=%d", RowRingCapacity);
  TrackListOffset = 0;
  FolderListOffset = 0;
}

void FillRowRing(int scrolled, const RowRenderer& render) {
  const int c = RowRingCapacity;
  if (c <= 0 || TrackRowHeight <= 0) return;
  const plat::Font font = RowFont();
  const int n = int(FolderList.size());
  const int i = std::max(scrolled, 0) / TrackRowHeight;
  if (RowRingCursor < 0) {
    for (int k = 0; k < c && k < n; ++k) Render(render, k, k, font);
    RowRingCursor = 0;
    RowRingFirst = 0;
  }
  const int j = RowRingFirst;
  const int d = std::abs(i - j);
  if (d >= c) {
    // A jump of a whole ring or more: the ring is rendered anew from i, kept
    // within the list.
    RowRingFirst = std::clamp(i, 0, std::max(n - c, 0));
    for (int k = 0; k < c && RowRingFirst + k < n; ++k) Render(render, k, RowRingFirst + k, font);
    RowRingCursor = 0;
  } else if (i > j) {
    // Scrolled down: each row that comes in takes the slot of the row that
    // left the top.
    while (RowRingFirst < i && RowRingFirst + c < n) {
      Render(render, RowRingCursor, RowRingFirst + c, font);
      ++RowRingFirst;
      RowRingCursor = (RowRingCursor + 1) % c;
    }
  } else if (i < j) {
    while (RowRingFirst > i && RowRingFirst > 0) {
      --RowRingFirst;
      RowRingCursor = (RowRingCursor + c - 1) % c;
      Render(render, RowRingCursor, RowRingFirst, font);
    }
  }
}

void DrawRowRing(int offset, int rowCount, int firstTop, void (*fill)(int scrolled),
                 const std::function<void(int slot, int y)>& drawRow) {
  const int c = RowRingCapacity, n = rowCount, r = TrackRowHeight;
  if (c <= 0 || r <= 0) return;
  const int e = r * (n - c);
  if (-offset > e) {
    // Within the last ring's worth of rows: the ring holds the last c rows
    // and they move up as one.
    offset += e;
    if (RowRingFirst < n - c || RowRingCursor < 0) fill(e);
  } else if (offset < 1) {
    fill(-offset);
    offset %= r;
  }
  // Pulled down past the top, the rows follow the pen; the ring stays.
  if (RowRingCursor < 0) return;
  int y = firstTop + offset;
  int slot = RowRingCursor;
  for (int k = 0; k < c; ++k) {
    drawRow(slot, y);
    y += r;
    slot = (slot + 1) % c;
  }
}

int ScrollRowList(int delta, int limit, int& offset, uint8_t& overscroll) {
  if (limit == 0) return offset;  // the list fits
  offset -= delta;
  if (!DragActive && overscroll) {
    // Coming back from past an end: it stops exactly there.
    const bool back = (KineticVelocity > 0 && offset < 0) || (KineticVelocity < 0 && offset > limit);
    if (back) {
      offset = KineticVelocity > 0 ? 0 : limit;
      KineticVelocity = 0;
      KineticTime = 0;
      overscroll = 0;
    }
    return offset;
  }
  if (limit <= offset && offset <= 0) {
    overscroll = 0;
  } else {
    overscroll = 1;
    if (!DragActive) KineticVelocity = -KineticVelocity;  // it bounces back
  }
  return offset;
}

void RenderTrackRow(int slot, int width, const plat::Font& font, int number, plat::U16View title, int seconds) {
  constexpr uint32_t kWhite = 0xFFFFFF, kKey = 0x0A0A0A;
  orvan::Screen& screen = orvan::MainScreen;
  auto render = [&](orvan::Bitmap& picture, plat::U16View text, uint32_t format, int w, int h) {
    // An empty text leaves an empty picture: nothing to draw.
    if (text.empty() || !orvan::RenderTextWithFont(picture, screen, font, kWhite, text, format, w, h, 0, kKey, false, 0))
      orvan::BitmapRelease(picture, false);
  };
  render(RowNumberImages[slot], plat::Format(u"%d", std::clamp(number, -99999, 99999)), 0, 0, 0);
  // One line within the row, cut with "..." when it is wider than the box.
  render(RowTextImages[slot], title, plat::DT_SINGLELINE | plat::DT_END_ELLIPSIS, std::max(width, 1), TrackRowHeight);
  plat::U16 time;
  if (seconds > 0) time = plat::Format(u"%d:%02d", seconds / 60, seconds % 60);
  else if (seconds < 0) time = plat::Format(u"-%d:%02d", std::abs(seconds / 60), std::abs(seconds % 60));
  render(RowTimeImages[slot], time, 0, 0, 0);
}

bool RowTextVisible(int y, int textHeight) {
  return y + (TrackRowHeight - textHeight) / 2 > (32 << ScreenScaleShift);
}
