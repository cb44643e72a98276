/*
 * A Screen is opened on a simulated display whose setup switches make libraries, surfaces and
 * panel layouts fail or differ, and the tests check which access ScreenOpen settles on and where
 * pixels land. Pixels are written to the back buffer, ScreenPresent copies them to the panel, and
 * ReadDisplayPicture gives the picture as shown. The configuration and the display setup are
 * global: OpenTestScreen writes both before it opens, and ScreenGuard resets the setup when it
 * goes out of scope. A Screen that opened is closed before it is opened again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "orvan/graphics/screen.h"
#include "platform/display/display.h"
#include "platform/display/display_setup.h"
#include "platform/text/ustring.h"
#include "tests/graphics/screen_fixture.h"

using namespace orvan;
using orvan::testing::OpenTestScreen;
using orvan::testing::ScreenGuard;
using orvan::testing::ScreenSpec;

namespace {

// Fills the back buffer with each pixel's own index, presents it, and tells
// whether the display shows exactly those values, each once: then the one
// block copy landed on the panel's memory, no more and no less.
bool PresentLandsOnPanel(Screen& s) {
  // Each value can occur once only while there are at most 65536 pixels, since the index is cut to
  // 16 bits.
  for (uint32_t i = 0; i < s.PixelCount; i++) s.BackBuffer[i] = uint16_t(i);
  if (!ScreenPresent(s)) return false;
  std::vector<uint16_t> shown = plat::ReadDisplayPicture().pixels;
  // Sorting drops the positions, so one check serves every panel layout and rotation. It proves
  // that each pixel arrived once, not where; BothAccessesOnATurnedDisplay checks positions.
  std::sort(shown.begin(), shown.end());
  std::vector<uint16_t> expected(s.PixelCount);
  std::iota(expected.begin(), expected.end(), uint16_t(0));
  return shown == expected;
}

}  // namespace

TEST(Screen, DeviceTableChoosesTheAccess) {
  struct Case {
    const char16_t* name;
    // Where the two numbers differ, the name overrides the preference; where they are equal, the
    // preference stands. "hTc" shows that case is ignored and "HT" that a part of a table name is
    // not enough, while the Touch HD keeps its preference although other HTC names are forced to
    // 1.
    uint8_t preferred, expected;
  } cases[] = {
      {u"HTC Touch HD T8282", 2, 2}, {u"htc touch hd", 3, 3},  {u"HTC Touch Diamond", 2, 1},
      {u"hTc", 2, 1},                {u"Palm Treo 800w", 1, 3}, {u"Asus CANNES", 1, 2},
      {u"SAMSUNG SCH-i770", 1, 2},   {u"SAMSUNG SGH-i900", 2, 1}, {u"SEDN100", 2, 1},
      {u"PM300", 2, 1},              {u"X1i", 2, 1},            {u"Orvan Linux Device", 2, 2},
      {u"", 3, 3},                   {u"HT", 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseDisplayAccess(c.name, c.preferred), c.expected) << plat::ToUtf8(c.name);
}

TEST(Screen, OpenChoosesAndFallsBack) {
  Screen s;
  ScreenGuard guard{s};
  uint8_t access = 0;

  ScreenSpec spec;
  spec.access = 3;  // behaves as 2
  // access receives what ScreenOpen really used, which may differ from the preference in spec.
  ASSERT_TRUE(OpenTestScreen(s, spec, &access));
  EXPECT_EQ(access, kAccessDirectDraw);
  EXPECT_EQ(s.DisplayAccess, kAccessDirectDraw);
  EXPECT_TRUE(plat::HardwareKeysCaptured());
  // Closing comes before the next OpenTestScreen, which resets the display and destroys the
  // Screen; ScreenGuard keeps the same order.
  ScreenClose(s);

  spec.access = 2;
  spec.setup.ddLibrary = false;
  ASSERT_TRUE(OpenTestScreen(s, spec, &access));
  EXPECT_EQ(access, kAccessRawFrameBuffer);
  ScreenClose(s);

  // Each DirectDraw step that fails sends a DirectDraw preference to the raw
  // frame buffer; the raw frame buffer failing sends a raw preference on.
  for (int step = 0; step < 6; step++) {
    // A fresh spec in each round, so that exactly one step fails at a time.
    spec = ScreenSpec{};
    spec.access = 2;
    // Rounds 0 to 4 turn on one failure switch each. The nullptr in the last place sends round 5
    // to the else branch, which spoils the surface's memory kind instead.
    bool* switches[] = {&spec.setup.ddCreateFails,        &spec.setup.ddCooperativeFails, &spec.setup.ddCapsFails,
                        &spec.setup.ddCreateSurfaceFails, &spec.setup.ddLockFails,        nullptr};
    if (switches[step]) {
      *switches[step] = true;
    } else {
      spec.setup.ddSurfaceCaps = 0x40;  // neither video nor system memory
    }
    ASSERT_TRUE(OpenTestScreen(s, spec, &access)) << step;
    EXPECT_EQ(access, kAccessRawFrameBuffer) << step;
    ScreenClose(s);
  }
  spec = ScreenSpec{};
  // The default preference is the raw frame buffer, so taking it away tests the fallback in the
  // other direction.
  spec.setup.rawFrameBuffer = false;
  ASSERT_TRUE(OpenTestScreen(s, spec, &access));
  EXPECT_EQ(access, kAccessDirectDraw);
  ScreenClose(s);
  spec = ScreenSpec{};
  spec.rawFormat = 3;  // neither 565 nor 555 counts as a failed access
  ASSERT_TRUE(OpenTestScreen(s, spec, &access));
  EXPECT_EQ(access, kAccessDirectDraw);
  EXPECT_EQ(s.FormatCode, 128);
  ScreenClose(s);

  // Preferences other than 1..3 try nothing.
  for (uint8_t preferred : {0, 4, 200}) {
    spec = ScreenSpec{};
    spec.access = preferred;
    EXPECT_FALSE(OpenTestScreen(s, spec, &access));
    EXPECT_EQ(s.LastError, kErrorNoDisplay);
    EXPECT_EQ(plat::DisplayFrameCount(), 0u);  // DirectDraw was not even locked
    // A failed open leaves no back buffer behind, and the guard still closes and destroys such a
    // Screen.
    EXPECT_EQ(s.BackBuffer, nullptr);
  }
  spec = ScreenSpec{};
  // With both accesses unavailable there is nothing left to fall back to, and the open must fail.
  spec.setup.rawFrameBuffer = false;
  spec.setup.ddLibrary = false;
  EXPECT_FALSE(OpenTestScreen(s, spec));
  EXPECT_EQ(s.LastError, kErrorNoDisplay);
}

TEST(Screen, PixelFormatConstantsFollowTheRawFormat) {
  Screen s;
  ScreenGuard guard{s};
  ScreenSpec spec;
  spec.rawFormat = 2;
  ASSERT_TRUE(OpenTestScreen(s, spec));
  EXPECT_EQ(s.FormatCode, 64);
  EXPECT_EQ(s.BlendShift, 15);
  EXPECT_EQ(s.RedShift, 10);
  EXPECT_EQ(s.GreenShift, 3);
  // Green is moved clear of red and blue so that all three can be blended in one 32-bit value:
  // 0x03E0 << 15 is 0x01F00000, and with red 0x7C00 and blue 0x001F that makes 0x01F07C1F. With
  // six green bits, 0x07E0 << 16 together with 0xF81F gives 0x07E0F81F.
  EXPECT_EQ(s.BlendMask, 0x01F07C1Fu);
  EXPECT_EQ(s.GreenMask, 0x03E0u);
  EXPECT_EQ(s.DecodeFormat, 0x00021005u);
  ScreenClose(s);
  spec.rawFormat = 1;
  ASSERT_TRUE(OpenTestScreen(s, spec));
  EXPECT_EQ(s.FormatCode, 128);
  EXPECT_EQ(s.BlendMask, 0x07E0F81Fu);
  EXPECT_EQ(s.DecodeFormat, 0x00021006u);
}

TEST(Screen, ViewMappingMatchesTheTableForEveryRotation) {
  // A non-square buffer stored by rows, and the same stored by columns.
  for (bool columns : {false, true}) {
    Screen s;
    ScreenGuard guard{s};
    ScreenSpec spec;
    spec.width = 5;
    spec.height = 7;
    if (columns) {
      // One step in x skips a whole column of 7 pixels, 14 bytes, and one step in y is the next
      // pixel in memory.
      spec.setup.panelStrideX = 2 * spec.height;
      spec.setup.panelStrideY = 2;
    }
    ASSERT_TRUE(OpenTestScreen(s, spec));
    const int32_t W = s.PhysicalWidth, H = s.PhysicalHeight;
    ASSERT_EQ(W, 5);
    ASSERT_EQ(H, 7);
    struct Turn {
      uint8_t r;
      int32_t vw, vh;
      // px and py turn a view position into a physical one, given W and H. Under rotation 1 in
      // this 5 x 7 buffer, view (2, 1) is physical column 1, row 7 - 1 - 2 = 4. The rotations are
      // the codes 0, 1, 2 and 4; code 3 maps like 0.
      int (*px)(int, int, int, int);
      int (*py)(int, int, int, int);
    } turns[] = {
        {0, W, H, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
        {1, H, W, [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
        {2, W, H, [](int x, int, int w, int) { return w - 1 - x; }, [](int, int y, int, int h) { return h - 1 - y; }},
        {4, H, W, [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
        {3, W, H, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
    };
    for (const Turn& t : turns) {
      ScreenApplyRotation(s, t.r);
      EXPECT_EQ(s.Rotation, t.r);
      EXPECT_EQ(s.AxesSwapped, (t.r == 1 || t.r == 4) ? 1 : 0);
      ASSERT_EQ(s.ViewWidth, t.vw);
      ASSERT_EQ(s.ViewHeight, t.vh);
      for (int y = 0; y < t.vh; y++) {
        for (int x = 0; x < t.vw; x++) {
          // Addresses are compared, not colours, so nothing has to be drawn first.
          ASSERT_EQ(ViewPixel(s, x, y), PhysicalPixel(s, t.px(x, y, W, H), t.py(x, y, W, H)))
              << "columns " << columns << " rotation " << int(t.r) << " at " << x << "," << y;
        }
      }
    }
    // Recording an orientation leaves the view where it is.
    ScreenApplyRotation(s, 0);
    // Only Rotation and AxesSwapped change. ViewWidth stays 5, where ScreenApplyRotation(s, 1)
    // would make it 7, and the origin stays at the start of the buffer.
    ScreenSetOrientation(s, 1);
    EXPECT_EQ(s.Rotation, 1);
    EXPECT_EQ(s.AxesSwapped, 1);
    EXPECT_EQ(s.ViewWidth, W);
    EXPECT_EQ(s.ViewOrigin, reinterpret_cast<uint8_t*>(s.BackBuffer));
  }
}

TEST(Screen, BothAccessesOnATurnedDisplay) {
  for (uint8_t preferred : {kAccessRawFrameBuffer, kAccessDirectDraw}) {
    Screen s;
    ScreenGuard guard{s};
    ScreenSpec spec;
    spec.width = 48;
    spec.height = 64;
    spec.access = preferred;
    spec.orientation = 1;  // the system reports 64 x 48
    uint8_t access = 0;
    ASSERT_TRUE(OpenTestScreen(s, spec, &access));
    ASSERT_EQ(access, preferred);
    // The back buffer keeps the panel's own layout; the view turns.
    EXPECT_EQ(s.PhysicalWidth, 48);
    EXPECT_EQ(s.PhysicalHeight, 64);
    EXPECT_EQ(s.StrideX, 2);
    // 48 pixels of 2 bytes, so the rows follow each other without padding.
    EXPECT_EQ(s.StrideY, 96);
    EXPECT_EQ(s.Rotation, 1);
    // Rotation 1 puts view (0, 0) in the last physical row, 64 - 1 - 0 = 63.
    EXPECT_EQ(ViewPixel(s, 0, 0), PhysicalPixel(s, 0, 63));
    // What the view draws at its top left is what the user sees there.
    std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0);
    *ViewPixel(s, 0, 0) = 0x1234;
    *ViewPixel(s, 10, 3) = 0x4321;
    ASSERT_TRUE(ScreenPresent(s));
    plat::DisplayPicture shown = plat::ReadDisplayPicture();
    ASSERT_EQ(shown.width, 64);
    EXPECT_EQ(shown.pixels[0], 0x1234);
    // View (10, 3) is physical (3, 53) in the back buffer, yet it appears at column 10 of row 3 in
    // the 64-pixel-wide picture.
    EXPECT_EQ(shown.pixels[3 * 64 + 10], 0x4321);
    EXPECT_EQ(QueryDisplayOrientation(), 1);
    // Turned back upright after open, the frame still lands on the panel.
    plat::SetDisplayOrientation(0);
    // The Screen does not follow the display by itself here; the new orientation is read and
    // applied before presenting.
    ScreenApplyRotation(s, QueryDisplayOrientation());
    EXPECT_TRUE(PresentLandsOnPanel(s)) << int(preferred);
  }
}

TEST(Screen, DirectDrawLayoutsAreNormalisedOrRefused) {
  const int32_t W = 6, H = 10;
  struct Case {
    // Byte steps from one pixel to the next in x and in y. The usable layouts fill one unbroken
    // block of 6 * 10 * 2 = 120 bytes. Padded rows are 20 bytes apart but hold only 12, so a
    // single block copy would run into the gaps.
    int32_t sx, sy;
    bool usable;
  } cases[] = {
      {2, 2 * W, true},           // rows
      {-2, -2 * W, true},         // rows, upside down
      {-2 * H, 2, true},          // columns, x running backwards
      {2 * H, -2, true},          // columns, y running backwards
      {-2 * H, -2, true},         // columns, both backwards
      {2 * H, 2, true},           // columns
      {2, 2 * W + 8, false},      // padded rows
      {-2, 2 * W, false},         // a mirrored panel
  };
  for (const Case& c : cases) {
    Screen s;
    ScreenGuard guard{s};
    ScreenSpec spec;
    spec.width = W;
    spec.height = H;
    spec.access = 2;
    spec.setup.panelStrideX = c.sx;
    spec.setup.panelStrideY = c.sy;
    // Without this, a refused DirectDraw layout could be hidden by the fallback to the raw frame
    // buffer.
    spec.setup.rawFrameBuffer = false;
    uint8_t access = 0;
    const bool opened = OpenTestScreen(s, spec, &access);
    ASSERT_EQ(opened, c.usable) << c.sx << "," << c.sy;
    if (!opened) {
      EXPECT_EQ(s.LastError, kErrorNoDisplay);
      continue;
    }
    // A panel that runs backwards still gets a back buffer with positive steps, so drawing code
    // never sees a negative one.
    EXPECT_GT(s.StrideX, 0);
    EXPECT_GT(s.StrideY, 0);
    // Only the area is compared, so the test does not fix which side becomes the width.
    EXPECT_EQ(s.PhysicalWidth * s.PhysicalHeight, W * H);
    EXPECT_TRUE(PresentLandsOnPanel(s)) << c.sx << "," << c.sy;
    // The turned views stay inside the back buffer.
    for (uint8_t r : {1, 2, 4}) {
      ScreenApplyRotation(s, r);
      for (int y = 0; y < s.ViewHeight; y++) {
        for (int x = 0; x < s.ViewWidth; x++) {
          const uint16_t* p = ViewPixel(s, x, y);
          // A wrong origin or a wrong sign in a turned view would point before or past the buffer;
          // only the address is formed here, nothing is read.
          ASSERT_TRUE(p >= s.BackBuffer && p < s.BackBuffer + s.PixelCount) << c.sx << "," << c.sy << " r" << int(r);
        }
      }
    }
  }
}

TEST(Screen, RawFrameBufferRefusesLayoutsItCannotCopyTo) {
  // The first layout has rows 100 bytes apart for 96 bytes of pixels. The second is upside down,
  // which the DirectDraw test accepts but the raw frame buffer does not.
  for (auto [sx, sy] : {std::pair{2, 2 * 48 + 4}, std::pair{-2, -2 * 48}}) {
    Screen s;
    ScreenGuard guard{s};
    ScreenSpec spec;
    spec.setup.panelStrideX = sx;
    spec.setup.panelStrideY = sy;
    // Leaves no second access to fall back to, so the refusal shows up as a failed open.
    spec.setup.ddLibrary = false;
    EXPECT_FALSE(OpenTestScreen(s, spec)) << sx << "," << sy;
    EXPECT_EQ(s.LastError, kErrorNoDisplay);
  }
}

TEST(Screen, SuspendedPresentLeavesTheDisplayAlone) {
  for (uint8_t access : {1, 2}) {
    Screen s;
    ScreenGuard guard{s};
    ScreenSpec spec;
    spec.access = access;
    ASSERT_TRUE(OpenTestScreen(s, spec));
    // Filled before suspending, so a present that slipped through would show 0x0F0F on the display
    // instead of 0.
    std::fill(s.BackBuffer, s.BackBuffer + s.PixelCount, 0x0F0F);
    ASSERT_EQ(ScreenSuspend(s), 1);
    EXPECT_FALSE(plat::HardwareKeysCaptured());
    EXPECT_FALSE(ScreenBeginDraw(s));
    EXPECT_EQ(s.LastError, kErrorSuspended);
    // Cleared so that the next check proves ScreenEndDraw sets the error itself.
    s.LastError = 0;
    EXPECT_FALSE(ScreenEndDraw(s));
    EXPECT_EQ(s.LastError, kErrorSuspended);
    const uint32_t frames = plat::DisplayFrameCount();
    EXPECT_FALSE(ScreenPresent(s));
    EXPECT_EQ(plat::DisplayFrameCount(), frames);
    EXPECT_EQ(plat::ReadDisplayPicture().pixels[0], 0);
    ASSERT_EQ(ScreenResume(s), 1);
    EXPECT_TRUE(plat::HardwareKeysCaptured());
    EXPECT_TRUE(ScreenBeginDraw(s));
    // Nothing was redrawn, so the 0x0F0F on the display shows that the back buffer survived
    // suspend and resume.
    ASSERT_TRUE(ScreenPresent(s));
    const std::vector<uint16_t> shown = plat::ReadDisplayPicture().pixels;
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](uint16_t p) { return p == 0x0F0F; }));
    // The guard closes the Screen once more afterwards, so ScreenClose has to accept a Screen that
    // is already closed.
    ScreenClose(s);
    EXPECT_FALSE(plat::HardwareKeysCaptured());
  }
}

TEST(Screen, KeysWithoutGxUseAllKeys) {
  Screen s;
  ScreenGuard guard{s};
  ScreenSpec spec;
  spec.setup.gxLibrary = false;
  ASSERT_TRUE(OpenTestScreen(s, spec));
  // The open succeeds without the library, and the hardware keys are still captured and released.
  EXPECT_FALSE(s.GxLoaded);
  EXPECT_TRUE(plat::HardwareKeysCaptured());
  ScreenSuspend(s);
  EXPECT_FALSE(plat::HardwareKeysCaptured());
}

TEST(Screen, LostSurfaceIsRestoredAtPresent) {
  Screen s;
  ScreenGuard guard{s};
  ScreenSpec spec;
  spec.access = 2;
  ASSERT_TRUE(OpenTestScreen(s, spec));
  plat::LoseDisplaySurface();
  EXPECT_TRUE(PresentLandsOnPanel(s));

  // The restored surface may live elsewhere: the copy follows it.
  plat::GetDisplaySetup().ddRestoreMovesMemory = true;
  plat::LoseDisplaySurface();
  EXPECT_TRUE(PresentLandsOnPanel(s));

  // A lost surface is also restored when the view turns and on resume.
  plat::LoseDisplaySurface();
  ScreenApplyRotation(s, 2);
  // Checked before any present, so it is the rotation that restored the surface.
  EXPECT_EQ(plat::DdIsLost(s.PrimarySurface), plat::kDdOk);

  plat::GetDisplaySetup().ddRestoreFails = true;
  plat::LoseDisplaySurface();
  const uint32_t frames = plat::DisplayFrameCount();
  EXPECT_FALSE(ScreenPresent(s));
  EXPECT_EQ(plat::DisplayFrameCount(), frames);
  // Restoring has to work again before the resume, since the surface is still lost from the failed
  // present.
  plat::GetDisplaySetup().ddRestoreFails = false;
  ScreenSuspend(s);
  ScreenResume(s);
  EXPECT_EQ(plat::DdIsLost(s.PrimarySurface), plat::kDdOk);
  EXPECT_TRUE(ScreenPresent(s));
}

TEST(Screen, OemNameComesFromTheConfiguration) {
  plat::GetConfig().oemName = "HTC Touch HD";
  EXPECT_EQ(plat::GetOemInfo(), u"HTC Touch HD");
  Screen s;
  ScreenGuard guard{s};
  ScreenSpec spec;
  plat::GetConfig().screenWidth = spec.width;
  plat::GetConfig().screenHeight = spec.height;
  plat::GetConfig().oemName = "HTC Diamond";
  plat::ResetDisplay();
  uint8_t access = 2;
  // Opened directly, because OpenTestScreen would overwrite the device name. The preference 2
  // comes back as the raw frame buffer, so ScreenOpen applies the device table itself.
  ASSERT_EQ(ScreenOpen(s, plat::Hwnd::None, access), 1);
  EXPECT_EQ(access, kAccessRawFrameBuffer);
  // The configuration outlives the test, so a name that leaves preferences alone is put in place.
  plat::GetConfig().oemName = "Orvan Linux Device";
}
