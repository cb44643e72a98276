// Remote keys through other components' windows: the AVRCP control window,
// the HTC remote's plug-in window, the platform player's window and the
// Broadcom stack's plug-in window; the display kept off and the platform
// player kept out of sight after a key.
#include "orvan/core/remotes/remote_keys.h"

#include <algorithm>

#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "platform/display/display.h"
#include "remotes_fixture.h"

namespace {

using plat::ForeignWindowRole;

class RemoteKeys : public test::RemotesTest {
 protected:
  bool Received(ForeignWindowRole role, uint32_t message) { return Count(role, message) > 0; }
  long Count(ForeignWindowRole role, uint32_t message) {
    auto seen = plat::ForeignWindowMessages(role);
    return std::count(seen.begin(), seen.end(), message);
  }
  void Avrcp(plat::WParam code) {
    ASSERT_TRUE(plat::DeliverToForeignWindow(ForeignWindowRole::Avrcp, plat::WM_APP + 1, code, 0));
  }
};

TEST_F(RemoteKeys, AvrcpReleasesPostTransportCommandsAndPressesAreSwallowed) {
  plat::OpenForeignWindow(ForeignWindowRole::Avrcp);
  ASSERT_EQ(HookAvrcpWindow(u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName"), 1);
  struct Case {
    plat::WParam code;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {0x44, {}},                                    // PLAY pressed
      {0xC4, Commands({101})},                       // PLAY released
      {0x46, {}},                                    // PAUSE pressed
      {0xC6, Commands({101})},                       // PAUSE released
      {0xCB, Commands({102})},                       // FORWARD released
      {0xCC, Commands({103})},                       // BACKWARD released
      {0xC5, {}},                                    // STOP released: not a transport key here
      {0x4B, {}},                                    // FORWARD pressed
  };
  size_t before = 0;
  for (const Case& c : cases) {
    Avrcp(c.code);
    auto all = Commands();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.commands) << c.code;
    before = all.size();
  }
  // Every WM_APP+1 is the hook's; other messages reach the window's own
  // procedure.
  EXPECT_FALSE(Received(ForeignWindowRole::Avrcp, plat::WM_APP + 1));
  plat::DeliverToForeignWindow(ForeignWindowRole::Avrcp, plat::WM_APP + 2, 0xC4, 0);
  EXPECT_TRUE(Received(ForeignWindowRole::Avrcp, plat::WM_APP + 2));
  EXPECT_EQ(Commands().size(), before);
  EXPECT_EQ(LoggedCount("SC OK"), 1);
}

TEST_F(RemoteKeys, HookingTwiceKeepsTheFirstSavedProcedure) {
  plat::OpenForeignWindow(ForeignWindowRole::Avrcp);
  EXPECT_EQ(HookAvrcpWindow(u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName"), 1);
  EXPECT_EQ(HookAvrcpWindow(u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName"), 1);
  EXPECT_NE(AvrcpSubclass.previous.load(), &AvrcpWindowHookProc);
  // Forwarding still reaches the window's own procedure, not the hook again.
  plat::DeliverToForeignWindow(ForeignWindowRole::Avrcp, plat::WM_USER + 7, 0, 0);
  EXPECT_TRUE(Received(ForeignWindowRole::Avrcp, plat::WM_USER + 7));
}

TEST_F(RemoteKeys, NoWindowToHookHooksNothing) {
  EXPECT_EQ(HookAvrcpWindow(u"MPPlugin_AVRCP_CW_ClassName", u"MPPlugin_AVRCP_CW_WindowName"), 0);
  EXPECT_EQ(HookHtcRemoteWindow(u"HTC WMP Control Plug-in", u""), 0);
  EXPECT_EQ(Logged("SC fail:"), std::vector<std::string>{"SC fail:1400"});
  EXPECT_EQ(Logged("SC HTC fail:"), std::vector<std::string>{"SC HTC fail:1400"});
}

TEST_F(RemoteKeys, HtcMessagesAroundTheCalibratedOffsetBecomeRemoteCommands) {
  Settings.HTCRemoteOffset = 0xC018;
  plat::OpenForeignWindow(ForeignWindowRole::Htc);
  ASSERT_EQ(HookHtcRemoteWindow(u"HTC WMP Control Plug-in", u""), 1);
  for (uint32_t m : {0xC016u, 0xC017u, 0xC018u, 0xC019u, 0xC01Au, 0xC01Bu, 0xC015u})
    plat::DeliverToForeignWindow(ForeignWindowRole::Htc, m, 0, 0);
  EXPECT_EQ(Commands(), Commands({400, 401, 402, 403, 404}));
  EXPECT_TRUE(Received(ForeignWindowRole::Htc, 0xC01B));
  EXPECT_TRUE(Received(ForeignWindowRole::Htc, 0xC015));
  EXPECT_FALSE(Received(ForeignWindowRole::Htc, 0xC018));
}

// An offset Remcal never writes is no calibration: with 2 the hook would
// take the messages 0 to 4, WM_CREATE and WM_DESTROY among them.
TEST_F(RemoteKeys, AnOffsetOutOfRangeLeavesTheHtcWindowUnhooked) {
  plat::OpenForeignWindow(ForeignWindowRole::Htc);
  for (int32_t offset : {2, 0, 0xC000, 0xC0FF, -1}) {
    Settings.HTCRemoteOffset = offset;
    EXPECT_EQ(HookHtcRemoteWindow(u"HTC WMP Control Plug-in", u""), 0) << offset;
  }
  Settings.HTCRemoteOffset = 2;
  plat::DeliverToForeignWindow(ForeignWindowRole::Htc, 3, 0, 0);
  EXPECT_TRUE(Received(ForeignWindowRole::Htc, 3));
  EXPECT_TRUE(Commands().empty());
  for (int32_t offset : {0xC001, 0xC0FE}) {
    Settings.HTCRemoteOffset = offset;
    EXPECT_EQ(HookHtcRemoteWindow(u"HTC WMP Control Plug-in", u""), 1) << offset;
  }
}

TEST_F(RemoteKeys, ARemoteKeySoonAfterTheDisplayCameOnSwitchesItOffAgain) {
  Play("A1");
  struct Case {
    uint32_t sinceOnMs;
    uint8_t off;
  };
  for (Case c : {Case{1000, 1}, Case{3000, 0}, Case{2499, 1}, Case{2500, 0}}) {
    SetLcdPower(0);
    ASSERT_EQ(LcdOff, 0);
    LcdOnTick = plat::GetTickCount() - c.sinceOnMs;
    plat::PostMessage(MainWindow, plat::WM_COMMAND, kCmdNext, 0);
    Pump();
    EXPECT_EQ(LcdOff, c.off) << c.sinceOnMs;
  }
  // Never switched on by the player: nothing to keep off.
  SetLcdPower(0);
  LcdOnTick = 0;
  KeepLcdOffAfterRemoteKey();
  EXPECT_EQ(LcdOff, 0);
}

TEST_F(RemoteKeys, ThePlatformPlayerIsMinimisedAfterARemoteKeyAndTheForegroundGivenBack) {
  Play("A1");
  plat::ShowForeignWindow(ForeignWindowRole::Wmp, true);
  const plat::Hwnd player = plat::ForeignWindow(ForeignWindowRole::Wmp);
  ASSERT_EQ(plat::GetForegroundWindow(), player);
  plat::PostMessage(MainWindow, plat::WM_COMMAND, kCmdPlayPause, 0);
  Wait(200);
  EXPECT_FALSE(plat::IsIconic(player));  // HideWmpTimer: 250 ms
  Wait(100);
  EXPECT_TRUE(plat::IsIconic(player));
  EXPECT_EQ(plat::GetForegroundWindow(), MainWindow);

  // With the sister program running, it is the one brought to the front.
  plat::OpenForeignWindow(ForeignWindowRole::Lumet);
  plat::ShowForeignWindow(ForeignWindowRole::Wmp, true);
  HideMediaPlayerWindow();
  EXPECT_TRUE(plat::IsIconic(player));
  EXPECT_EQ(plat::GetForegroundWindow(), plat::ForeignWindow(ForeignWindowRole::Lumet));
}

TEST_F(RemoteKeys, ThePlatformPlayerIsLeftAloneJustAfterThePlayerMinimisedItself) {
  plat::ShowForeignWindow(ForeignWindowRole::Wmp, true);
  const plat::Hwnd player = plat::ForeignWindow(ForeignWindowRole::Wmp);
  MinimizeTick = plat::GetTickCount();
  Wait(1000);
  HideMediaPlayerWindow();
  EXPECT_FALSE(plat::IsIconic(player));
  Wait(1000);
  HideMediaPlayerWindow();
  EXPECT_TRUE(plat::IsIconic(player));
  // Minimised by its own action, the player does not take the front.
  EXPECT_EQ(plat::GetForegroundWindow(), plat::Hwnd::None);
}

// The player's own Broadcom window is titled "Media Player" too; the
// platform player behind that title is the one minimised.
TEST_F(RemoteKeys, TheLookupByTitlePassesOverThePlayersOwnBroadcomWindow) {
  ASSERT_EQ(CreateBtPluginWindow(), 1);
  ASSERT_TRUE(plat::RegisterWindowClass(u"OtherPlayer", plat::DefWindowProc));
  const plat::Hwnd other = plat::CreateWindow(u"OtherPlayer", u"Media Player", 0, 0, 0, 0, 0, plat::Hwnd::None);
  plat::ShowWindow(other, plat::SW_SHOW);
  HideMediaPlayerWindow();
  EXPECT_TRUE(plat::IsIconic(other));
  EXPECT_FALSE(plat::IsIconic(plat::FindWindow(plat::U16View(u"BROADCOM_BT_WMP_PLUGIN"), std::nullopt)));
}

TEST_F(RemoteKeys, HookedPlatformPlayerDrawingIsSwallowedAndHiddenFromTheUiThread) {
  plat::OpenForeignWindow(ForeignWindowRole::Avrcp);
  plat::OpenForeignWindow(ForeignWindowRole::Htc);
  plat::ShowForeignWindow(ForeignWindowRole::Wmp, true);
  const plat::Hwnd player = plat::ForeignWindow(ForeignWindowRole::Wmp);
  HPconnectRunWMP = 1;
  HookPlayerWindows();
  EXPECT_TRUE(plat::IsIconic(player));
  EXPECT_EQ(AvrcpSubclass.window.load(), plat::ForeignWindow(ForeignWindowRole::Avrcp));
  EXPECT_EQ(HtcSubclass.window.load(), plat::ForeignWindow(ForeignWindowRole::Htc));
  EXPECT_EQ(Logged("SC "), (std::vector<std::string>{"SC OK", "SC WMP OK", "SC HTC OK"}));

  // Shown again, it draws: the hook keeps WM_ERASEBKGND from it, and the UI
  // thread minimises it.
  const long erased = Count(ForeignWindowRole::Wmp, plat::WM_ERASEBKGND);
  const long painted = Count(ForeignWindowRole::Wmp, plat::WM_PAINT);
  plat::ShowForeignWindow(ForeignWindowRole::Wmp, true);
  EXPECT_EQ(Count(ForeignWindowRole::Wmp, plat::WM_ERASEBKGND), erased);
  EXPECT_EQ(Count(ForeignWindowRole::Wmp, plat::WM_PAINT), painted + 1);
  EXPECT_FALSE(plat::IsIconic(player));
  Pump();
  EXPECT_TRUE(plat::IsIconic(player));

  // Shutdown gives every window its procedure back (whatever the device),
  // and names the platform player's window for its close request.
  EXPECT_EQ(UnhookPlayerWindows(), player);
  EXPECT_EQ(AvrcpSubclass.previous.load(), nullptr);
  plat::ShowForeignWindow(ForeignWindowRole::Wmp, true);
  EXPECT_EQ(Count(ForeignWindowRole::Wmp, plat::WM_ERASEBKGND), erased + 1);
  plat::DeliverToForeignWindow(ForeignWindowRole::Htc, 0xC018, 0, 0);
  EXPECT_TRUE(Received(ForeignWindowRole::Htc, 0xC018));
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(UnhookPlayerWindows(), plat::Hwnd::None);
}

TEST_F(RemoteKeys, BroadcomMessagesMapToTransportCommands) {
  ASSERT_EQ(CreateBtPluginWindow(), 1);
  const plat::Hwnd plugin = plat::FindWindow(plat::U16View(u"BROADCOM_BT_WMP_PLUGIN"), plat::U16View(u"Media Player"));
  ASSERT_NE(plugin, plat::Hwnd::None);
  EXPECT_FALSE(plat::IsWindowEnabled(plugin));
  for (plat::WParam w : {1, 2, 3, 6, 7, 0, 8}) plat::PostMessage(plugin, plat::kBroadcomPluginMessage, w, 0);
  EXPECT_EQ(Commands(), Commands({101, 101, 102, 103}));
  // Closing it ends the window only, not the player.
  plat::PostMessage(plugin, plat::WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(plat::IsWindow(plugin));
  EXPECT_TRUE(plat::IsWindow(MainWindow));
}

}  // namespace
