// The kinetic list of the library pages and their sub-lists. It holds rows
// of a key (a path, or a token key) and a display text, draws the visible
// rows from a ring of pre-rendered row pictures, scrolls with the finger,
// keeps moving after a fling, overscrolls elastically at both ends, reports
// taps on rows, marks the playing row and fades a scrollbar in and out. In
// album mode each row also shows a thumbnail and a two-line caption from
// the album folder's caches (album_rows.h).
//
// The list measures no pen of its own: the window's pen handling calls the
// touch and inertia operations on the active list. UI thread only.
//
// Motion, in one place (scroll_list_motion.cpp):
//   offset      0 = first row at the first-row y; negative = scrolled down;
//               positive = overscrolled at the top. Rests in
//               [minOffset, 0], minOffset letting the last row rise to three
//               quarters of the list height.
//   velocity    pixels summed by the moves since the touch-down; a fling
//               moves velocity * 200 / time per frame tick, then velocity
//               shrinks by 0.9; time stays, so the step decays by 0.9.
//   bouncing    the offset is outside the resting range; after the release
//               the steps carry it back (at most one list height each) and
//               it snaps exactly onto the nearer end.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "orvan/core/caches/album_rows.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"
#include "platform/text/ustring.h"

// Token keys of rows that stand for an action, not a song or an album.
inline constexpr char16_t kSongShuffleKey[] = u"sshuffle";
inline constexpr char16_t kAlbumShuffleKey[] = u"ashuffle";
inline constexpr char16_t kAllSongsKey[] = u"allsongs";
inline constexpr char16_t kOnTheGoKey[] = u"onthego";

// Token modes: which shuffle row stands at the front.
inline constexpr uint8_t kNoToken = 0, kSongShuffleToken = 1, kAlbumShuffleToken = 2;

// The tuning of the list's feel.
struct ScrollListTuning {
  static constexpr uint32_t kTapMinPressMs = 150;   // a row tap is held longer than this
  static constexpr double kFlingScale = 200.0;      // step = velocity * kFlingScale / time
  static constexpr double kFlingDecay = 0.9;        // velocity after each step
  static constexpr uint32_t kPressAlpha = 18;       // press highlight
  static constexpr uint8_t kScrollbarAlphaMax = 20;
  static constexpr uint8_t kScrollbarAlphaRise = 4;  // per frame while moving; -1 when idle
  static constexpr int32_t kTopStripRightExclusion = 60;  // not scaled
};

struct ScrollListEntry {
  plat::U16 key;
  plat::U16 text;
};

struct ListRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ScrollList {
  int32_t minOffset = 0;
  int32_t offset = 0;
  int32_t time = 0;        // ms summed by the moves since the touch-down
  double velocity = 0.0;   // 0 = no motion
  uint8_t bouncing = 0;
  uint8_t tokenMode = kNoToken;
  plat::U16 title;         // the header title, "%s (%d %s)"
  int32_t stripBottom = 0;  // the strip above whose tap scrolls to the top
  int32_t width = 0;
  int32_t rowHeight = 0;
  int32_t leftMargin = 0;
  int32_t fontHeight = 0, fontHeight2 = 0;
  int32_t rowX = 0;
  int32_t firstRowY = 0;
  int32_t listHeight = 0;
  int32_t contentHeight = 0;
  ListRect rect;
  int32_t textWidth = 0;
  int32_t drawTop = 0;
  int32_t pressedRow = -1;
  int32_t downX = 0, downY = 0;
  int32_t tapThreshold = 0;
  int32_t markedRow = -1;
  uint32_t downTick = 0;
  uint32_t textColour = 0, backColour = 0xFFFFFF, textColour2 = 0, backColour2 = 0xFFFFFF;
  int32_t fontWeight = 400, fontWeight2 = 400;
  uint16_t separatorColour = 0;
  int32_t ringPosition = -1;  // -1: fill the ring from the first row
  int32_t visibleRows = 0;
  int32_t firstCachedRow = 0;
  int32_t ringSize = 0;
  int32_t rowCount = 0;
  int32_t scrollbarX1 = 0, scrollbarX2 = 0;
  int32_t minThumbLength = 0;  // so a long list's thumb can still be seen
  int32_t thumbLength = 0;
  uint8_t pressed = 0;
  uint8_t scrollbarActive = 0;
  uint8_t hasRowArrow = 0;
  uint8_t scrollbarShown = 0;
  uint8_t albumMode = 0;
  uint8_t hasAllSongs = 0;
  uint8_t scrollbarAlpha = 0;
  orvan::Screen* screen = nullptr;
  orvan::Brush selectionBrush;
  const orvan::Bitmap* tokenIcon = nullptr;
  const orvan::Bitmap* markImage = nullptr;
  const orvan::Bitmap* rowArrow = nullptr;
  // The ring's row pictures (normal mode; album mode draws the album
  // record's captions in their place).
  std::unique_ptr<orvan::Bitmap[]> rowImages;
  std::unique_ptr<uint8_t[]> tokenFlags;  // album mode: the slot holds a token row
  // Album mode: the list's thumbnails, captions, slot folders and options.
  AlbumRows* album = nullptr;

