// A device with the control's class id seeded, a recording "Orvan" window
// as the main window, and the bridge's state back at its start values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/control/wmp_event_sink.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/inspect/audio_file.h"
#include "platform/registry/registry.h"
#include "platform/run/config.h"
#include "platform/system/clock.h"
#include "platform/system/power.h"
#include "platform/window/window.h"
#include "support/audio_bytes.h"
#include "support/command_recorder.h"
#include "support/temp_device.h"

namespace test {

using namespace audio_bytes;

// Puts the player's global state at fixed values around a media test. SetUp resets the window
// system and power manager, seeds the registry, sets the globals and then installs a recording
// window as MainWindow. A test usually calls StartControl next and reads results through the
// recorded commands or StoredStatus. The globals outlive the fixture object, so a newly added one
// needs a start value in SetUp too.
class MediaBridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    plat::ResetPowerManager();
    plat::GetConfig().osMajor = 5;
    plat::GetConfig().osMinor = 2;
    // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, with
    // window_ still None.
    ASSERT_EQ(plat::SeedDeviceRegistry(), plat::kRegOk);
    Settings = SettingsRecord{};
    DebugOn = 0;
    SaveLastSystemVolume = 0;
    LastDuration = 0;
    NowPlayingAlpha = 10;
    PlayPosition = 0;
    SeekPending = 0;
    Duration = 0;
    SkipNextStop = 0;
    TagsFromControl = 0;
    WavPowerRequirement = 0;
    CurrentSongTexts = {};
    PlayingEventCountdown = 1;
    window_ = MakeRecorderWindow();
    MainWindow = window_;
    OsMinorVersion = 2;
  }
  // Closes the control before resetting the window system that holds the window given to InitWMP.
  void TearDown() override {
    CloseMediaControl();
    Module = PlayerModule{};
    if (AudioInspector) {
      DestroyAudioFileInfo(AudioInspector);
      AudioInspector = nullptr;
    }
    plat::ResetWindowSystem();
    plat::ResetPowerManager();
    MainWindow = plat::Hwnd::None;
    plat::UseVirtualClock(false);
  }
  // Changes the platform's setting and the player's own copy together; SetUp starts both at 2.
  void UseOs(int minor) {
    plat::GetConfig().osMinor = minor;
    OsMinorVersion = minor;
  }
  // InitWMP, GetWmpControls and InitPlayerSettings, as start-up runs them.
  void StartControl() {
    ASSERT_EQ(InitWMP(window_), 0);
    GetWmpControls();
    ASSERT_EQ(InitPlayerSettings(), 1);
  }
  // Returns 0xFFFFFFFF when the player's key can't be opened.
  uint32_t StoredStatus() {
    plat::RegKey key;
    uint32_t value = 0xFFFFFFFF;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) == plat::kRegOk) {
      plat::RegGetDword(key, u"Status", &value);
      plat::RegCloseKey(key);
    }
    return value;
  }
  // A mono 16-bit 8 kHz WAV of the given length on the card; returns its
  // device path.
  plat::U16 WriteWave(const std::string& name, int seconds) {
    const uint32_t rate = 8000;
    Bytes samples(size_t(rate) * 2 * seconds);
    // Twenty samples make one period, so the tone is 400 Hz. Samples are little-endian: 800
    // (0x0320) becomes 20 03. One second takes 16,000 bytes.
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {  // a quiet square wave
      int16_t v = (i / 2) % 20 < 10 ? 800 : -800;
      samples[i] = uint8_t(v & 0xFF);
      samples[i + 1] = uint8_t((v >> 8) & 0xFF);
    }
    Bytes wave = Riff({Chunk("fmt ", WaveFormatBody(1, 1, rate, 16)), Chunk("data", samples)});
    device_.Write("card/" + name, std::string(wave.begin(), wave.end()));
    return u"\\Storage Card\\" + plat::FromUtf8(name);
  }

  // Mounted before SetUp runs and unmounted after TearDown, since it lives as long as the fixture.
  TempDevice device_;
  plat::Hwnd window_ = plat::Hwnd::None;
};

}  // namespace test
