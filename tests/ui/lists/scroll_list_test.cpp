// The list under the finger on the virtual clock: taps against drags, the
// fixed ends, flings and bounces, the scroll to the top; and the ring of
// row pictures, which renders only the rows that come into view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "orvan/ui/lists/list_screens.h"
#include "platform/system/clock.h"
#include "ui/lists/list_fixture.h"

using plat::U16;

namespace {

class ScrollListMotion : public test::ListScreenTest {
 public:
  ScrollList list;

  // The Songs list's geometry at 240 x 320: rows 28 high from y 54, the
  // list rectangle from y 56 to 280 (224 high, 10 visible rows).
  void Build(int rows) {
    ScrollListInit(list, orvan::MainScreen, 16, 240, 28, 6, 6, 54, 0);
    ScrollListSetFonts(list, 14, 14, 500, 400, 0x0A0A0A, 0xFFFFFF, 0x505050, 0xFFFFFF);
    ScrollListSetScrollbarX(list, 235, 239, 8);
    ScrollListSetRect(list, 0, 56, 240, 280);
    ScrollListClear(list);
    for (int i = 0; i < rows; ++i) {
      const U16 text = u"Row " + plat::FromUtf8(std::to_string(i));
      AddEntry(list, u"\\Storage Card\\" + text, text);
    }
    ScrollListCommit(list, false);
  }
  void Wait(uint32_t ms) { plat::Sleep(ms); }

  // A press at (x, y) held for ms, then released where it went down.
  int Tap(int x, int y, uint32_t ms) {
    int32_t downY = 0;
    uint32_t tick = 0;
    if (!ScrollListTouchDown(list, x, y, &downY, &tick)) return -1;
    Wait(ms);
    return ScrollListTouchUp(list, x, y, true, nullptr);
  }
  // A drag by dy (positive moves the content up) in steps of 10 ms.
  void Drag(int x, int y, int dy, int steps) {
    int32_t downY = 0;
    uint32_t tick = 0;
    ASSERT_EQ(ScrollListTouchDown(list, x, y, &downY, &tick), 1);
    for (int i = 0; i < steps; ++i) {
      Wait(10);
      y -= dy / steps;
      ScrollListTouchMove(list, x, y, double(dy / steps), 10);
    }
  }
};

}  // namespace

// The press time decides a tap: longer than 150 ms, within a quarter row.
TEST_F(ScrollListMotion, ATapIsHeldLongerThan150Ms) {
  Build(30);
  struct Case {
    uint32_t held;
    int moveX, moveY;
    int tapped;
  } cases[] = {{150, 0, 0, 0}, {151, 0, 0, 1}, {200, 6, 6, 1}, {200, 7, 0, 0}, {200, 0, -7, 0}, {40, 0, 0, 0}};
  for (const Case& c : cases) {
    int32_t downY = 0;
    uint32_t tick = 0;
    ASSERT_EQ(ScrollListTouchDown(list, 50, 100, &downY, &tick), 1);
    EXPECT_EQ(downY, 100);
    EXPECT_EQ(list.pressedRow, (100 - 54) / 28);
    Wait(c.held);
    U16 text;
    EXPECT_EQ(ScrollListTouchUp(list, 50 + c.moveX, 100 + c.moveY, true, &text), c.tapped) << c.held;
    EXPECT_EQ(text, c.tapped ? u"Row 1" : u"");
    U16 key;
    EXPECT_EQ(ScrollListGetPressedKey(list, &key), c.tapped);
    ScrollListCancelPress(list);
  }
  // Outside the rectangle nothing is pressed.
  EXPECT_EQ(Tap(50, 290, 200), -1);
  EXPECT_EQ(Tap(50, 55, 200), -1);
}

// Content lower than the list never moves: not by a drag, a fling, nor the
// strip at the top.
TEST_F(ScrollListMotion, AShortListStaysPut) {
  Build(5);
  Drag(50, 200, 120, 4);
  EXPECT_EQ(list.offset, 0);
  ScrollListTouchUp(list, 50, 80, false, nullptr);
  for (int i = 0; i < 20; ++i) ScrollListInertiaStep(list);
  EXPECT_EQ(list.offset, 0);
  EXPECT_EQ(Tap(50, 5, 10), -1);
  EXPECT_EQ(list.offset, 0);
  EXPECT_EQ(list.scrollbarShown, 0);
}