  std::list<ScrollListEntry> rows;
  std::list<ScrollListEntry>::iterator ringStart = rows.end();
  std::list<ScrollListEntry>::iterator cursor = rows.end();
};

// --- Set-up (the builders call these in this order on every rebuild) ---
void ScrollListInit(ScrollList& list, orvan::Screen& screen, int32_t stripBottom, int32_t width, int32_t rowHeight,
                    int32_t leftMargin, int32_t rowX, int32_t firstRowY, uint16_t separatorColour);
void ScrollListSetFonts(ScrollList& list, int32_t fontHeight, int32_t fontHeight2, int32_t fontWeight,
                        int32_t fontWeight2, uint32_t textColour, uint32_t backColour, uint32_t textColour2,
                        uint32_t backColour2);
// The scrollbar's columns and its thumb's shortest length.
void ScrollListSetScrollbarX(ScrollList& list, int32_t x1, int32_t x2, int32_t minThumbLength);
void ScrollListSetRect(ScrollList& list, int32_t left, int32_t top, int32_t right, int32_t bottom);
void ScrollListSetMarkImage(ScrollList& list, const orvan::Bitmap& picture);
void ScrollListSetRowArrow(ScrollList& list, const orvan::Bitmap& picture);
// Album mode's options (album_rows.h): the record the list draws from takes
// the list's fonts and text width; both text widths lose the thumbnail.
void ScrollListSetAlbumArt(ScrollList& list, AlbumRows& album, AudioFileInfo* inspector, uint8_t fastPicture,
                           plat::U16View tempPicturePath, int32_t thumbSize, plat::U16View defaultPicturePath);
void ScrollListClear(ScrollList& list);
void AddEntry(ScrollList& list, plat::U16View key, plat::U16View text);
// A shuffle row at the front: "sshuffle" (mode 1) or "ashuffle" (any other).
void AddShuffleEntry(ScrollList& list, plat::U16View text, const orvan::Bitmap& icon, uint8_t mode);
void AddAllSongsEntry(ScrollList& list, plat::U16View text);
// Builds the ring and the scroll limits and renders the first rows. In
// album mode the list's album record gets slot arrays of the ring's size.
void ScrollListCommit(ScrollList& list, bool albumMode);
int ScrollListGetCount(const ScrollList& list);

// --- Touch and motion (x, y in view coordinates) ---
// 1 when the press hit the list rectangle (y and the tick count go to the
// outputs); 0 otherwise, also after a tap on the scroll-to-top strip.
int ScrollListTouchDown(ScrollList& list, int32_t x, int32_t y, int32_t* downYOut, uint32_t* downTickOut);
// delta: how far the content moves up. 1 while the press still counts as
// a tap on its row.
int ScrollListTouchMove(ScrollList& list, int32_t x, int32_t y, double delta, int32_t milliseconds);
// 1 when the release taps the pressed row (its text goes to *textOut when
// given); the pressed row then stays for the key queries.
int ScrollListTouchUp(ScrollList& list, int32_t x, int32_t y, bool slow, plat::U16* textOut);
void ScrollListCancelPress(ScrollList& list);
void ScrollListInertiaStep(ScrollList& list);
void ScrollListScrollBy(ScrollList& list, int32_t delta);
// Marks the first row whose key equals key (exact), -1 when none; unless
// keepPosition, scrolls it into the list rectangle.
void ScrollToEntry(ScrollList& list, plat::U16View key, bool keepPosition);

// --- Drawing ---
void DrawScrollList(ScrollList& list, uint8_t rotation);
// Keeps the ring holding the rows from topDistance / row height on.
void FillScrollListRows(ScrollList& list, int32_t topDistance);

// --- Queries ---
// 1 and the pressed row's key; 0 (out unchanged) without a pressed row.
int ScrollListGetPressedKey(const ScrollList& list, plat::U16* out);
// The pressed row's key into out; "sshuffle" becomes a random real row's
// key and gives 1; "ashuffle" gives 2; anything else 0. A song shuffle row
// without real rows gives 1 with an empty key.
int ResolveShuffleEntry(const ScrollList& list, plat::U16* out);
bool IsAllSongsEntry(const ScrollList& list);
bool IsOnTheGoEntry(const ScrollList& list);
// The key of a random row that is not a token row; empty when there is
// none.
plat::U16 PickRandomEntry(const ScrollList& list);
// The walk over the rows' keys: the cursor to the first row; then the
// cursor's key (empty at the end), and the cursor moves on.
void ScrollListRewind(ScrollList& list);
plat::U16 ScrollListNextKey(ScrollList& list);
// The row at index, or null.
const ScrollListEntry* ScrollListRow(const ScrollList& list, int index);
