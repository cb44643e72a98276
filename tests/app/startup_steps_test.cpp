// The display steps start-up takes before anything is drawn.
#include <gtest/gtest.h>

#include "orvan/core/startup_steps.h"
#include "orvan/graphics/screen.h"
#include "platform/display/display_setup.h"

TEST(StartupSteps, ALandscapeDisplayIsTurnedUprightUnlessItRefuses) {
  plat::ResetDisplay();
  plat::SetDisplayOrientation(1);
  EXPECT_EQ(GetDisplayOrientation(), 1);
  EXPECT_EQ(SetDisplayOrientation(0), 1);
  EXPECT_EQ(GetDisplayOrientation(), 0);

  plat::SetDisplayOrientation(4);
  plat::GetDisplaySetup().orientationChangeFails = true;
  EXPECT_EQ(SetDisplayOrientation(0), 0);
  EXPECT_EQ(GetDisplayOrientation(), 4);
  plat::GetDisplaySetup() = plat::DisplaySetup{};
  plat::ResetDisplay();
}

TEST(StartupSteps, OnlyDisplayModesZeroToTwoOpenTheScreen) {
  // Start-up opens the screen with DisplayMode + 1; a refused mode leaves
  // the screen's own code, which start-up reports.
  for (int displayMode = 0; displayMode <= 255; ++displayMode) {
    SCOPED_TRACE(displayMode);
    plat::ResetDisplay();
    orvan::ScreenDestroy(orvan::MainScreen);
    orvan::ScreenInit(orvan::MainScreen);
    const int opened = ScreenOpen(plat::Hwnd::None, displayMode + 1);
    EXPECT_EQ(opened, displayMode <= 2 ? 1 : 0);
    if (opened != 1) EXPECT_EQ(ScreenLastError(), orvan::kErrorNoDisplay);
    ScreenClose();
  }
  orvan::ScreenDestroy(orvan::MainScreen);
  orvan::ScreenInit(orvan::MainScreen);
  plat::ResetDisplay();
}
