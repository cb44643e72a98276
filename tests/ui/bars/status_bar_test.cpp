// The status bar's values and drawing on a memory screen: battery, signal,
// operator, clock, system icons and the fades.
#include "orvan/core/phone/power_events.h"
#include "orvan/ui/bars/status_bar.h"

#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/interface_texts.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/registry/registry.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"
#include "ui/ui_fixture.h"

namespace {

// Feeds the status bar from two sides, direct calls for battery, signal strength and clock time,
// and registry values for operator, flight mode and system icons, then checks the globals that
// result and the pixels drawn from them. A registry value takes effect when UpdateOperatorName or
// ReadSystemStatusIcons reads it again, so the tests write first and call afterwards. Drawing also
// changes state, since a frame advances the bar's fade and the charging pulse; the number of
// DrawStatusBar calls therefore matters.
constexpr char16_t kPhoneKey[] = u"System\\State\\Phone";
constexpr char16_t kHardwareKey[] = u"System\\State\\Hardware";

void SetDword(plat::RegKey root, plat::U16View path, plat::U16View name, uint32_t value) {
  plat::RegKey key;
  // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
  ASSERT_EQ(plat::RegCreateKey(root, path, &key), plat::kRegOk);
  plat::RegSetDword(key, name, value);
  plat::RegCloseKey(key);
}

void SetText(plat::RegKey root, plat::U16View path, plat::U16View name, plat::U16View value) {
  plat::RegKey key;
  ASSERT_EQ(plat::RegCreateKey(root, path, &key), plat::kRegOk);
  plat::RegSetString(key, name, value);
  plat::RegCloseKey(key);
}

class StatusBar : public ui_test::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    ProgramFolder = u"\\Program Files\\Orvan";
    s_NoService = u"No Service";
    s_FlightMode = u"Flight Mode";
    BrushSetColor(BlackBrush, 0);
    BrushSetColor(LightBrush, Colour(230, 230, 230));
    // A non-zero data icon or cellular type shortens the operator name, so both start at zero.
    for (uint8_t& icon : StatusIcons) icon = 0;
    CellularDataType = 0;
    // Starts fully faded in, so a test's first frame already shows the bar at full strength.
    StatusBarAlpha = 32;
    Settings.StatusBarShown = 1;
  }
  void TearDown() override {
    Settings = SettingsRecord{};
    TimeFormat.clear();
    ClockText.clear();
    BatteryLevel = 255;
    ACStatus = 255;
    UiScreen::TearDown();
  }
  // Where the battery fill ends on row 8: the first column right of the
  // fill's start that looks like the bar's ground.
  int FillEnd() {
    // Column 200 serves as the sample of bare bar. With no fill the scan stops at once and returns
    // 222; a fill up to the screen edge returns 240.
    const uint16_t ground = ui_test::PixelAt(200, 8);
    for (int x = 222; x < 240; x++)
      if (ui_test::PixelAt(x, 8) == ground) return x;
    return 240;
  }
  void DrawOnWhite() {
    ClearWhite();
    DrawStatusBar();
  }
  test::TempDevice device;
};