// Past either end the list follows the finger; after the release it comes
// back by at most one list height a tick and stops exactly on the end.
TEST_F(ScrollListMotion, OverscrollSnapsBackOntoEitherEnd) {
  Build(30);  // 840 high: rests between -672 and 0
  EXPECT_EQ(list.minOffset, 224 - 56 - 840);

  Drag(50, 100, -90, 3);  // down past the top
  EXPECT_EQ(list.offset, 90);
  EXPECT_EQ(list.bouncing, 1);
  ScrollListTouchUp(list, 50, 190, false, nullptr);
  std::vector<int> offsets;
  for (int i = 0; i < 10 && list.velocity != 0.0; ++i) {
    ScrollListInertiaStep(list);
    offsets.push_back(list.offset);
  }
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(offsets.back(), 0);
  EXPECT_EQ(list.bouncing, 0);
  EXPECT_EQ(list.velocity, 0.0);

  // Up past the last row, far: each step back is clamped to the list height.
  list.offset = list.minOffset;
  Drag(50, 250, 600, 6);
  EXPECT_EQ(list.offset, list.minOffset - 600);
  ScrollListTouchUp(list, 50, 250 - 600, false, nullptr);
  int previous = list.offset;
  for (int i = 0; i < 20 && list.velocity != 0.0; ++i) {
    ScrollListInertiaStep(list);
    EXPECT_LE(list.offset - previous, 224);
    previous = list.offset;
  }
  EXPECT_EQ(list.offset, list.minOffset);
  // There the last row ends three quarters of the list height down.
  EXPECT_EQ(list.firstRowY + list.offset + list.contentHeight, list.firstRowY + 224 * 3 / 4);
}

// A fast fling into either end goes at most a quarter list past it, so no
// frame shows an empty list; it then comes back and stops on the end.
TEST_F(ScrollListMotion, AFlingIntoAnEndKeepsTheEndsRowsInView) {
  Build(2000);
  for (int dy : {120, -120}) {
    list.offset = dy > 0 ? list.minOffset + 250 : -250;
    Drag(50, 200, dy, 2);  // 120 px in 20 ms: a step of a whole list height
    ScrollListTouchUp(list, 50, 200 - dy, false, nullptr);
    int furthest = 0;
    for (int i = 0; i < 40 && list.velocity != 0.0; ++i) {
      ScrollListInertiaStep(list);
      furthest = std::max(furthest, dy > 0 ? list.minOffset - list.offset : list.offset);
      const int lastRowBottom = list.firstRowY + list.offset + list.contentHeight;
      const int firstRowTop = list.firstRowY + list.offset;
      EXPECT_GT(lastRowBottom, list.rect.top + 224 / 4) << dy;
      EXPECT_LT(firstRowTop, list.rect.bottom - 224 / 4) << dy;
    }
    EXPECT_EQ(furthest, 224 / 4) << dy;
    EXPECT_EQ(list.offset, dy > 0 ? list.minOffset : 0) << dy;
    EXPECT_EQ(list.bouncing, 0);
  }
}

// The thumb of a long list keeps its shortest length and still runs the
// whole track: at the top at the first row, at its end with the last.
TEST_F(ScrollListMotion, ALongListsThumbCanBeSeen) {
  Build(2000);
  EXPECT_EQ(list.thumbLength, 8);
  Build(20);
  EXPECT_EQ(list.thumbLength, 224 * 224 / (20 * 28));
}

// A fling moves velocity * 200 / time per tick, shrinking by 0.9; a slow
// release stops it.
TEST_F(ScrollListMotion, AFlingDecaysAndASlowReleaseStops) {
  Build(60);
  list.offset = -400;
  Drag(50, 200, 40, 4);  // 40 px in 40 ms
  EXPECT_EQ(list.offset, -440);
  ScrollListTouchUp(list, 50, 160, false, nullptr);
  const int steps[] = {200, 180, 162};
  for (int step : steps) {
    const int before = list.offset;
    ScrollListInertiaStep(list);
    EXPECT_EQ(before - list.offset, step);
  }
  Drag(50, 200, 40, 4);
  ScrollListTouchUp(list, 50, 160, true, nullptr);
  const int before = list.offset;
  ScrollListInertiaStep(list);
  EXPECT_EQ(list.offset, before);
}

