// The media player's UI plug-ins loaded from the registry, handed the dummy
// core, calling it from their own threads, and released at shutdown.
#include <gtest/gtest.h>

#include "orvan/core/remotes/dummy_wmp_core.h"
#include "orvan/core/state/settings.h"
#include "platform/registry/registry.h"
#include "remotes_fixture.h"
#include "support/orvan_script.h"

namespace {

// Writes plug-in keys to the registry, lets LoadWmpUiPlugins create the classes they name, and
// checks the count, the dummy core and the log. The core and the COM runtime are held only while a
// plug-in is loaded. Calls made through a loaded plug-in arrive as commands at the main window,
// and the loop must be pumped before their effect can be read. Keys have to be added before the
// load.
constexpr char16_t kUiPlugins[] = u"Software\\Microsoft\\MediaPlayer\\UIPlugins";

class UiPlugins : public test::RemotesTest {
 protected:
  // A null friendlyName leaves the value out altogether, which is how a key without a name is set
  // up.
  void AddPlugin(const plat::U16& keyName, const char16_t* friendlyName) {
    plat::RegKey key;
    ASSERT_EQ(plat::RegCreateKey(plat::HKLM, plat::U16(kUiPlugins) + u"\\" + keyName, &key), plat::kRegOk);
    if (friendlyName) ASSERT_EQ(plat::RegSetString(key, u"FriendlyName", friendlyName), plat::kRegOk);
    plat::RegCloseKey(key);
  }
  // The loader's lines, in order.
  std::vector<std::string> PluginLines() {
    std::vector<std::string> lines;
    // Failure lines begin with the key's name, which can be anything, so they are recognised by
    // the text after the slot number.
    for (const std::string& line : Logged(""))
      if (line.starts_with("Plugin") || line.starts_with("No Plugin") || line.find(") Error 0x") != std::string::npos)
        lines.push_back(line);
    return lines;
  }
};

TEST_F(UiPlugins, OnlyMatchingCreatableSubkeysLoad) {
  AddPlugin(plat::StringFromClsid(plat::kFakeA2dpPluginClsid), u"Bluetooth A2DP");
  AddPlugin(u"{11111111-2222-3333-4444-555555555555}", u"Visualiser");
  AddPlugin(plat::StringFromClsid(plat::kBrokenPluginClsid), u"AVRCP of another stack");
  AddPlugin(u"not a class id", u"A2DP too");
  AddPlugin(u"{22222222-2222-3333-4444-555555555555}", nullptr);
  AddPlugin(u"{33333333-2222-3333-4444-555555555555}", u"AVRCP (lower case: avrcp)");
  LoadWmpUiPlugins();
  // Of six keys, two are passed over for their names and three fail to load. A failure uses up no
  // slot: both failures before the load show 0, and the one after it shows 1.
  EXPECT_EQ(UiPluginCount, 1);
  EXPECT_EQ(plat::LiveUiPluginCount(), 1);
  EXPECT_NE(DummyCore, nullptr);
  EXPECT_EQ(plat::CoInitializedCount(), 1);
  // Key names in the registry's order; the failures are logged with the slot
  // they would have taken.
  EXPECT_EQ(PluginLines(), (std::vector<std::string>{
                               "Plugin name:A2DP too",
                               "not a class id (0) Error 0x800401F3",
                               "Plugin name:Visualiser",
                               "Plugin name:AVRCP (lower case: avrcp)",
                               "{33333333-2222-3333-4444-555555555555} (0) Error 0x80040154",
                               "Plugin name:Bluetooth A2DP",
                               "Plugin 1 loaded",
                               "Plugin name:AVRCP of another stack",
                               "{6E1F0A03-0A2D-4B01-9A01-00000000BAD0} (1) Error 0x80004002",
                           }))
      << test::ReadOrvanLog(device);

  // The fixture's TearDown releases again, so this call also has to leave a state in which a
  // second one does no harm.
  ReleaseWmpUiPlugins();
  EXPECT_EQ(plat::LiveUiPluginCount(), 0);
  EXPECT_EQ(DummyCore, nullptr);
  EXPECT_EQ(plat::CoInitializedCount(), 0);
}

TEST_F(UiPlugins, NoneLoadedDeletesTheCoreAndLeavesTheRuntime) {
  AddPlugin(u"{11111111-2222-3333-4444-555555555555}", u"Visualiser");
  LoadWmpUiPlugins();
  EXPECT_EQ(UiPluginCount, 0);
  EXPECT_EQ(DummyCore, nullptr);
  EXPECT_EQ(plat::CoInitializedCount(), 0);
  EXPECT_EQ(Logged("No Plugin loaded").size(), 1u);
}

// With no key at all not even the "No Plugin loaded" line is written, unlike a key whose plug-ins
// all fail to match.
TEST_F(UiPlugins, WithoutThePluginKeyTheRuntimeIsNeverEntered) {
  LoadWmpUiPlugins();
  EXPECT_EQ(DummyCore, nullptr);
  EXPECT_EQ(plat::CoInitializedCount(), 0);
  EXPECT_TRUE(PluginLines().empty());
}

TEST_F(UiPlugins, TheAvrcpPluginsCallsFromItsThreadBecomeCommands) {
  // A song must be playing first, since 101 toggles and would otherwise not end in a pause.
  Play("A1");
  AddPlugin(plat::StringFromClsid(plat::kFakeAvrcpPluginClsid), u"Bluetooth AVRCP");
  LoadWmpUiPlugins();
  ASSERT_EQ(UiPluginCount, 1);
  // Its Create opened the control window the start-up hook looks for.
  EXPECT_NE(plat::ForeignWindow(plat::ForeignWindowRole::Avrcp), plat::Hwnd::None);

  ASSERT_EQ(plat::CallUiPlugins("stop"), "");  // 101 toggles: stop pauses
  // Commands pumps the loop before it reads the log, so the posted command has run by the time
  // Paused is checked. It returns everything since the start, which is why the expected lists
  // grow.
  EXPECT_EQ(Commands(), Commands({101}));
  EXPECT_EQ(Settings.Paused, 1);
  // The command 106 does reach the window; being ignored shows only in Paused staying 1.
  ASSERT_EQ(plat::CallUiPlugins("fastReverse"), "");  // ignored
  EXPECT_EQ(Commands(), Commands({101, 106}));
  EXPECT_EQ(Settings.Paused, 1);
  ASSERT_EQ(plat::CallUiPlugins("next"), "");
  EXPECT_EQ(Commands(), Commands({101, 106, 102}));
  EXPECT_EQ(plat::CallUiPlugins("playlist"), "");
  EXPECT_EQ(plat::CallUiPlugins("rewind"), "unknown method rewind");
}

}  // namespace