TEST_F(StatusBar, BatteryColourFillAndPulse) {
  // The fill is (level + 2) * 7 / 50 pixels in whole numbers: 3 for both 20 and 21, so only the
  // colour tells those two apart, and 14 for 100. Red applies up to 20 off the line, while on the
  // line even 10 is green. ACStatus is 1 while charging and 2 when full on the line.
  struct Case {
    uint8_t level, line;
    uint16_t colour;
    uint8_t acStatus, barAlpha;
    int fillEnd;
  } cases[] = {
      {20, 0, Colour(230, 0, 0), 0, 29, 222 + 22 * 7 / 50},
      {21, 0, Colour(230, 230, 230), 0, 29, 222 + 23 * 7 / 50},
      {10, 1, Colour(0, 230, 20), 1, 32, 222 + 12 * 7 / 50},
      {100, 1, Colour(0, 230, 20), 2, 32, 222 + 102 * 7 / 50},
      {100, 255, Colour(230, 230, 230), 255, 29, 222 + 102 * 7 / 50},
      {101, 0, Colour(230, 230, 230), 0, 29, 222},  // the frame, no fill
      {255, 255, Colour(230, 230, 230), 255, 29, 222},
  };
  for (const Case& c : cases) {
    SetBatteryStatus(c.level, c.line);
    EXPECT_EQ(BatteryBrush.Colour, c.colour) << int(c.level);
    EXPECT_EQ(ACStatus, c.acStatus) << int(c.level);
    // Read before DrawOnWhite, because drawing a charging battery moves this alpha on.
    EXPECT_EQ(BatteryBarAlpha, c.barAlpha) << int(c.level);
    DrawOnWhite();
    EXPECT_EQ(FillEnd(), c.fillEnd) << int(c.level) << " " << int(c.line);
  }
  // Charging pulses 33 .. 45, then 3; a full battery on the line stays.
  SetBatteryStatus(50, 1);
  // SetBatteryStatus starts the pulse at 32 and a frame adds 1, so 13 frames give 45.
  for (int frame = 1; frame <= 13; frame++) DrawStatusBar();
  EXPECT_EQ(BatteryBarAlpha, 45);
  DrawStatusBar();
  EXPECT_EQ(BatteryBarAlpha, 3);
  SetBatteryStatus(100, 1);
  for (int frame = 0; frame < 5; frame++) DrawStatusBar();
  EXPECT_EQ(BatteryBarAlpha, 32);
}

TEST_F(StatusBar, SignalBarsFromTheRawStrength) {
  // The expected bars equal (raw + 5) / 20 in whole numbers: 34 gives 39 / 20 = 1 and 35 gives 40
  // / 20 = 2.
  struct Case {
    uint8_t raw, bars;
  } cases[] = {{0, 0}, {14, 0}, {15, 1}, {34, 1}, {35, 2}, {60, 3}, {94, 4}, {95, 5}, {100, 5}};
  for (const Case& c : cases) {
    SetPhoneSignal(c.raw);
    EXPECT_EQ(PhoneSignalLevel, c.bars) << int(c.raw);
  }
  // Three bars lit with an operator: bar k from (10 - 2k) down to 12, the
  // others a stub from 11.
  SetText(plat::HKLM, kPhoneKey, u"Current Operator Name", u"T");
  UpdateOperatorName();
  SetPhoneSignal(60);
  DrawOnWhite();
  // Row 11 belongs to a lit bar and to a stub alike, so bar 0 there gives the colour for both; row
  // 14 is below the bars.
  const uint16_t ground = ui_test::PixelAt(100, 14), lit = ui_test::PixelAt(2, 11);
  EXPECT_NE(lit, ground);
  EXPECT_EQ(ui_test::PixelAt(9, 6), lit);    // bar 2 from row 6
  EXPECT_EQ(ui_test::PixelAt(9, 5), ground);
  EXPECT_EQ(ui_test::PixelAt(13, 10), ground);  // bar 3 is a stub
  EXPECT_EQ(ui_test::PixelAt(13, 11), lit);
  EXPECT_EQ(ui_test::PixelAt(13, 12), ground);
  EXPECT_EQ(ui_test::PixelAt(12, 11), ground);  // between the bars

  // In flight mode: the text at 1 and no bars.
  SetDword(plat::HKLM, kPhoneKey, u"Status", 0x10);
  // The operator name T is still in the registry, so this also shows that flight mode goes before
  // a name.
  UpdateOperatorName();
  EXPECT_EQ(plat::ToUtf8(OperatorText), "Flight Mode");
  EXPECT_EQ(OperatorX, 1);
  DrawOnWhite();
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 24; x++) ASSERT_NE(ui_test::PixelAt(x, y), lit) << x << "," << y;
}

