/*
 * Covers are drawn in two stages: a source cover is bent once into its item's own picture, kept
 * under a key, and that picture is then blitted at the item's X and Y. DrawAlbumFlow opens each
 * frame by clearing the view, freeing far warps and shaping neighbours that were just loaded, and
 * then paints from the outer slots inwards. At rest it leaves the centre cover to its caller,
 * which chooses how to copy it. Functions that warp an item also overwrite its X and Y, so a
 * caller wanting another place sets it afterwards. The snaps run their own paced frames while the
 * frame timer is stopped.
 */
#include "orvan/ui/album_flow/album_flow_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/graphics/text_render.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/system/clock.h"
#include "platform/text/draw_text.h"
#include "platform/window/window.h"

using orvan::Bitmap;
using orvan::MainScreen;

uint8_t FlowInfoShown = 0, FlowInfoPressed = 0, FlowRowPressed = 0;
int32_t FlowRowRect[4] = {0, 0, 0, 0};
int32_t FlowEntryAlbum = 0;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kFrameGapMs = 33;
constexpr int kMaxWarpStep = 4;

// The cover a warp starts from: the item's own once loaded, else the
// default cover.
const Bitmap& SourceCover(const AlbumFlowItem& item) {
  return item.LoadState.load(std::memory_order_acquire) != kFlowNotLoaded ? item.Cover : AlbumFlowItems[0].Cover;
}

// Takes null, which FlowItem gives for a slot without an album, so callers can pass slots
// unchecked.
void DrawItem(const AlbumFlowItem* item, int x, int y, uint32_t op = orvan::BLIT_KEYED) {
  if (item) DrawFlowItem(*item, x, y, op);
}
void DrawItem(const AlbumFlowItem* item) {
  if (item) DrawItem(item, item->X, item->Y);
}
int WarpedWidth(const AlbumFlowItem* item) { return item ? item->Warped.Width : 0; }

// The warp step of a drag offset: offset / (S / 10), held to 0..4 before it
// becomes an integer, so a long drag never asks for a shape past the side.
int WarpStepFor(float offset, float tenth) {
  const float step = std::clamp(offset / tenth, 0.0f, float(kMaxWarpStep));
  return int(step);
}

// Differs from kFlowLeft and kFlowRight so that the full-width centre never matches the key of a
// step 0 warp, which ComputeCoverQuad makes a twentieth narrower.
constexpr int8_t kFlatFullSize = 2;  // the side of the resting centre's warp
constexpr int kSlotsASide = 3;

// The items holding a warp (numbers; a rebuilt table leaves stale ones,
// which hold nothing and are dropped in turn).
std::vector<int> g_warpedItems;

// The key goes with the pictures, so the next WarpOnce builds them again.
void ForgetWarp(AlbumFlowItem& item) {
  orvan::BitmapRelease(item.Warped, true);
  orvan::BitmapRelease(item.WarpedView, true);
  item.Made = AlbumFlowItem::WarpKey{};
}

// Makes the item's warp of the source for the key unless it holds that one.
template <typename Warp>
void WarpOnce(AlbumFlowItem& item, const Bitmap& source, int8_t side, int8_t step, Warp warp) {
  // The key compares the source by buffer address and size, not by content. A new cover decoded
  // into the same buffer would look unchanged, so whoever replaces one must reset Made first, as
  // WarpFlowNeighbours does.
  const AlbumFlowItem::WarpKey key{source.Pixels, source.Width, source.Height, side, step, MainScreen.Rotation};
  if (item.Made == key && orvan::BitmapHasPixels(item.Warped)) return;
  // Cleared before the work starts: if the warp or the turn fails, no valid key is left behind and
  // the next call tries again.
  item.Made = AlbumFlowItem::WarpKey{};
  if (!warp(item.Warped)) {
    orvan::BitmapRelease(item.WarpedView, false);
    return;
  }
  // A view that runs by columns gets a second, turned copy, made once here so that DrawFlowItem
  // need not turn the picture at each draw. Other views drop a copy left from an earlier rotation.
  if (!orvan::ViewRunsByColumns(MainScreen))
    orvan::BitmapRelease(item.WarpedView, true);
  else if (!orvan::TurnBitmapForView(item.WarpedView, MainScreen, item.Warped)) {
    orvan::BitmapRelease(item.WarpedView, false);
    return;
  }
  item.Made = key;
  // The item must be an element of AlbumFlowItems, since its number comes from its address.
  // Numbers are kept rather than pointers so that a rebuilt table leaves nothing dangling.
  const int n = int(&item - AlbumFlowItems.get());
  if (std::find(g_warpedItems.begin(), g_warpedItems.end(), n) == g_warpedItems.end()) g_warpedItems.push_back(n);
}

