#include <gtest/gtest.h>

#include <vector>

#include "orvan/core/control/player_module.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/display/display_setup.h"
#include "tests/graphics/screen_fixture.h"

using namespace orvan;
using orvan::testing::OpenTestScreen;
using orvan::testing::ScreenGuard;
using orvan::testing::ScreenSpec;

namespace {

std::vector<int> g_moves;  // -1 slow back, -2 fast back, 1 slow forward, 2 fast forward
void Back(int fast) { g_moves.push_back(fast ? -2 : -1); }
void Forward(int fast) { g_moves.push_back(fast ? 2 : 1); }

}  // namespace

TEST(FrameTick, AlbumFlowSpeedBecomesMovesByTheSlotWidth) {
  FlowSideWidth = 101;  // quarter 25, half 50
  struct Case {
    float speed;
    bool drag;
    uint8_t directionBefore;
    std::vector<int> moves;
    float speedAfter;
    uint8_t directionAfter;
    float offset;
  } cases[] = {
      {0.0f, false, 2, {}, 0.0f, 0, 0.0f},        // at rest: no snap side
      {0.0f, true, 1, {}, 0.0f, 0, 0.0f},
      {25.0f, true, 2, {}, 25.0f, 2, 25.0f},      // a quarter only follows the finger
      {-25.0f, false, 1, {}, -25.0f, 1, -25.0f},
      {7.5f, false, 0, {}, 7.5f, 0, 7.5f},
      {25.5f, false, 0, {-1}, 0.0f, 1, 0.0f},     // past a quarter: one slow move, the speed ends
      {50.0f, true, 2, {-1}, 0.0f, 2, 0.0f},      // half is still slow; a drag keeps the side
      {-26.0f, false, 0, {1}, 0.0f, 2, 0.0f},
      {-50.0f, true, 1, {1}, 0.0f, 1, 0.0f},
      {60.0f, true, 0, {-2}, 10.0f, 0, 0.0f},     // past half while dragging: the excess stays
      {60.0f, false, 0, {-2}, 60.0f, 1, 0.0f},    // released: left for the decay
      {-51.0f, true, 0, {2}, -1.0f, 0, 0.0f},
      {-120.0f, false, 1, {2}, -120.0f, 2, 0.0f},
  };
  for (const Case& c : cases) {
    g_moves.clear();
    FlowSpeed = c.speed;
    DragActive = c.drag;
    FlowMoveDirection = c.directionBefore;
    const float offset = AlbumFlowSpeedStep(Back, Forward);
    EXPECT_EQ(g_moves, c.moves) << c.speed << " drag " << c.drag;
    EXPECT_EQ(FlowSpeed, c.speedAfter) << c.speed << " drag " << c.drag;
    EXPECT_EQ(FlowMoveDirection, c.directionAfter) << c.speed << " drag " << c.drag;
    EXPECT_EQ(offset, c.offset) << c.speed << " drag " << c.drag;
  }
  // A fast drag makes one move per frame until the speed is within half.
  g_moves.clear();
  FlowSpeed = 170.0f;
  DragActive = 1;
  while (AlbumFlowSpeedStep(Back, Forward) == 0.0f && FlowSpeed != 0.0f) {}
  EXPECT_EQ(g_moves, (std::vector<int>{-2, -2, -2}));
  EXPECT_EQ(FlowSpeed, 20.0f);
  FlowSpeed = 0.0f;
  DragActive = 0;
  FlowMoveDirection = 0;
  FlowSideWidth = 0;
}

TEST(FrameTick, AlbumListsWakeTheThumbnailWorkerOnlyWhileAlbumsAreListed) {
  struct Case {
    uint8_t state, artistOpen, subSongsOpen;
    bool wakes;
  } cases[] = {
      {2, 0, 0, false}, {2, 1, 0, true}, {2, 1, 1, false}, {2, 0, 1, false},
      {3, 0, 0, true},  {3, 1, 0, true}, {3, 0, 1, false}, {1, 1, 0, false},
  };
  for (const Case& c : cases) {
    ArtistOpen = c.artistOpen;
    SubSongsOpen = c.subSongsOpen;
    EXPECT_EQ(ListPageWantsThumbnails(c.state), c.wakes) << int(c.state) << int(c.artistOpen) << int(c.subSongsOpen);
  }
  ArtistOpen = SubSongsOpen = 0;
}

TEST(FrameTick, FolderBrowserFrameDarkensThePressedRowAndEveryFrameIsPresented) {
  ScreenGuard guard{MainScreen};
  ScreenSpec spec;
  ASSERT_TRUE(OpenTestScreen(MainScreen, spec));
  const uint32_t white = 0xFFFF;
  const uint16_t dark = uint16_t(((31 * 17 / 32) << 11) | ((63 * 17 / 32) << 5) | (31 * 17 / 32));

  // A state without a screen presents the back buffer as it stands.
  Settings.ScreenState = 8;
  ScreenClear(MainScreen, 0xFF);
  const uint32_t frames = plat::DisplayFrameCount();
  UpdateFrame();
  EXPECT_EQ(plat::DisplayFrameCount(), frames + 1);
  plat::DisplayPicture shown = plat::ReadDisplayPicture();
  for (uint16_t p : shown.pixels) ASSERT_EQ(p, white);

  // The folder browser's frame, and the same frame with its pressed row
  // darkened: nothing else changes, and the white ground inside turns dark.
  RedrawScreenState(6);
  Settings.ScreenState = 6;
  UpdateFrame();
  const plat::DisplayPicture plain = plat::ReadDisplayPicture();
  FolderRowPressed = 1;
  const int32_t rect[4] = {3, 10, 20, 18};
  std::copy(rect, rect + 4, FolderPressRect);
  UpdateFrame();
  shown = plat::ReadDisplayPicture();
  int darkened = 0;
  for (int y = 0; y < shown.height; y++)
    for (int x = 0; x < shown.width; x++) {
      const bool inside = x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3];
      const uint16_t before = plain.pixels[size_t(y * shown.width + x)];
      const uint16_t now = shown.pixels[size_t(y * shown.width + x)];
      if (!inside) {
        ASSERT_EQ(now, before) << x << "," << y;
      } else if (before == white && ++darkened) {
        ASSERT_EQ(now, dark) << x << "," << y;
      }
    }
  EXPECT_GT(darkened, 0);
  FolderRowPressed = 0;
  Settings = SettingsRecord{};
}