TEST_F(StatusBar, OperatorNamesShortenedLogosAndNoService) {
  UpdateOperatorName();
  EXPECT_EQ(plat::ToUtf8(OperatorText), "No Service");
  EXPECT_EQ(OperatorX, 1);

  // Without data, 12 characters fit and a longer name keeps 10 plus three dots. With a data icon
  // or a cellular type, 9 fit and a longer name keeps 7 plus the dots.
  struct Case {
    const char16_t* name;
    uint8_t dataIcon, dataType;
    const char* shown;
  } cases[] = {
      {u"TwelveLetter", 0, 0, "TwelveLetter"},
      {u"ThirteenChars", 0, 0, "ThirteenCh..."},
      {u"NineChars", 7, 0, "NineChars"},
      {u"TenLetters", 7, 0, "TenLett..."},
      {u"TenLetters", 0, 3, "TenLett..."},
  };
  for (const Case& c : cases) {
    StatusIcons[4] = c.dataIcon;
    CellularDataType = c.dataType;
    SetText(plat::HKLM, kPhoneKey, u"Current Operator Name", c.name);
    UpdateOperatorName();
    EXPECT_EQ(plat::ToUtf8(OperatorText), c.shown);
    EXPECT_EQ(OperatorX, 22);
    // Rendered text is 13 pixels high and the logo below is 12, so the height tells which of them
    // is shown.
    EXPECT_EQ(OperatorImage.Height, 13);
  }
  StatusIcons[4] = 0;
  CellularDataType = 0;

  // A logo replaces the text; one that does not load shows the whole name.
  fixture::PngOptions rgb;
  rgb.kind = fixture::PngOptions::Kind::Rgb;
  const std::string logo = fixture::AsString(fixture::EncodePng(fixture::PatternRgba(40, 12, false), 40, 12, rgb));
  device.Write("device/Program Files/Orvan/gfx/operator/TestNet.png", logo);
  SetText(plat::HKLM, kPhoneKey, u"Current Operator Name", u"TestNet");
  UpdateOperatorName();
  EXPECT_EQ(OperatorImage.Width, 40);
  EXPECT_EQ(OperatorImage.Height, 12);
  // The same name was cut to ThirteenCh... above; with a logo file present, though unreadable, it
  // stays whole.
  device.Write("device/Program Files/Orvan/gfx/operator/ThirteenChars.png", "broken");
  SetText(plat::HKLM, kPhoneKey, u"Current Operator Name", u"ThirteenChars");
  UpdateOperatorName();
  EXPECT_EQ(plat::ToUtf8(OperatorText), "ThirteenChars");
  EXPECT_EQ(OperatorImage.Height, 13);

  // A name that would reach another folder is never a logo path.
  device.Write("device/Program Files/Orvan/gfx/TestNet.png", logo);
  // Joined to the operator folder, this name would lead to the picture just written, so a height
  // of 12 would mean it was loaded.
  SetText(plat::HKLM, kPhoneKey, u"Current Operator Name", u"..\\TestNet");
  UpdateOperatorName();
  EXPECT_EQ(plat::ToUtf8(OperatorText), "..\\TestNet");
  EXPECT_EQ(OperatorImage.Height, 13);
}

TEST_F(StatusBar, TheClockRendersOnlyAChangedText) {
  const plat::LocalTime noon{2026, 12, 26, 12, 5, 10, 6}, later{2026, 12, 26, 12, 5, 40, 6},
      one{2026, 12, 26, 13, 0, 0, 6};
  ShowClockTime(noon);
  EXPECT_EQ(plat::ToUtf8(ClockText), "12:05");
  ASSERT_GT(ClockImage.Width, 0);
  ClockImage.Pixels[0] = 0x1234;  // a mark a new rendering would overwrite
  ShowClockTime(later);
  EXPECT_EQ(ClockImage.Pixels[0], 0x1234) << "the same minute renders nothing";

  TimeFormat = u"h";
  ShowClockTime(noon);
  EXPECT_EQ(plat::ToUtf8(ClockText), "12");
  ClockImage.Pixels[0] = 0x1234;
  ShowClockTime(one);
  // The new text is also the start of the old one, so comparing only its own length against 12
  // would find no change.
  EXPECT_EQ(plat::ToUtf8(ClockText), "1") << "a shorter text is a change too";
  EXPECT_NE(ClockImage.Pixels[0], 0x1234);

  TimeFormat = u"'a long quoted text' h";  // cut to the clock's 19 characters
  ShowClockTime(one);
  // The quoted part is 18 characters and the space and hour make 20, so the hour digit is cut off.
  EXPECT_EQ(ClockText.size(), kClockTextMax);
}