// The timer is stopped because these frames pace themselves and a tick between them would draw
// over the sequence. The loop goes through steps 3, 2, 1 and 0.
void Snap(int side) {
  plat::KillTimer(MainWindow, kFrameTimer);
  if (AlbumFlowItem* z = Centre()) {
    for (int i = 1; i <= kMaxWarpStep; ++i) {
      WarpAlbumCover(*z, kMaxWarpStep - i, side);
      // WarpAlbumCover has just put the cover into its side slot; this brings it back to the
      // middle at its new width.
      z->X = (ScreenWidth - z->Warped.Width) >> 1;
      PresentFlowFrame();
    }
  }
  // Runs even without a centre item, otherwise the screen would stay without its tick.
  // CenterFlowCover then replaces the narrower step 0 shape with the full-width one.
  StartFrameTick();
  CenterFlowCover(FlowCenter.load(std::memory_order_relaxed));
}

}  // namespace

// Each step takes a tenth off the width and moves the short edge's ends in by h / 32. For a 320 x
// 320 cover at step 4 on the right, e is 10, f is 32 and inner is 160: the edge at x = 0 runs from
// 40 to 260, the edge at x = 160 from 0 to 300.
CoverQuad ComputeCoverQuad(int32_t w, int32_t h, int k, int side) {
  const int32_t e = h >> 5, f = w / 10;
  if (k == 0) {
    const int32_t r = w - w / 20;
    return {0, 0, r, 0, 0, h - e, r, h - e};
  }
  const int32_t inner = w - (k + 1) * f;
  if (side == kFlowRight) return {0, k * e, inner, 0, 0, h - 2 * e - k * e, inner, h - 2 * e};
  return {inner, 0, 0, k * e, inner, h - 2 * e, 0, h - 2 * e - k * e};
}

// Sets X and Y on each call, even when the warp itself is reused. Without source pixels it drops
// the old warp and leaves the position alone.
void WarpAlbumCover(AlbumFlowItem& item, int k, int side) {
  k = std::clamp(k, 0, kMaxWarpStep);
  item.WarpStep = uint8_t(k);
  const Bitmap& source = SourceCover(item);
  if (!orvan::BitmapHasPixels(source)) {
    ForgetWarp(item);
    return;
  }
  WarpOnce(item, source, int8_t(side == kFlowRight ? kFlowRight : kFlowLeft), int8_t(k), [&](Bitmap& warped) {
    const CoverQuad q = ComputeCoverQuad(source.Width, source.Height, k, side);
    return orvan::WarpBitmapTrapezoid(warped, MainScreen, source, q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4,
                                      kFlowWarpFill, true);
  });
  const int S = FlowSideWidth;
  // Taken from the source's height, not the warped one, so a cover keeps its Y through all steps.
  item.Y = FlowBaseline - source.Height;
  if (k == 0)
    item.X = (ScreenWidth - item.Warped.Width) / 2;
  else
    item.X = (S - item.Warped.Width) / 2 + (side == kFlowRight ? ScreenWidth - S : 0);
}

