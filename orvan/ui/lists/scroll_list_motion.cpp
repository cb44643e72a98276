// The list under the finger: presses, drags, flings, the elastic ends and
// the scroll to a row. The rules are summed up in scroll_list.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "orvan/ui/lists/scroll_list.h"
#include "platform/system/clock.h"

namespace {

using Tuning = ScrollListTuning;

// Both axes must stay strictly under the threshold: with a threshold of 10 and a press at x 100, x
// from 91 to 109 still counts as near.
bool NearDown(const ScrollList& list, int32_t x, int32_t y) {
  return std::abs(list.downX - x) < list.tapThreshold && std::abs(list.downY - y) < list.tapThreshold;
}

void StopMotion(ScrollList& list) {
  list.velocity = 0.0;
  list.time = 0;
}

}  // namespace

// A positive delta lowers the offset and so moves the rows up. The resting range is minOffset to
// 0; a finger may pull the list beyond it, and bouncing records that it stands outside.
void ScrollListScrollBy(ScrollList& list, int32_t delta) {
  if (list.minOffset == 0) return;  // the content fits: the list never moves
  delta = std::clamp(delta, -list.listHeight, list.listHeight);
  // Taken before the offset changes, because the quarter limit below applies to the step that
  // crosses an end, not to a list already outside.
  const bool wasInRange = list.offset >= list.minOffset && list.offset <= 0;
  list.offset -= delta;
  if (wasInRange && !list.pressed) {
    // A fling's step that leaves the range goes at most a quarter of the
    // list past the end, so the frame still shows the end's rows.
    const int32_t most = list.listHeight / 4;
    // With a list height of 400, a free step of -200 from offset -30 would give 170 and is held at
    // 100.
    list.offset = std::clamp(list.offset, list.minOffset - most, most);
  }
  // A free list that is already bouncing skips this block. Otherwise each further step outside the
  // range would turn the velocity round again and the list would not come back.
  if (!list.bouncing || list.pressed) {
    if (list.offset >= list.minOffset && list.offset <= 0) {
      list.bouncing = 0;
    } else {
      list.bouncing = 1;
      if (!list.pressed) list.velocity = -list.velocity;
    }
  }
  if (list.bouncing && !list.pressed) {
    // Coming back from an overscroll: the end that is reached holds it.
    bool snapped = false;
    // Positive velocity brings the list back from the top, where the offset is above 0. Falling
    // below 0 means the end was passed, so the offset is set exactly on it. The branch after it
    // mirrors this for minOffset.
    if (list.velocity > 0 && list.offset < 0) {
      list.offset = 0;
      snapped = true;
    } else if (list.velocity < 0 && list.offset > list.minOffset) {
      list.offset = list.minOffset;
      snapped = true;
    }
    if (snapped) {
      StopMotion(list);
      list.bouncing = 0;
    }
  }
}

int ScrollListTouchDown(ScrollList& list, int32_t x, int32_t y, int32_t* downYOut, uint32_t* downTickOut) {
  list.pressed = 0;
  list.pressedRow = -1;
  if (x >= list.rect.left && x < list.rect.right - Tuning::kTopStripRightExclusion && y >= 0 &&
      y < list.stripBottom) {
    // The strip above the list: back to the top, at most one list bottom's
    // distance away, then one list height per frame tick.
    if (list.offset >= 0) {
      // Already at the top or pulled below it, so no run is needed.
      list.offset = 0;
      StopMotion(list);
    } else {
      if (list.offset < -list.rect.bottom) list.offset = -list.rect.bottom;
      // Negative velocity gives negative steps, which raise the offset towards 0. pressed was
      // cleared above, since ScrollListInertiaStep does nothing while it is set.
      list.velocity = -list.rect.bottom;
      list.time = 1;
    }
    return 0;
  }
  if (x < list.rect.left || x >= list.rect.right || y < list.rect.top || y >= list.rect.bottom) return 0;
  list.pressed = 1;
  const uint32_t now = plat::GetTickCount();
  if (downYOut) *downYOut = y;
  if (downTickOut) *downTickOut = now;
  // A touch catches a running fling. bouncing is left as it is, and ScrollListTouchUp decides from
  // the offset whether a bounce is still needed.
  StopMotion(list);
  list.downX = x;
  list.downY = y;
  list.downTick = now;
  if (list.rowHeight > 0) {
    // With firstRowY 100, offset -130 and rows of 50 pixels, y 180 gives 210 / 50 = row 4.
    const int32_t row = (y - list.firstRowY - list.offset) / list.rowHeight;
    if (row >= 0 && row < list.rowCount) list.pressedRow = row;
  }
  if (list.scrollbarShown) list.scrollbarActive = 1;
  return 1;
}

