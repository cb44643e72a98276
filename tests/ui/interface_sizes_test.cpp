// The scale shift and the interface sizes follow the screen's dots per inch.
#include <gtest/gtest.h>

#include "orvan/core/state/player_state.h"
#include "orvan/ui/interface_objects.h"
#include "platform/run/config.h"

TEST(InterfaceSizes, ShiftFromDotsPerInch) {
  const int saved = plat::GetConfig().dpi;
  // The shift steps from 0 to 1 between 191 and 192 dpi, and each size is its base shifted by it:
  // a track row of 28 becomes 28 << 1 = 56.
  const struct {
    int dpi, shift, statusBar, topBar, trackRow;
  } cases[] = {{96, 0, 16, 50, 28}, {131, 0, 16, 50, 28}, {191, 0, 16, 50, 28}, {192, 1, 32, 100, 56},
               {-1, 0, 16, 50, 28}};  // -1: no screen to ask
  for (const auto& c : cases) {
    plat::GetConfig().dpi = c.dpi;
    InitInterfaceSizes();
    EXPECT_EQ(ScreenScaleShift, c.shift) << c.dpi;
    EXPECT_EQ(StatusBarHeight, c.statusBar) << c.dpi;
    EXPECT_EQ(TopBarHeight, c.topBar) << c.dpi;
    EXPECT_EQ(TrackRowHeight, c.trackRow) << c.dpi;
    EXPECT_EQ(SlideGap, 1 << c.shift) << c.dpi;
    EXPECT_EQ(ScaledPixel, 1 << c.shift) << c.dpi;
  }
  plat::GetConfig().dpi = saved;
  // Restoring the dpi alone leaves the last case's sizes in the globals, so they are worked out
  // again for later tests.
  InitInterfaceSizes();
}
