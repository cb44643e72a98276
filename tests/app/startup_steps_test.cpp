// The display steps start-up takes before anything is drawn.
#include <gtest/gtest.h>

#include "orvan/core/startup_steps.h"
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