// Loads on the calling thread when the item is still unloaded, so the cover is there before it is
// shaped.
void CenterFlowCover(int n) {
  AlbumFlowItem* item = FlowItem(n);
  if (!item) return;
  if (item->LoadState.load(std::memory_order_acquire) == kFlowNotLoaded) {
    LoadAlbumPicture(*item);
    // Until the load the centre's caption was its folder path; it is rendered again to show album
    // and artist.
    RenderFlowCaptions();
  }
  item->WarpStep = 0;
  const Bitmap& cover = SourceCover(*item);
  // The corners are the cover's own, so nothing is cut off. WarpStep 0 later tells
  // DrawAlbumFlowScreen that it can copy the picture without a colour key.
  if (orvan::BitmapHasPixels(cover))
    WarpOnce(*item, cover, kFlatFullSize, 0, [&](Bitmap& warped) {
      return orvan::WarpBitmapTrapezoid(warped, MainScreen, cover, 0, 0, cover.Width, 0, 0, cover.Height, cover.Width,
                                        cover.Height, 0, true);
    });
  else
    ForgetWarp(*item);
  item->X = (ScreenWidth - item->Warped.Width) >> 1;
  item->Y = FlowBaseline - cover.Height;
}

// Shapes each item once: only the state left by the cache thread is taken, and the store at the
// end moves it on, so later frames pass it by. The second slots lie half a side width further out:
// with S = 160 and a warp 100 wide, the first left slot is at 30 and the second at -50.
void WarpFlowNeighbours() {
  const int S = FlowSideWidth;
  const struct {
    int n, side, dx;
  } slots[] = {{FlowRight1, kFlowRight, 0}, {FlowLeft1, kFlowLeft, 0}, {FlowLeft2, kFlowLeft, -(S >> 1)},
               {FlowRight2, kFlowRight, S >> 1}};
  for (const auto& slot : slots) {
    AlbumFlowItem* item = FlowItem(slot.n);
    if (!item || item->LoadState.load(std::memory_order_acquire) != kFlowLoadedByCache) continue;
    item->Made = AlbumFlowItem::WarpKey{};  // a new cover, perhaps in the buffer of the one warped before
    WarpAlbumCover(*item, kMaxWarpStep, slot.side);
    item->X += slot.dx;
    item->LoadState.store(kFlowLoadedByUi, std::memory_order_release);
  }
}

void PlaceFlowCover(int n, int side, int dx) {
  AlbumFlowItem* item = FlowItem(n);
  if (!item) return;
  if (item->LoadState.load(std::memory_order_acquire) == kFlowNotLoaded) LoadAlbumPicture(*item);
  WarpAlbumCover(*item, kMaxWarpStep, side);
  item->X += dx;
}

void DrawFlowItem(const AlbumFlowItem& item, int x, int y, uint32_t op) {
  if (!orvan::BitmapHasPixels(item.Warped)) return;
  // After the view turns, the copy is out of date until WarpOnce remakes it; meanwhile the
  // unturned picture is drawn.
  if (orvan::BitmapHasPixels(item.WarpedView) && item.Made.rotation == MainScreen.Rotation)
    orvan::BlitTurnedToView(item.WarpedView, MainScreen, x, y, op, 32);
  else
    orvan::BlitRectToView(item.Warped, MainScreen, x, y, 0, 0, 0, 0, op, 32);
}

void DropFarWarps() {
  const int centre = FlowCenter.load(std::memory_order_relaxed);
  // With the centre at 10, items 7 to 13 keep their warps. The predicate also frees what it drops,
  // so an item leaves the list and loses its pictures together.
  std::erase_if(g_warpedItems, [centre](int n) {
    if (n >= centre - kSlotsASide && n <= centre + kSlotsASide && FlowItem(n) != nullptr) return false;
    if (AlbumFlowItem* item = FlowItem(n)) ForgetWarp(*item);
    return true;
  });
}

