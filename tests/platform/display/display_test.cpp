/*
 * Drives the emulated display through its public calls and checks that the settings, the raw frame
 * buffer, the DirectDraw surface and the picture read back all agree about one panel. The raw
 * frame buffer addresses the panel in native order, while the picture and the surface follow the
 * current orientation, so a test writes pixels natively and looks for them turned. The display is
 * global state: each test holds a DisplayReset that sets the panel up and later clears it for the
 * next one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/directdraw.h"
#include "platform/display/display.h"
#include "platform/display/display_panel.h"
#include "platform/display/display_setup.h"
#include "platform/run/config.h"

using namespace plat;

namespace {

int g_announcements = 0;
void Announce() { g_announcements++; }

// Guards the global display for one scope. The setup is cleared before ResetDisplay, so the reset
// works from default settings and the given size. The destructor takes the announcer away first,
// so the closing reset cannot call it. The configured width and height stay as the test left them.
struct DisplayReset {
  DisplayReset(int w, int h) {
    GetConfig().screenWidth = w;
    GetConfig().screenHeight = h;
    GetDisplaySetup() = DisplaySetup{};
    ResetDisplay();
  }
  ~DisplayReset() {
    SetDisplayChangeAnnouncer(nullptr);
    GetDisplaySetup() = DisplaySetup{};
    ResetDisplay();
  }
};

}  // namespace

TEST(Display, TurningSwapsTheSizeAndIsAnnounced) {
  DisplayReset reset(4, 6);
  SetDisplayChangeAnnouncer(Announce);
  // The counter outlives the test, so it starts from zero just before the turn it has to count.
  g_announcements = 0;
  EXPECT_EQ(GetScreenMetrics().width, 4);
  SetDisplayOrientation(kOrientation90);
  EXPECT_EQ(g_announcements, 1);
  EXPECT_EQ(GetScreenMetrics().width, 6);
  EXPECT_EQ(GetScreenMetrics().height, 4);
  DisplayModeRecord mode;
  mode.dmSize = kDisplayModeRecordSize;
  mode.dmFields = kDmDisplayOrientation;
  EXPECT_EQ(ChangeDisplaySettings(&mode, kCdsTest), kDispChangeSuccessful);
  EXPECT_EQ(mode.dmDisplayOrientation, uint32_t(kOrientation90));
  mode.dmDisplayOrientation = 3;  // no such orientation
  EXPECT_EQ(ChangeDisplaySettings(&mode, 0), kDispChangeBadMode);
  // A record whose size field is not kDisplayModeRecordSize is refused, even when it only asks.
  mode.dmSize = 10;
  EXPECT_EQ(ChangeDisplaySettings(&mode, kCdsTest), kDispChangeBadMode);
  // Still one: neither the query nor the refused modes were announced.
  EXPECT_EQ(g_announcements, 1);
}

TEST(Display, TheSurfaceAndThePictureFollowTheOrientation) {
  DisplayReset reset(4, 6);
  RawFrameBufferRecord raw;
  ASSERT_TRUE(GetRawFrameBuffer(&raw));
  // Strides are in bytes: 2 for a 16-bit pixel and 4 * 2 = 8 for a native row.
  EXPECT_EQ(raw.strideX, 2);
  EXPECT_EQ(raw.strideY, 8);
  // Native pixel (3, 0) is what the user sees top left at 270 degrees.
  const uint16_t marker = 0xF81F;
  std::memcpy(raw.frame + 3 * 2, &marker, 2);
  SetDisplayOrientation(kOrientation270);
  DisplayPicture seen = ReadDisplayPicture();
  ASSERT_EQ(seen.width, 6);
  EXPECT_EQ(seen.pixels[0], marker);

  ASSERT_TRUE(DirectDrawLoad());
  DdObject* dd = nullptr;
  ASSERT_EQ(DirectDrawCreate(&dd), kDdOk);
  DdSurfaceDesc desc;
  desc.dwSize = kDdSurfaceDescSize;
  desc.dwFlags = kDdsdCaps;
  desc.caps = kDdsCapsPrimarySurface | kDdsCapsSystemMemory;
  DdSurface* surface = nullptr;
  ASSERT_EQ(DdCreateSurface(dd, &desc, &surface), kDdOk);
  ASSERT_EQ(DdLock(surface, &desc, kDdLockWaitNotBusy), kDdOk);
  EXPECT_EQ(desc.dwWidth, 6u);
  // At 270 degrees the seen pixel (x, y) is native (3 - y, x). Seen (1, 2) lies at 8 - 2 * 2 = 4
  // bytes from lpSurface, which itself is byte 6 of the panel, so it is byte 10: native (1, 1).
  EXPECT_EQ(desc.lXPitch, 8);   // down the native rows
  EXPECT_EQ(desc.lPitch, -2);   // back along them
  uint16_t first;
  std::memcpy(&first, desc.lpSurface, 2);
  EXPECT_EQ(first, marker);
  EXPECT_EQ(DdLock(surface, &desc, 0), kDdErrGeneric);  // already locked
  EXPECT_EQ(DdUnlock(surface), kDdOk);
  // A lost surface refuses locks until DdRestoreAllSurfaces is called on its object.
  LoseDisplaySurface();
  EXPECT_EQ(DdIsLost(surface), kDdErrSurfaceLost);
  EXPECT_EQ(DdLock(surface, &desc, 0), kDdErrSurfaceLost);
  EXPECT_EQ(DdRestoreAllSurfaces(dd), kDdOk);
  EXPECT_EQ(DdIsLost(surface), kDdOk);
  DdReleaseSurface(surface);
  DdRelease(dd);
  DirectDrawUnload();
}

TEST(Display, Rgb555PanelsAreShownWidened) {
  DisplayReset reset(2, 1);
  GetDisplaySetup().rawFormat = kRawFormatRgb555;
  ResetDisplay();
  RawFrameBufferRecord raw;
  ASSERT_TRUE(GetRawFrameBuffer(&raw));
  EXPECT_EQ(raw.format, kRawFormatRgb555);
  // Widening fills green from 5 to 6 bits. 0x03E0 has green 31 of 31 and must become 63 of 63,
  // 0x07E0; a plain shift would give only 62, 0x07C0.
  const uint16_t pixels[2] = {0x7FFF, 0x03E0};
  std::memcpy(raw.frame, pixels, 4);
  DisplayPicture seen = ReadDisplayPicture();
  EXPECT_EQ(seen.pixels[0], 0xFFFF);
  EXPECT_EQ(seen.pixels[1], 0x07E0);
}

// A kept picture brought up to date row by row: only the rows that differ
// are reported, in every orientation, layout and pixel format, and the kept
// picture is then what a fresh read gives.
TEST(Display, RefreshReportsTheChangedRows) {
  struct Case {
    uint8_t orientation;
    uint16_t format;
    int32_t strideX, strideY;  // 0, 0: packed rows
  } cases[] = {{kOrientation0, kRawFormatRgb565, 0, 0},   {kOrientation0, kRawFormatRgb555, 0, 0},
               {kOrientation90, kRawFormatRgb565, 0, 0},  {kOrientation180, kRawFormatRgb565, -2, -16},
               {kOrientation270, kRawFormatRgb555, 12, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.orientation) * 10 + c.format);
    DisplayReset reset(6, 8);
    GetDisplaySetup().rawFormat = c.format;
    GetDisplaySetup().panelStrideX = c.strideX;
    GetDisplaySetup().panelStrideY = c.strideY;
    ResetDisplay();
    SetDisplayOrientation(c.orientation);
    RawFrameBufferRecord raw;
    ASSERT_TRUE(GetRawFrameBuffer(&raw));
    // raw.frame is the address of native pixel (0, 0), so the same sum holds when the strides are
    // negative and later pixels lie at lower addresses.
    auto put = [&](int x, int y, uint16_t v) { std::memcpy(raw.frame + x * raw.strideX + y * raw.strideY, &v, 2); };
    // The values run from 4660 to 4660 + 385 + 7007 = 12052. None is 0 or 0x7FFF, so the single
    // changed pixel and the dark panel below are sure to differ from what was there.
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 6; x++) put(x, y, uint16_t(0x1234 + x * 77 + y * 1001));

    DisplayPicture kept;
    panel::RowBand band = panel::RefreshPicture(kept);
    EXPECT_EQ(band.first, 0);
    EXPECT_EQ(band.end, kept.height);  // a new size: every row
    EXPECT_TRUE(panel::RefreshPicture(kept).Empty());

    // Native pixel (2, 5) changes: one row of the picture as seen.
    put(2, 5, 0x7FFF);
    const DisplayPicture fresh = ReadDisplayPicture();
    // The row is found by comparing a fresh read with the kept picture, which saves working out
    // the turn for each case. This has to happen before the refresh makes the two equal.
    int changedRow = -1;
    for (int32_t y = 0; y < fresh.height; y++)
      for (int32_t x = 0; x < fresh.width; x++)
        if (fresh.pixels[size_t(y * fresh.width + x)] != kept.pixels[size_t(y * kept.width + x)]) changedRow = y;
    ASSERT_GE(changedRow, 0);
    band = panel::RefreshPicture(kept);
    EXPECT_EQ(band.first, changedRow);
    // A band is half open, so one changed row y is reported as y to y + 1.
    EXPECT_EQ(band.end, changedRow + 1);
    EXPECT_EQ(kept.pixels, fresh.pixels);

    // A dark panel shows black: every row that was not black changes.
    SwitchDisplayPower(false);
    band = panel::RefreshPicture(kept);
    EXPECT_EQ(band.end - band.first, kept.height);
    for (uint16_t v : kept.pixels) ASSERT_EQ(v, 0);
    SwitchDisplayPower(true);
  }
}
