// The gesture tests and the turn of pen points and arrow keys into the view.
#include "orvan/ui/input/touch_gestures.h"

#include <gtest/gtest.h>

#include "orvan/core/state/player_state.h"
#include "platform/system/clock.h"

namespace {

// The Windows virtual-key codes of the arrows, in clockwise order, so a quarter turn moves each
// key one place along this row.
constexpr uint32_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

class Gestures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ticks advance by exactly what the test sleeps, which the 25 against 26 ms check needs.
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    ScreenWidth = 320;
    ScreenHeight = 240;
    ScreenScaleShift = 0;
  }
  void TearDown() override {
    // These are globals that outlive the test; a code left here would turn the points of later
    // tests.
    SystemOrientation = 0;
    ViewRotation = 0;
    plat::UseVirtualClock(false);
  }
};

// Every pair of the four orientation codes: the quarter turns between the
// view and the display decide the point and the arrows.
TEST_F(Gestures, RotationOverEveryPairOfCodes) {
  // The codes are not evenly spaced: 4 stands for three quarter turns. The quarter array gives the
  // turns for the code at the same index.
  const uint8_t codes[] = {0, 1, 2, 4};
  const int quarter[] = {0, 1, 2, 3};
  const int W = 320, H = 240, x0 = 10, y0 = 20;
  for (int s = 0; s < 4; ++s) {
    for (int v = 0; v < 4; ++v) {
      SystemOrientation = codes[s];
      ViewRotation = codes[v];
      // The remainder of a negative number is negative in C++, so 4 is added before the second
      // one. With s = 3 and v = 0, -3 becomes 1.
      int d = ((quarter[v] - quarter[s]) % 4 + 4) % 4;
      struct Expect {
        int x, y;
        uint32_t left, up, right, down;
      } expected[] = {
          {x0, y0, kLeft, kUp, kRight, kDown},
          {W - y0, x0, kUp, kRight, kDown, kLeft},
          {W - x0, H - y0, kRight, kDown, kLeft, kUp},
          {y0, H - x0, kDown, kLeft, kUp, kRight},
      };
      // Indexed by the turns from display to view. For d = 1 the point (10, 20) becomes (320 - 20,
      // 10) and Left becomes Up.
      const Expect& e = expected[d];
      int x = x0, y = y0;
      RotateTouchPoint(x, y);
      EXPECT_EQ(x, e.x) << "system " << int(codes[s]) << " view " << int(codes[v]);
      EXPECT_EQ(y, e.y) << "system " << int(codes[s]) << " view " << int(codes[v]);
      uint32_t keys[] = {kLeft, kUp, kRight, kDown, 0x0D};
      for (uint32_t& k : keys) RotateArrowKey(k);
      EXPECT_EQ(keys[0], e.left);
      EXPECT_EQ(keys[1], e.up);
      EXPECT_EQ(keys[2], e.right);
      EXPECT_EQ(keys[3], e.down);
      EXPECT_EQ(keys[4], 0x0Du) << "other keys pass unchanged";
    }
  }
  // The worked example: the view a quarter turn from the display.
  SystemOrientation = 0;
  ViewRotation = 1;
  int x = 10, y = 20;
  RotateTouchPoint(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 10);
}

TEST_F(Gestures, AnInvalidCodeChangesNothing) {
  for (uint8_t bad : {3, 5, 255}) {
    for (bool onView : {false, true}) {
      SystemOrientation = onView ? 0 : bad;
      // The valid side is chosen so that taking the bad system code for 0 would show: view 1 would
      // move the point to (300, 10).
      ViewRotation = onView ? bad : 1;
      int x = 10, y = 20;
      RotateTouchPoint(x, y);
      uint32_t key = kLeft;
      RotateArrowKey(key);
      EXPECT_EQ(x, 10);
      EXPECT_EQ(y, 20);
      EXPECT_EQ(key, kLeft);
    }
  }
}

TEST_F(Gestures, PressLengthNearnessAndDoubleTap) {
  TouchDownTick = plat::GetTickCount();
  plat::Sleep(25);
  EXPECT_FALSE(IsMoveDue()) << "25 ms is too short";
  plat::Sleep(1);
  EXPECT_TRUE(IsMoveDue());

  TouchDownX = 100;
  TouchDownY = 100;
  // The limit is exclusive on each axis: 9 px off in both is near, 10 px off in one is not.
  EXPECT_TRUE(IsNearTouchDown(109, 91, 10));
  EXPECT_FALSE(IsNearTouchDown(110, 100, 10));
  EXPECT_FALSE(IsNearTouchDown(100, 90, 10));
  ScreenScaleShift = 1;
  // At shift 1 the zone of 10 becomes 20, so 19 px off still counts.
  EXPECT_TRUE(IsNearTouchDown(119, 81, 10)) << "the zone grows with the scale";
  ScreenScaleShift = 0;

  // Two taps 300 ms and 10 px apart pair; 600 ms apart they do not.
  LastTapX = 50;
  LastTapY = 30;
  // All three checks measure from this tick, so IsDoubleTap must not move it: from the tap at 300
  // ms, the last one would pair.
  LastTapTick = plat::GetTickCount();
  plat::Sleep(300);
  EXPECT_TRUE(IsDoubleTap(60, 40));
  EXPECT_FALSE(IsDoubleTap(90, 30)) << "40 px away";
  plat::Sleep(300);
  EXPECT_FALSE(IsDoubleTap(60, 40));
}

}  // namespace