void DrawAlbumFlow(float a) {
  orvan::ScreenClear(MainScreen, 0);
  DropFarWarps();
  WarpFlowNeighbours();
  AlbumFlowItem* z = Centre();
  AlbumFlowItem *l1 = FlowItem(FlowLeft1), *l2 = FlowItem(FlowLeft2), *l3 = FlowItem(FlowLeft3);
  AlbumFlowItem *r1 = FlowItem(FlowRight1), *r2 = FlowItem(FlowRight2), *r3 = FlowItem(FlowRight3);
  // At rest, or without a centre, the outer covers go first so that the inner ones overlap them.
  // The centre is not drawn here.
  if (a == 0.0f || !z) {
    for (AlbumFlowItem* item : {l2, r2, l1, r1}) DrawItem(item);
    return;
  }
  const int W = ScreenWidth, S = FlowSideWidth;
  const float D = float(S) / 10.0f;
  auto shifted = [a](AlbumFlowItem* item) {
    if (item) DrawItem(item, int(std::trunc(float(item->X) + a)), item->Y);
  };
  // Position and width are noted before WarpAlbumCover changes both; the glide below is reckoned
  // from them.
  z->X = (W - z->Warped.Width) >> 1;
  const int m = z->X, cw = z->Warped.Width;
  if (a > 0.0f) {
    // The finger moves right: the previous album comes in from the left.
    if (l3) {
      WarpAlbumCover(*l3, kMaxWarpStep, kFlowLeft);
      // One side width beyond its slot, so the cover slides in as the shift by a grows.
      l3->X -= S;
    }
    const int o = l1 ? l1->X : 0;
    // Each tenth of S dragged bends the centre one step and flattens the left neighbour by one.
    const int t = WarpStepFor(a, D);
    const int target = W - S + ((S - 6 * cw / 10) >> 1);
    WarpAlbumCover(*z, t, kFlowRight);
    z->X = m;
    if (l1) {
      WarpAlbumCover(*l1, kMaxWarpStep - t, kFlowLeft);
      l1->X = o;
    }
    // The centre covers a fifth of its way for each D of drag and arrives at a = S / 2. With W =
    // 480, S = 160 and cw = 200, m is 140, target 340 and D 16; a = 32 gives 40 * 32 / 16 + 140 =
    // 220.
    const int zX = int(std::trunc(float((target - m) / 5) * a / D + float(m)));
    const int lX = int(std::trunc(float((m - (S - m / 2) / 2) / 5) * a / D + float(o)));
    for (AlbumFlowItem* item : {l3, l2, r2, r1}) shifted(item);
    if (l1) DrawItem(l1, lX, l1->Y);
    DrawItem(z, zX, z->Y);
  } else {
    // The finger moves left: the next album comes in from the right.
    if (r3) {
      WarpAlbumCover(*r3, kMaxWarpStep, kFlowRight);
      r3->X += S;
    }
    const int o = r1 ? r1->X : 0;
    const int rw = WarpedWidth(r1);
    // Both values are negative here, so the quotient is positive: S = 160 and a = -40 give 2.5,
    // step 2.
    const int t = WarpStepFor(a, float(S) / -10.0f);
    WarpAlbumCover(*z, t, kFlowLeft);
    z->X = m;
    if (r1) {
      WarpAlbumCover(*r1, kMaxWarpStep - t, kFlowRight);
      r1->X = o;
    }
    const int zX = int(std::trunc(float((m - ((S - 6 * cw / 10) >> 1)) / 5) * a / D + float(m)));
    const int rX = int(std::trunc(float((o - (W - rw) / 2) / 5) * a / D + float(o)));
    for (AlbumFlowItem* item : {l2, r3, r2, l1}) shifted(item);
    if (r1) DrawItem(r1, rX, r1->Y);
    DrawItem(z, zX, z->Y);
  }
}

void DrawAlbumFlowScreen(float a) {
  // The panel stands in for the centre cover, so the flow behind it stays at rest whatever a is,
  // and the captions are left out.
  if (FlowInfoShown) {
    DrawAlbumFlow(0);
    DrawAlbumFlowInfoPanel();
    return;
  }
  DrawAlbumFlow(a);
  if (a == 0.0f) {
    // A bent cover has fill around it that the key must skip; a flat one fills its picture and is
    // copied whole.
    if (const AlbumFlowItem* z = Centre())
      DrawItem(z, z->X, z->Y, z->WarpStep != 0 ? orvan::BLIT_KEYED : orvan::SRCCOPY);
  }
  DrawFlowCaptions();
}