// The strip above the list jumps at most one list bottom from the top, then
// climbs one list height a tick until it stands at 0.
TEST_F(ScrollListMotion, TheTopStripScrollsBackToTheTop) {
  Build(100);
  list.offset = -2000;
  EXPECT_EQ(Tap(100, 8, 10), -1);
  EXPECT_EQ(list.offset, -280);
  int ticks = 0;
  for (int previous = list.offset; ticks < 10 && list.velocity != 0.0; ++ticks, previous = list.offset) {
    ScrollListInertiaStep(list);
    EXPECT_LE(std::abs(list.offset - previous), 224);
  }
  EXPECT_LT(ticks, 10);
  EXPECT_EQ(list.offset, 0);
  EXPECT_EQ(list.bouncing, 0);
  // Its right end (the Now Playing button's place) is not the strip.
  list.offset = -500;
  EXPECT_EQ(Tap(200, 8, 10), -1);
  EXPECT_EQ(list.offset, -500);
  EXPECT_EQ(list.velocity, 0.0);
}

// Scrolling by one row renders the one row that came in, into the slot of
// the row that left; a jump renders the whole ring once.
TEST_F(ScrollListMotion, OneRowScrolledRendersOneRow) {
  Build(40);
  ASSERT_EQ(list.ringSize, 10);
  auto pictures = [&] {
    std::vector<std::vector<uint16_t>> all;
    for (int slot = 0; slot < list.ringSize; ++slot) {
      const orvan::Bitmap& b = list.rowImages[slot];
      all.emplace_back(b.Pixels, b.Pixels + size_t(b.Width) * size_t(b.Height));
    }
    return all;
  };
  const auto before = pictures();
  list.offset = -28;
  DrawScrollList(list, 0);
  const auto after = pictures();
  EXPECT_EQ(list.firstCachedRow, 1);
  EXPECT_EQ(list.ringPosition, 1);
  int changed = 0;
  for (int slot = 0; slot < list.ringSize; ++slot) changed += before[size_t(slot)] != after[size_t(slot)];
  EXPECT_EQ(changed, 1);
  // Slot 0 now holds row 10: the same picture a fresh ring makes for it.
  ScrollList fresh;
  ScrollListInit(fresh, orvan::MainScreen, 16, 240, 28, 6, 6, 54, 0);
  ScrollListSetFonts(fresh, 14, 14, 500, 400, 0x0A0A0A, 0xFFFFFF, 0x505050, 0xFFFFFF);
  ScrollListSetRect(fresh, 0, 56, 240, 280);
  AddEntry(fresh, u"k", u"Row 10");
  ScrollListCommit(fresh, false);
  EXPECT_EQ(after[0], std::vector<uint16_t>(fresh.rowImages[0].Pixels,
                                            fresh.rowImages[0].Pixels + fresh.rowImages[0].Width *
                                                                            fresh.rowImages[0].Height));

  // Back up by one row, and a long jump down to the end.
  list.offset = 0;
  DrawScrollList(list, 0);
  EXPECT_EQ(list.firstCachedRow, 0);
  EXPECT_EQ(list.ringPosition, 0);
  list.offset = list.minOffset;
  DrawScrollList(list, 0);
  EXPECT_EQ(list.firstCachedRow, 40 - 10);
  EXPECT_EQ(list.ringPosition, 0);
}

// Random rows and shuffle rows never pick a token row, and a list with no
// real row picks nothing.
TEST_F(ScrollListMotion, RandomRowsAreRealRows) {
  Build(0);
  AddShuffleEntry(list, u"Shuffle", ListShuffleImage, kSongShuffleToken);
  ScrollListCommit(list, false);
  EXPECT_TRUE(PickRandomEntry(list).empty());
  list.pressedRow = 0;
  U16 key = u"unchanged";
  EXPECT_EQ(ResolveShuffleEntry(list, &key), 1);
  EXPECT_TRUE(key.empty());

  Build(3);
  AddAllSongsEntry(list, u"All");
  AddShuffleEntry(list, u"Shuffle", ListShuffleImage, kAlbumShuffleToken);
  ScrollListCommit(list, false);
  uint32_t draw = 0;
  SetQueueRandomSource([&draw] { return draw++; });
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PickRandomEntry(list), u"\\Storage Card\\Row " + plat::FromUtf8(std::to_string(i % 3)));
  SetQueueRandomSource({});
  list.pressedRow = 0;
  EXPECT_EQ(ResolveShuffleEntry(list, &key), 2);
  EXPECT_EQ(key, kAlbumShuffleKey);
  list.pressedRow = 1;
  EXPECT_TRUE(IsAllSongsEntry(list));
  EXPECT_FALSE(IsOnTheGoEntry(list));
}