int ScrollListTouchMove(ScrollList& list, int32_t x, int32_t y, double delta, int32_t milliseconds) {
  // Distance and time are summed over the whole drag, so their quotient in ScrollListInertiaStep
  // is the drag's average speed.
  list.velocity += delta;
  list.time += milliseconds;
  ScrollListScrollBy(list, int32_t(delta));
  if (!list.pressed) return 0;
  if (NearDown(list, x, y) && y - list.offset > list.firstRowY) return 1;
  // Nothing in this file sets the row again before the next touch down, so a finger that strays
  // and returns does not get its highlight back.
  list.pressedRow = -1;
  return 0;
}

int ScrollListTouchUp(ScrollList& list, int32_t x, int32_t y, bool slow, plat::U16* textOut) {
  list.scrollbarActive = 0;
  if (list.bouncing) {
    if (list.offset > 0) {
      // The bounce replaces the drag's speed with the distance to the end. An offset of 60 gives
      // velocity 60, whose positive steps lead back down to 0; below minOffset the difference is
      // negative and leads up.
      list.velocity = list.offset;
      list.time = 1;
    } else if (list.offset < list.minOffset) {
      list.velocity = list.offset - list.minOffset;
      list.time = 1;
    } else {
      list.bouncing = 0;
    }
  }
  // A slow release ends a fling but must spare a bounce, which needs the velocity just set to get
  // back into range.
  if (!list.bouncing && slow) StopMotion(list);
  if (!list.pressed) return 0;
  const bool held = plat::GetTickCount() - list.downTick > Tuning::kTapMinPressMs;
  const ScrollListEntry* row = ScrollListRow(list, list.pressedRow);
  if (NearDown(list, x, y) && held && row) {
    if (textOut) *textOut = row->text;
    // On a tap pressedRow stays set, so DrawScrollList goes on showing the highlight after the
    // release. The exit below clears it.
    StopMotion(list);
    list.pressed = 0;
    return 1;
  }
  list.pressedRow = -1;
  list.pressed = 0;
  return 0;
}

void ScrollListCancelPress(ScrollList& list) {
  list.pressedRow = -1;
  list.pressed = 0;
}

void ScrollListInertiaStep(ScrollList& list) {
  // The test for a time of 0 also protects the division below.
  if (list.pressed || list.velocity == 0.0 || list.time == 0) return;
  const int32_t step = int32_t(list.velocity * Tuning::kFlingScale / list.time);
  // The cast cuts off fractions, so the decaying velocity ends here as soon as a step is less than
  // one pixel.
  if (step == 0) {
    StopMotion(list);
    list.bouncing = 0;
    return;
  }
  ScrollListScrollBy(list, step);
  // ScrollListScrollBy may have reversed or zeroed the velocity, so the decay works on what it
  // left behind.
  list.velocity *= Tuning::kFlingDecay;
}

void ScrollToEntry(ScrollList& list, plat::U16View key, bool keepPosition) {
  list.markedRow = -1;
  if (key.empty()) return;
  int index = 0;
  for (const ScrollListEntry& row : list.rows) {
    // With equal keys the first row is taken.
    if (row.key == key) {
      list.markedRow = index;
      break;
    }
    ++index;
  }
  if (list.markedRow < 0 || keepPosition) return;
  const int32_t rowTop = list.markedRow * list.rowHeight + list.offset + list.firstRowY;
  int32_t change = 0;
  // The row is moved by the smallest distance that shows it whole. In a rect from 100 to 500 with
  // rows of 50 pixels, a rowTop of 620 gives -170 and puts the row at the bottom edge.
  if (rowTop < list.rect.top)
    change = list.rect.top - rowTop;
  else if (rowTop > list.rect.bottom - list.rowHeight)
    change = list.rect.bottom - list.rowHeight - rowTop;
  if (change == 0) return;
  list.offset += change;
  // A step of 0 adds no movement but runs the range check on the new offset.
  ScrollListScrollBy(list, 0);
}