void RenderFlowCaptions() {
  const AlbumFlowItem* z = Centre();
  if (!z) return;
  auto render = [](Bitmap& picture, plat::U16View text) {
    orvan::RenderText(picture, MainScreen, TextHeight, 400, kWhite, text, 0, 0, 0, 0, 0, false, 0);
  };
  if (z->LoadState.load(std::memory_order_acquire) != kFlowNotLoaded) {
    render(FlowAlbumCaptionImage, z->Album);
    render(FlowArtistCaptionImage, z->Artist);
    FlowArtistX = (ScreenWidth - FlowArtistCaptionImage.Width) >> 1;
  } else {
    render(FlowAlbumCaptionImage, z->Folder);
    // Without pixels DrawFlowCaptions skips it; otherwise the previous album's artist would stay
    // on screen.
    orvan::BitmapRelease(FlowArtistCaptionImage, true);
  }
  FlowAlbumX = (ScreenWidth - FlowAlbumCaptionImage.Width) >> 1;
}

void DrawFlowCaptions() {
  const int hs = SongBarImage.Height;
  const uint32_t alpha = StatusBarAlpha;
  auto draw = [alpha](const Bitmap& picture, int x, int y) {
    if (orvan::BitmapHasPixels(picture))
      orvan::BlitRectToView(picture, MainScreen, x, y, 0, 0, 0, 0, orvan::BLIT_KEYED, alpha);
  };
  const int album = FlowAlbumCaptionImage.Height, artist = FlowArtistCaptionImage.Height;
  // The lines are centred in a strip as high as the song bar. With a screen height of 800, shift
  // 1, hs 100 and lines of 24, 28 and 24, y starts at 704, moves down 12 to 716, and the title and
  // album follow at 740 and 768. Lines too tall for the strip start at its top.
  int y = ScreenHeight + (2 << ScreenScaleShift) - hs;
  if (FlowCurrent == FlowEntryAlbum) {
    const int title = FlowSongTitleImage.Height;
    y += std::max(hs - (title + album + artist), 0) >> 1;
    draw(FlowArtistCaptionImage, FlowArtistX, y);
    draw(FlowSongTitleImage, FlowTitleX, y + artist);
    y += artist + title;
  } else {
    y += std::max(hs - album - artist, 0) >> 1;
    draw(FlowArtistCaptionImage, FlowArtistX, y);
    y += artist;
  }
  draw(FlowAlbumCaptionImage, FlowAlbumX, y);
}

void DrawFlowButtons() {
  const uint32_t alpha = StatusBarAlpha;
  const Bitmap& play = Settings.Paused ? FlowPlayImage : FlowPauseImage;
  orvan::BlitRectToView(play, MainScreen, FlowPlayX, FlowButtonY, 0, 0, 0, 0, orvan::SRCCOPY, alpha);
  // Measured by the play picture even while the pause picture shows, as the hit test in
  // AlbumFlowTouchDown is; the two need the same size.
  DrawPressFade(PlayPressed, FlowPlayX, FlowButtonY, FlowPlayImage.Width, FlowPlayImage.Height, uint8_t(alpha));
  orvan::BlitRectToView(FlowInfoImage, MainScreen, FlowInfoX, FlowButtonY, 0, 0, 0, 0, orvan::SRCCOPY, alpha);
  DrawPressFade(FlowInfoPressed, FlowInfoX, FlowButtonY, FlowInfoImage.Width, FlowInfoImage.Height, uint8_t(alpha));
}