TEST_F(StatusBar, SystemIconsFromTheRegistry) {
  ReadSystemStatusIcons();
  EXPECT_EQ(StatusIcons[0], 2) << "a missing Mode reads as 0";
  for (int i = 1; i < 5; i++) EXPECT_EQ(StatusIcons[i], 0) << i;
  EXPECT_EQ(CellularDataType, 0);

  // For audio, Bluetooth bit 0x04 gives 9 even with 0x10 or a headset present, 0x10 alone gives 8
  // and a headset alone 6. The cellular type is the place of the highest set bit counted from 1:
  // 0x24 gives 6, not 3. Bit 0x80 has no type and gives 0.
  struct Case {
    uint32_t mode, bluetooth, headset, cellular;
    uint8_t sound, bt, audio, type;
  } cases[] = {
      {1, 0x01, 0, 0x01, 3, 4, 0, 1}, {7, 0x10, 0, 0x24, 1, 0, 8, 6},
      {0, 0x14, 1, 0x40, 2, 0, 9, 7}, {0, 0x04, 0, 0x08, 2, 0, 9, 4},
      {0, 0x00, 1, 0x80, 2, 0, 6, 0},
  };
  for (const Case& c : cases) {
    SetDword(plat::HKCU, u"ControlPanel\\Notifications\\ShellOverrides", u"Mode", c.mode);
    SetDword(plat::HKLM, kHardwareKey, u"Bluetooth", c.bluetooth);
    SetDword(plat::HKLM, kHardwareKey, u"Headset", c.headset);
    SetDword(plat::HKLM, kPhoneKey, u"Cellular System Connected", c.cellular);
    ReadSystemStatusIcons();
    EXPECT_EQ(StatusIcons[0], c.sound) << c.mode;
    EXPECT_EQ(StatusIcons[1], c.bt) << c.bluetooth;
    EXPECT_EQ(StatusIcons[3], c.audio) << c.bluetooth << " " << c.headset;
    EXPECT_EQ(CellularDataType, c.type) << c.cellular;
  }
  // The Widcomm stack's profile mask decides the audio icon where it exists.
  SetDword(plat::HKLM, u"SOFTWARE\\WIDCOMM\\BTConfig\\Platform\\PowerMode", u"ActiveProfileMask", 2);
  // Headset is still 1 from the last case and gave 6 there; with this mask the icon goes out.
  ReadSystemStatusIcons();
  EXPECT_EQ(StatusIcons[3], 0);
  SetDword(plat::HKLM, u"SOFTWARE\\WIDCOMM\\BTConfig\\Platform\\PowerMode", u"ActiveProfileMask", 8);
  SetDword(plat::HKLM, kHardwareKey, u"Wifi", 2);
  SetDword(plat::HKLM, u"System\\State\\Connections", u"Count", 1);
  ReadSystemStatusIcons();
  EXPECT_EQ(StatusIcons[3], 6);
  EXPECT_EQ(StatusIcons[2], 5);
  // This is the slot, and the value 7, that shortens operator names.
  EXPECT_EQ(StatusIcons[4], 7);
  SetCellularDataType(9);
  EXPECT_EQ(CellularDataType, 0) << "no such frame";
}

TEST_F(StatusBar, FadesByFourAndHidesWhenFadedOut) {
  StatusBarAlpha = 0;
  for (int expected : {4, 8, 12, 16, 20, 24, 28, 32, 32}) {
    DrawStatusBar();
    EXPECT_EQ(StatusBarAlpha, expected);
  }
  Settings.StatusBarShown = 0;
  // Eight steps of 4 take the alpha from 32 to 0.
  for (int frame = 0; frame < 8; frame++) DrawStatusBar();
  EXPECT_EQ(StatusBarAlpha, 0);
  DrawOnWhite();
  EXPECT_EQ(ui_test::PixelAt(100, 8), Colour(255, 255, 255));
}

}  // namespace
