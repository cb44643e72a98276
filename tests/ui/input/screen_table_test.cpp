// The screen table has no row for a screen byte past About (a stored
// setting can hold one): such a state's frames and pen events draw nothing
// and change nothing.
#include "orvan/ui/input/screen_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "orvan/core/control/player_module.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screens/frame_tick.h"
#include "platform/display/display_setup.h"
#include "ui/ui_fixture.h"

namespace {

using ScreenTable = ui_test::UiScreen;

TEST_F(ScreenTable, AStateBeyondAboutDrawsNothingAndItsPenEventsChangeNothing) {
  for (int state : {8, 0xFF}) {
    EXPECT_EQ(ScreenRowOf(uint8_t(state)), nullptr) << state;
    EXPECT_EQ(ActiveList(uint8_t(state)), nullptr) << state;
  }
  Settings = SettingsRecord{};
  Settings.ScreenState = 8;
  Settings.PrevScreenState = 2;
  PopupMenuOpen = 0;
  DragActive = 0;
  KineticVelocity = 12.0;
  KineticTime = 40;
  // A picture in the back buffer, presented once, that nothing may touch.
  const uint16_t ink = Colour(40, 160, 90);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) *orvan::ViewPixel(orvan::MainScreen, x, y) = uint16_t(ink ^ (x * 7 + y));
  auto backBuffer = [] {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) pixels.push_back(ui_test::PixelAt(x, y));
    return pixels;
  };
  const std::vector<uint16_t> drawn = backBuffer();
  UpdateFrame();
  EXPECT_EQ(backBuffer(), drawn);
  const std::vector<uint16_t> shown = plat::ReadDisplayPicture().pixels;
  const uint32_t frames = plat::DisplayFrameCount();

  // The pen's whole gesture, the kinetic step and a redraw.
  EXPECT_EQ(HandleTouchDown(120, 160), 0);
  TouchX = 120;
  TouchY = 190;
  EXPECT_FALSE(PenMoveTakenByWidget(120, 190));
  RoutePenMove(0, 30, 20);
  TrackPenGestures();
  RoutePenUp(120, 190, false);
  KineticStep();
  RedrawScreenState(8);
  EXPECT_EQ(plat::DisplayFrameCount(), frames);  // nothing presented
  EXPECT_EQ(plat::ReadDisplayPicture().pixels, shown);
  EXPECT_EQ(backBuffer(), drawn);
  EXPECT_EQ(Settings.ScreenState, 8);
  EXPECT_EQ(Settings.PrevScreenState, 2);
  EXPECT_EQ(DragActive, 0);
  EXPECT_EQ(PopupMenuOpen, 0);
  EXPECT_EQ(KineticVelocity, 12.0);
  EXPECT_EQ(KineticTime, 40);

  KineticVelocity = 0;
  KineticTime = 0;
  TouchX = TouchY = 0;
  Settings = SettingsRecord{};
}

}  // namespace