void DrawAlbumFlowInfoPanel() {
  const Bitmap& P = FlowInfoPanelImage;
  if (!orvan::BitmapHasPixels(P)) return;
  const int R = TrackRowHeight, s = ScreenScaleShift;
  const int px = (ScreenWidth - P.Width) / 2;
  const int offset = FlowTrackListOffset;
  orvan::BlitRectToView(P, MainScreen, px, StatusBarHeight + 2 * R, 0, 0, 0, 2 * R, orvan::SRCCOPY, 32);
  if (FlowRowPressed) {
    orvan::ScreenSelectObject(MainScreen, &BlueBrush);
    orvan::ScreenFillRectRotated(MainScreen, FlowRowRect[0], FlowRowRect[1], FlowRowRect[2], FlowRowRect[3], 32,
                                 ViewRotation);
  }
  if (FlowCurrent == FlowEntryAlbum && Settings.AlbumPosition >= 0) {
    // Two header rows and the gap come before row 0, the same layout as RowsTop in the input code.
    // With offset 30, R 40, position 3, shift 0 and a mark 16 high, y is 258.
    const int y = offset + R * (Settings.AlbumPosition + 2) + (R - SmallPlayImage.Height) / 2 + (16 << s);
    if (y > StatusBarHeight)
      orvan::BlitRectToView(Settings.Paused ? SmallPauseImage : SmallPlayImage, MainScreen, px + (18 << s), y, 0, 0,
                            0, 0, orvan::SRCCOPY, 32);
  }
  DrawAlbumTrackList(offset);
  // The header goes on last to cover rows, highlight and mark that have scrolled up beneath it.
  orvan::BlitRectToView(P, MainScreen, px, StatusBarHeight, 0, std::min(2 * R, P.Height), 0, 0, orvan::SRCCOPY, 32);
}

void DrawFlowInfoPanel() {
  // The panel's background with the centre album's small cover, artist and
  // album; DrawAlbumFlowInfoPanel puts the track list under it.
  const AlbumFlowItem* z = Centre();
  const int s = ScreenScaleShift, R = TrackRowHeight;
  const int H = ScreenHeight;
  if (!z || !orvan::ResizeBitmap(FlowInfoPanelImage, MainScreen, AlbumBackImage, CoverSize - (20 << s),
                                 H - StatusBarHeight, false))
    return;
  const int side = 3 * R / 2;
  int textWidth = FlowInfoPanelImage.Width - (3 << s);
  // WorkImage is shared scratch, so each picture must be copied into the panel before the next is
  // rendered. If the cover can't be made, the text keeps the panel's full width.
  if (orvan::ResizeBitmap(WorkImage, MainScreen, z->Cover, side, side, true)) {
    const int x = FlowInfoPanelImage.Width - WorkImage.Width - 1;
    orvan::BlitToBitmap(FlowInfoPanelImage, MainScreen, WorkImage, x, 1, 0, 0, 0, 0, orvan::SRCCOPY, 32);
    textWidth = x - (3 << s);
  }
  int y = 5 << s;
  const struct {
    const plat::U16& text;
    int height;
  } lines[] = {{z->Artist, RowTextHeight}, {z->Album, 22 << s}};
  for (const auto& line : lines) {
    if (!orvan::RenderText(WorkImage, MainScreen, line.height, 500, kWhite, line.text, plat::DT_WORD_ELLIPSIS,
                           std::max(textWidth, 1), 0, 0, 0, false, 0))
      continue;
    orvan::BlitToBitmap(FlowInfoPanelImage, MainScreen, WorkImage, 3 << s, y, 0, 0, 0, 0, orvan::BLIT_KEYED, 32);
    y += WorkImage.Height + (2 << s);
  }
}

void PaceFlowFrame() {
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms,
  // leaving 1 ms to sleep.
  const uint32_t elapsed = plat::GetTickCount() - LastFrameTick;
  if (elapsed < kFrameGapMs) plat::Sleep(kFrameGapMs - elapsed);
}

void PresentFlowFrame() {
  orvan::ScreenBeginDraw(MainScreen);
  DrawAlbumFlow(0);
  DrawItem(Centre());
  FinishFlowFrame();
}

// The caller must have called ScreenBeginDraw, which is closed here. The wait comes after drawing,
// so drawing time counts towards the gap, and the tick is taken after presenting to start the next
// one.
void FinishFlowFrame() {
  DrawStatusBar();
  DrawFlowButtons();
  DrawFlowCaptions();
  orvan::ScreenEndDraw(MainScreen);
  PaceFlowFrame();
  orvan::ScreenPresent(MainScreen);
  LastFrameTick = plat::GetTickCount();
}

void SnapFlowFromRight() { Snap(kFlowRight); }
void SnapFlowFromLeft() { Snap(kFlowLeft); }
