// The player as a program with a headset reported: the Broadcom stack's
// message, the AVRCP plug-in's call, the HTC remote's message once its
// window is hooked, and the platform player's window kept out of sight.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/components/components.h"
#include "support/orvan_script.h"

namespace {

// Runs the whole player from a script and judges it by its log. SetUp writes three songs to the
// card, turns on the debug log and reports a headset with Bluetooth on in the registry. A test
// adds the registry values of its own case before calling Run, then picks the relevant log lines
// and compares them in order.
class RemotesScript : public ::testing::Test {
 protected:
  test::TempDevice device;
  std::string script = device.root() + "/script.txt";

  void SetUp() override {
    for (int i = 1; i <= 3; ++i) device.Write("card/Album/0" + std::to_string(i) + ".mp3");
    test::EnableDebugLog();
    // A headset reported, Bluetooth on.
    SetHklmDword(u"System\\State\\Hardware", u"Bluetooth", 1);
    SetHklmDword(u"System\\State\\Hardware", u"Headset", 1);
  }
  void SetHklmDword(const char16_t* key, const char16_t* name, uint32_t value) {
    plat::RegKey k;
    ASSERT_EQ(plat::RegCreateKey(plat::HKLM, key, &k), plat::kRegOk);
    ASSERT_EQ(plat::RegSetDword(k, name, value), plat::kRegOk);
    plat::RegCloseKey(k);
  }
  // An entry ending in a star matches by its beginning, so WM_COMMAND 1* picks up WM_COMMAND 102.
  std::vector<std::string> Lines(const std::set<std::string>& texts) { return test::LogLinesAmong(device, texts); }
  int Run(const std::string& lines) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the player opens it.
    std::ofstream(script) << lines;
    return test::RunOrvan(device, script);
  }
};

const std::string kFirst = "Play:\\Storage Card\\Album\\01.mp3 0", kSecond = "Play:\\Storage Card\\Album\\02.mp3 0";

TEST_F(RemotesScript, WithoutTheBluetoothKeyTheBroadcomStacksNextPlaysTheNextSong) {
  // Broadcom code 3 maps to no command and 6 maps to 102, so exactly one command stands between
  // the two Play lines.
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\nwait 1000\nbroadcom 3\nbroadcom 6\nwait 500\nquit\n"), 0);
  EXPECT_EQ(Lines({"Play:*", "WM_COMMAND 1*", "Plugin*"}),
            (std::vector<std::string>{kFirst, "WM_COMMAND 102", kSecond}))
      << test::ReadOrvanLog(device);
}

TEST_F(RemotesScript, WithTheBluetoothKeyTheAvrcpPluginsNextPlaysTheNextSong) {
  // This value decides the route: with it the UI plug-ins are loaded and the Broadcom window is
  // not created.
  SetHklmDword(u"SOFTWARE\\Microsoft\\Bluetooth", u"Stack", 1);
  plat::RegKey k;
  // The subkey's name is the plug-in's class id in text form, which the loader turns back into an
  // id to create the object.
  ASSERT_EQ(plat::RegCreateKey(plat::HKLM,
                               u"Software\\Microsoft\\MediaPlayer\\UIPlugins\\" +
                                   plat::StringFromClsid(plat::kFakeAvrcpPluginClsid),
                               &k),
            plat::kRegOk);
  ASSERT_EQ(plat::RegSetString(k, u"FriendlyName", u"AVRCP headset"), plat::kRegOk);
  plat::RegCloseKey(k);
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\nwait 1000\nplugin next\nwait 500\nquit\n"), 0);
  EXPECT_EQ(Lines({"Play:*", "WM_COMMAND 1*", "Plugin*"}),
            (std::vector<std::string>{"Plugin name:AVRCP headset", "Plugin 1 loaded", kFirst, "WM_COMMAND 102",
                                      kSecond}))
      << test::ReadOrvanLog(device);
  // The Broadcom window is not made then.
  EXPECT_EQ(Run("wait 500\nbroadcom 6\nquit\n"), 2);
}

TEST_F(RemotesScript, TheHtcRemotePausesOnceHookedAndThePlatformPlayerIsMinimised) {
  plat::RegKey player;
  ASSERT_EQ(plat::RegCreateKey(plat::HKCU, kPlayerKey, &player), plat::kRegOk);
  ASSERT_EQ(plat::RegSetDword(player, u"HPconnectRunWMP", 1), plat::kRegOk);
  plat::RegCloseKey(player);
  // Only the HTC window is there to be hooked, so the other two attempts log 1400. With an offset
  // of 0xC018 the messages 0xC016 to 0xC01A become 400 to 404, hence 402. The platform player
  // appears after its own hook failed, so the remote key's delayed hide is what minimises it; the
  // last wait outlasts that 250 ms delay.
  ASSERT_EQ(Run("play \\Storage Card\\Album\\01.mp3\nforeign-window htc show\nwait 500\nhtc 0xC018\n"
                "wait 3000\nforeign-window wmp show\nhtc 0xC018\nwait 500\nquit\n"),
            0);
  EXPECT_EQ(Lines({"WM_COMMAND 4*", "SC *", "paused", "WMP minimised", "HTC msg C*", "WMP msg 14*"}),
            (std::vector<std::string>{"SC fail:1400", "SC WMP fail:1400", "SC HTC OK", "HTC msg C018 0 0",
                                      "WM_COMMAND 402", "paused", "WMP minimised"}))
      << test::ReadOrvanLog(device);
}

}  // namespace
