// The main window's keys and pen measurement, driven as window messages on
// the virtual clock.
#include "orvan/app/pen_input.h"

#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "orvan/app/window_messages.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/registry/registry.h"
#include "platform/system/clock.h"

namespace {

constexpr uint32_t kVkReturn = 0x0D, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
                   kVkF6 = 0x75, kVkF7 = 0x76;

plat::LParam Point(int x, int y) { return plat::LParam(uint32_t(x) | (uint32_t(y) << 16)); }

class PenInput : public test::QueueTest {
 protected:
  void SetUp() override {
    test::QueueTest::SetUp();
    plat::ResetWindowSystem();
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    ASSERT_TRUE(plat::RegisterWindowClass(u"OrvanTest", WindowMessage));
    MainWindow = plat::CreateWindow(u"OrvanTest", u"Orvan", 0, 0, 0, 240, 320, plat::Hwnd::None);
    KeyBlock = 0;
    LcdOffByKey = 0;
    LcdOffSupported = 1;
    LcdOff = 0;
    ScreenWidth = 240;
    ScreenHeight = 320;
    ScreenScaleShift = 0;
    DragActive = 0;
    StopKineticScrolling();
  }
  void TearDown() override {
    plat::ResetWindowSystem();
    plat::UseVirtualClock(false);
    MainWindow = plat::Hwnd::None;
    LcdOff = 0;
    LcdOffSupported = 0;
    test::QueueTest::TearDown();
  }
  void Send(uint32_t message, plat::WParam w, plat::LParam l = 0) { plat::SendMessage(MainWindow, message, w, l); }
  void Key(uint32_t vk) {
    Send(plat::WM_KEYDOWN, vk);
    Send(plat::WM_KEYUP, vk);
  }
  void Move(int x, int y, uint32_t afterMs) {
    plat::Sleep(afterMs);
    Send(plat::WM_MOUSEMOVE, 0, Point(x, y));
  }
  // A drag as the list pages would start it: the pen down and measured from
  // (x, y).
  void StartDrag(int x, int y) {
    DragActive = 1;
    LastTouchX = x;
    LastTouchY = y;
    LastMoveTick = plat::GetTickCount();
  }
  uint32_t StoredVolume() {
    plat::RegKey key;
    uint32_t value = 0xFFFFFFFF;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return value;
    plat::RegGetDword(key, u"MusicVolume", &value);
    plat::RegCloseKey(key);
    return value;
  }
};

TEST_F(PenInput, VolumeKeysStepTheControlAndSaveOnRelease) {
  struct Case {
    uint32_t key;
    int before, after;
  } cases[] = {{kVkUp, 50, 56}, {kVkF6, 97, 100}, {kVkDown, 50, 46}, {kVkF7, 3, 0}};
  for (const Case& c : cases) {
    WmpControls->PutVolume(c.before);
    Send(plat::WM_KEYDOWN, c.key);
    EXPECT_EQ(Settings.MusicVolume, c.after) << c.key;
    EXPECT_EQ(GetPlayerVolume(), c.after) << c.key;
    EXPECT_NE(StoredVolume(), uint32_t(c.after)) << "written only at the key's release";
    Send(plat::WM_KEYUP, c.key);
    EXPECT_EQ(StoredVolume(), uint32_t(c.after)) << c.key;
  }
}

TEST_F(PenInput, DisplayKeyTwiceSwitchesTheDisplayOffAndOn) {
  Key(0xC3);
  EXPECT_EQ(LcdOff, 1);
  EXPECT_EQ(LcdOffByKey, 1);
  Key(0xC3);
  EXPECT_EQ(LcdOff, 0);
  EXPECT_EQ(LcdOffByKey, 0);
}

TEST_F(PenInput, TransportOnKeyUpOnlyOnThePlayingScreensAndUnblocked) {
  LayOut("A1 A2 B1");
  SetPlayMusic(test::SongPath("A1"));
  Settings.ScreenState = 1;
  Key(kVkRight);
  EXPECT_EQ(Handed(), "A1") << "a list page takes no transport keys";
  Settings.ScreenState = kNowPlayingScreen;
  KeyBlock = 1;
  Key(kVkRight);
  EXPECT_EQ(Handed(), "A1");
  KeyBlock = 0;
  Key(kVkRight);
  EXPECT_EQ(Handed(), "A1 A2");
  Key(kVkLeft);
  EXPECT_EQ(Handed(), "A1 A2 A1");
  Key(kVkReturn);
  EXPECT_EQ(Settings.Paused, 1);
  Settings.ScreenState = kAlbumFlowScreen;
  Key(0x71);  // F2: the next album
  EXPECT_EQ(Handed(), "A1 A2 A1 B1");
}

TEST_F(PenInput, APenRestingAfterAFastMoveReleasesSlowly) {
  Settings.ScreenState = 1;
  StartDrag(100, 200);
  Move(100, 180, 10);
  Move(100, 160, 10);
  EXPECT_DOUBLE_EQ(SpeedY, 2000.0);
  EXPECT_FALSE(IsSlowReleaseY()) << "released at once after a fast move";
  plat::Sleep(200);
  EXPECT_TRUE(IsSlowReleaseY()) << "the pen rested 200 ms before the release";
  // The horizontal rule likewise, and slow speeds on both moves.
  StartDrag(100, 200);
  Move(80, 200, 10);
  Move(60, 200, 10);
  EXPECT_FALSE(IsSlowReleaseX());
  EXPECT_TRUE(IsSlowReleaseY()) << "no vertical speed";
  plat::Sleep(151);
  EXPECT_TRUE(IsSlowReleaseX());
}

TEST_F(PenInput, AReversalRestartsTheAccumulation) {
  Settings.ScreenState = 1;
  StartDrag(100, 200);
  Move(100, 150, 20);  // up 50
  Move(100, 120, 20);  // up 30
  EXPECT_DOUBLE_EQ(KineticVelocity, 80.0);
  EXPECT_EQ(KineticTime, 40);
  Move(100, 130, 20);  // down 10: only the distance since the turn counts
  EXPECT_DOUBLE_EQ(KineticVelocity, -10.0);
  EXPECT_EQ(KineticTime, 20);
  Move(120, 130, 20);  // right 20, no vertical move: the vertical stays
  EXPECT_DOUBLE_EQ(KineticVelocity, -10.0);
  EXPECT_DOUBLE_EQ(FlowDragVelocity, -20.0);
  Move(110, 130, 20);  // back left
  EXPECT_DOUBLE_EQ(FlowDragVelocity, 10.0);
  EXPECT_EQ(FlowDragTime, 20);
  // Without a drag, moves measure nothing.
  DragActive = 0;
  Move(100, 50, 20);
  EXPECT_DOUBLE_EQ(KineticVelocity, -10.0);
  EXPECT_EQ(TouchY, 50);
}

TEST_F(PenInput, TheAlbumFlowSpeedSettlesOnEachTick) {
  Settings.ScreenState = kAlbumFlowScreen;
  struct Case {
    float before, after;
  } cases[] = {{0.5f, 0.0f}, {-0.6f, 0.0f}, {10.0f, 8.0f}, {-10.0f, -8.0f}};
  for (const Case& c : cases) {
    FlowSpeed = c.before;
    KineticStep();
    EXPECT_FLOAT_EQ(FlowSpeed, c.after) << c.before;
  }
  // A fling spends its distance: each step 0.75 of the one before, until a
  // step comes out as 0.
  FlowSpeed = 0;
  FlowDragVelocity = 100;
  FlowDragTime = 90;
  KineticStep();
  EXPECT_FLOAT_EQ(FlowSpeed, -100.0f);
  EXPECT_DOUBLE_EQ(FlowDragVelocity, 75.0);
  for (int i = 0; i < 40 && FlowDragTime != 0; ++i) KineticStep();
  EXPECT_EQ(FlowDragTime, 0);
  EXPECT_DOUBLE_EQ(FlowDragVelocity, 0.0);
  // While the finger is down the speed is the finger's.
  DragActive = 1;
  FlowSpeed = 10;
  KineticStep();
  EXPECT_FLOAT_EQ(FlowSpeed, 10.0f);
}

TEST_F(PenInput, PenPointsAreTurnedIntoTheView) {
  Settings.ScreenState = 9;  // a state without touch handling
  SystemOrientation = 0;
  ViewRotation = 1;
  ScreenWidth = 320;
  ScreenHeight = 240;
  Send(plat::WM_LBUTTONDOWN, 0, Point(10, 20));
  EXPECT_EQ(TouchX, 300);
  EXPECT_EQ(TouchY, 10);
  ViewRotation = 0;
}

}  // namespace
