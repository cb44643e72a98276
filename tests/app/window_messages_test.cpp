// The main window's commands, timers and status messages, driven through
// its message loop on the virtual clock.
#include "orvan/app/player_window.h"
#include "orvan/app/window_messages.h"

#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/state/window_ids.h"
#include "platform/registry/registry.h"
#include "platform/system/clock.h"

namespace {

// Each test drives the real handler, WindowMessage, through a window of its own: Post queues a
// message and runs the loop dry, and the test then reads globals, timers, the registry and what
// the scripted control was handed. The state is process-wide, so SetUp has to put back whatever an
// earlier test may have left.
class WindowMessages : public test::QueueTest {
 protected:
  void SetUp() override {
    test::QueueTest::SetUp();
    plat::ResetWindowSystem();
    // With the virtual clock bound to this thread, time moves where a test calls AdvanceClockTo,
    // so timer limits can be checked to the millisecond without sleeping.
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    ASSERT_TRUE(plat::RegisterWindowClass(u"OrvanTest", WindowMessage));
    MainWindow = plat::CreateWindow(u"OrvanTest", u"Orvan", 0, 0, 0, 240, 320, plat::Hwnd::None);
    ASSERT_NE(MainWindow, plat::Hwnd::None);
    // Tests run as 5.2 unless they set another minor version themselves, after SetUp.
    OsMinorVersion = 2;
    KeyBlock = 0;
    for (uint8_t& icon : StatusIcons) icon = 0;
  }
  void TearDown() override {
    plat::ResetWindowSystem();
    plat::UseVirtualClock(false);
    MainWindow = plat::Hwnd::None;
    OsMinorVersion = 0;
    test::QueueTest::TearDown();
  }

  // Posts a message and runs the loop until nothing is ready.
  void Post(uint32_t message, plat::WParam w, plat::LParam l = 0) {
    plat::PostMessage(MainWindow, message, w, l);
    plat::Msg msg;
    while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
  }
  void Command(plat::WParam id, plat::LParam l = 0) { Post(plat::WM_COMMAND, id, l); }
  void App(uint32_t n, plat::WParam w) { Post(plat::WM_APP + n, w); }
  bool Running(uint32_t timer) { return plat::TimerRunning(MainWindow, timer); }

  // Reads the registry rather than Settings, to tell a stored volume from one merely set. If the
  // key does not open the result is 0xFFFFFFFF, which no volume in 0..100 can equal.
  uint32_t StoredVolume() {
    plat::RegKey key;
    uint32_t value = 0xFFFFFFFF;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return value;
    plat::RegGetDword(key, u"MusicVolume", &value);
    plat::RegCloseKey(key);
    return value;
  }
};

struct EndOfSong {
  const char* name;
  int osMinor;
  bool paused;
  // Times all count from the first song's hand-over, not from the command before, so they must not
  // decrease within a row.
  std::vector<std::pair<uint32_t, plat::WParam>> commands;  // ms after the hand-over, command id
  const char* handed;                                       // songs handed over after the first
};

// gtest finds this by argument lookup and prints the row's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const EndOfSong& c, std::ostream* out) { *out << c.name; }

// The end of a song: state 8 on 5.2, a late enough stop (204) on 5.1, and
// neither on 5.0.
const EndOfSong kEndOfSong[] = {
    {"Os51StopsRightAfterTheHandOverAreIgnored", 1, false, {{0, 204}, {1000, 204}, {3000, 204}}, "A2"},
    {"Os51ALateStopWhilePausedIsIgnored", 1, true, {{0, 204}, {3000, 204}}, ""},
    {"Os51IgnoresMediaEnded", 1, false, {{3000, 8}}, ""},
    {"Os51AStopJustPastTheLimitMovesOn", 1, false, {{0, 204}, {1501, 204}}, "A2"},
    {"Os52MediaEndedMovesOn", 2, false, {{100, 8}, {5000, 8}}, "A2 B1"},
    {"Os52MediaEndedWhilePausedIsIgnored", 2, true, {{3000, 8}}, ""},
    {"Os52IgnoresStops", 2, false, {{3000, 204}}, ""},
    {"Os50NothingMovesOn", 0, false, {{0, 204}, {3000, 204}, {4000, 8}}, ""},
};

class EndOfSongTable : public WindowMessages, public ::testing::WithParamInterface<EndOfSong> {};

TEST_P(EndOfSongTable, MovesOnOnlyAtTheEndOfASong) {
  const EndOfSong& c = GetParam();
  OsMinorVersion = c.osMinor;
  LayOut("A1 A2 B1");
  SetPlayMusic(test::SongPath("A1"));
  if (c.paused) PauseMusic();
  // Taken after the song is handed over and perhaps paused; every time in the row is added to this
  // one value, even once a later song has been handed over.
  const uint64_t handedAt = plat::NowMs();
  for (const auto& [ms, id] : c.commands) {
    plat::AdvanceClockTo(handedAt + ms);
    Command(id);
  }
  // The argument skips A1, which the test handed over itself. In the row with 8 at 100 and 5000 ms
  // both commands move on, giving "A2 B1"; the 5.1 row with stops at 0, 1000 and 3000 ms allows a
  // single move, "A2".
  EXPECT_EQ(Handed(1), c.handed);
}

// The row's name becomes part of the test's name, so it must be unique and hold letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Table, EndOfSongTable, ::testing::ValuesIn(kEndOfSong),
                         [](const ::testing::TestParamInfo<EndOfSong>& info) { return std::string(info.param.name); });

TEST_F(WindowMessages, TransportCommandsMoveTheQueueAndHideThePlayer) {
  LayOut("A1 A2 B1");
  SetPlayMusic(test::SongPath("A1"));
  Command(kCmdNext);
  EXPECT_EQ(Handed(), "A1 A2");
  EXPECT_TRUE(Running(kHideWmpTimer));
  Command(kCmdPrevious);
  Command(kCmdRemoteNext);
  Command(kCmdNext2);
  EXPECT_EQ(Handed(), "A1 A2 A1 A2 B1");
  Command(kCmdPlayPause);
  EXPECT_EQ(Settings.Paused, 1);
  // Paused, this must not move the queue; nor may fast reverse or the unknown id 999, so the list
  // stays at five songs.
  Command(kCmdNextUnlessPaused);
  Command(kCmdFastReverse);
  Command(999);
  EXPECT_EQ(Handed(), "A1 A2 A1 A2 B1");
  Command(kCmdRemotePlay);
  EXPECT_EQ(Settings.Paused, 0);
  Command(kCmdNextUnlessPaused);  // past the last song: the full stop
  EXPECT_EQ(Handed(), "A1 A2 A1 A2 B1");
  EXPECT_EQ(NowPlayingAlpha, kNothingLoaded);
  // Advancing the clock dispatches nothing by itself; the empty message runs the loop, which
  // delivers the timer now due.
  plat::AdvanceClockTo(plat::NowMs() + 300);
  Post(plat::WM_NULL, 0);
  EXPECT_FALSE(Running(kHideWmpTimer));  // ran once and stopped
}

TEST_F(WindowMessages, TheRandomCommandClearsAPendingSeek) {
  LayOut("A1 A2 B1");
  SetPlayMusic(test::SongPath("A1"));
  SeekPending = 1;
  Command(kCmdRandom);
  EXPECT_EQ(SeekPending, 0);
  EXPECT_EQ(Handed(), "A1 A2");
}

TEST_F(WindowMessages, APausedStateOn51FinishesAPendingSeek) {
  OsMinorVersion = 1;
  LayOut("A1");
  SetPlayMusic(test::SongPath("A1"));
  // Starting the song may already have counted as a play, so the checks below compare with this
  // count and not with zero.
  int plays = control.Count("play");
  SeekPending = 1;
  Command(kCmdPaused);
  EXPECT_EQ(SeekPending, 0);
  EXPECT_EQ(control.Count("play"), plays + 1);
  // Paused by the user: the seek ends without playing.
  PauseMusic();
  SeekPending = 1;
  Command(kCmdPaused);
  EXPECT_EQ(SeekPending, 0);
  EXPECT_EQ(control.Count("play"), plays + 1);
  // The playing state starts the position timer unless paused.
  Command(kCmdPlaying);
  EXPECT_FALSE(Running(kPositionTimer));
  // PauseMusic is a toggle: this second call resumes the song.
  PauseMusic();
  Command(kCmdPlaying);
  EXPECT_TRUE(Running(kPositionTimer));
}

TEST_F(WindowMessages, VolumeCommandsStayInRange) {
  // Two short of the top, and 3 above the bottom further down: a full step would leave the range,
  // so both ends must clamp.
  Settings.MusicVolume = 98;
  Command(kCmdRemoteVolumeUp);
  EXPECT_EQ(Settings.MusicVolume, 100);
  EXPECT_EQ(control.Volume(), 100);
  EXPECT_EQ(StoredVolume(), 100u);
  EXPECT_TRUE(Running(kHideWmpTimer));
  Settings.MusicVolume = 3;
  Command(kCmdRemoteVolumeDown);
  EXPECT_EQ(Settings.MusicVolume, 0);
  EXPECT_EQ(StoredVolume(), 0u);

  // 304 sets the control's volume and stores it only on 305; any posted
  // number is held to 0..100.
  Command(kCmdSetVolume, 40);
  EXPECT_EQ(control.Volume(), 40);
  // Still the 0 that the volume-down command stored, which shows that setting 40 wrote nothing.
  EXPECT_EQ(StoredVolume(), 0u);
  Command(kCmdSaveVolume);
  EXPECT_EQ(StoredVolume(), 40u);
  for (auto [given, kept] : {std::pair{500, 100}, {-7, 0}, {0x1234, 100}}) {
    Command(kCmdSetVolume, given);
    EXPECT_EQ(Settings.MusicVolume, kept);
    EXPECT_EQ(control.Volume(), kept);
  }
}

TEST_F(WindowMessages, AGoneAudioDevicePausesThePlayingSong) {
  LayOut("A1 A2");
  SetPlayMusic(test::SongPath("A1"));
  struct Report {
    uint32_t n;
    plat::WParam on, off;
    uint8_t icon;
  };
  for (Report r : {Report{kAppAudioDevice, 1, 0, 8}, {kAppHeadset, 1, 0, 6}, {kAppBluetoothState, 0x10, 0, 8},
                   {kAppBluetoothState, 0x04, 0, 9}}) {
    // The report before left the song paused; toggling resumes it so that each report starts from
    // a playing song.
    if (Settings.Paused) PauseMusic();
    App(r.n, r.on);
    EXPECT_EQ(StatusIcons[3], r.icon) << r.n;
    EXPECT_EQ(Settings.Paused, 0);
    App(r.n, r.off);
    EXPECT_EQ(StatusIcons[3], 0) << r.n;
    EXPECT_EQ(Settings.Paused, 1) << r.n;
    // While paused only the icon goes.
    App(r.n, r.on);
    // A handler that toggled without looking at Paused would start the song again here.
    App(r.n, r.off);
    EXPECT_EQ(Settings.Paused, 1);
  }
  EXPECT_EQ(Handed(), "A1");

  App(kAppBluetoothState, 0x01);  // neither bit: nothing changes
  EXPECT_EQ(StatusIcons[3], 0);
  App(kAppBluetooth, 0xFFFFFFFE);
  App(kAppWifi, 2);
  App(kAppDataConnection, 5);
  EXPECT_EQ(StatusIcons[1], 0);
  EXPECT_EQ(StatusIcons[2], 5);
  EXPECT_EQ(StatusIcons[4], 7);
}

TEST_F(WindowMessages, TheFirstOrientationReportOnlyRecords) {
  plat::SetForegroundWindow(MainWindow);
  App(kAppGSensor, 0x12);
  // The report 0x12 is kept as 2, without its 0x10 bit; a report of 0 is kept as 0xFF.
  EXPECT_EQ(Settings.SensorOrientation, 2);
  EXPECT_FALSE(Running(kGSensorTimer));
  App(kAppGSensor, 0x14);
  EXPECT_TRUE(Running(kGSensorTimer));
  App(kAppGSensor, 0);
  EXPECT_EQ(Settings.SensorOrientation, 0xFF);
}

TEST_F(WindowMessages, OnlyAChangedDisplayOrientationCounts) {
  Settings.IgnoreScreenRotation = 0;
  HasGSensor = 0;
  SystemOrientation = 0;
  Post(plat::WM_SETTINGCHANGE, 0x1234);
  Post(plat::WM_SETTINGCHANGE, kDisplaySettingsChanged);  // the display still reports 0
  EXPECT_FALSE(Running(kRotationTimer));
  // The display goes on reporting 0; changing the remembered value instead makes the two differ.
  // The handler then takes over the 0 and starts the timer.
  SystemOrientation = 2;
  Post(plat::WM_SETTINGCHANGE, kDisplaySettingsChanged);
  EXPECT_EQ(SystemOrientation, 0);
  EXPECT_TRUE(Running(kRotationTimer));
}

TEST_F(WindowMessages, OneShotTimersStopThemselves) {
  const uint32_t oneShots[] = {kShowTimer,     kOffLcdTimer,   kACOffLcdTimer,   kTapiRestartTimer,
                               kResumeTimer,   kReloadTimer,   kKeyBlockTimer,   kGSensorTimer,
                               kHookWindowsTimer, kShakeStartTimer, kHideWmpTimer, kRestoreVolumeTimer,
                               kRotationTimer};
  for (uint32_t id : oneShots) {
    plat::SetTimer(MainWindow, id, 5000);
    // Called directly, with the clock standing still, so a timer that is gone was stopped by its
    // handler. A new one-shot timer belongs in the first list, a repeating one in the second.
    HandleTimer(id);
    EXPECT_FALSE(Running(id)) << id;
  }
  for (uint32_t id : {kFrameTimer, kClockTimer, kPositionTimer, kIdleResetTimer, kAlbumFlowEntryTimer}) {
    plat::SetTimer(MainWindow, id, 5000);
    HandleTimer(id);
    EXPECT_TRUE(Running(id)) << id;
  }
}

TEST_F(WindowMessages, FocusBackFromWindowOneBlocksKeysForASecond) {
  Settings.FirstShow = 1;
  Post(plat::WM_SETFOCUS, 1);
  EXPECT_EQ(KeyBlock, 0);  // not shown yet: nothing more
  EXPECT_FALSE(Running(kShowTimer));
  Settings.FirstShow = 0;
  Post(plat::WM_SETFOCUS, 1);
  EXPECT_EQ(KeyBlock, 1);
  EXPECT_TRUE(Running(kShowTimer));
  // Exactly 1000 ms is enough for the block to end.
  plat::AdvanceClockTo(plat::NowMs() + 1000);
  Post(plat::WM_NULL, 0);
  EXPECT_EQ(KeyBlock, 0);
  Post(plat::WM_KILLFOCUS, 0);
  EXPECT_EQ(plat::GetFullScreenState(MainWindow), plat::SHFS_SHOWTASKBAR | plat::SHFS_SHOWSTARTICON);
}

}  // namespace

namespace {

TEST_F(WindowMessages, NothingMovesAfterShutdown) {
  OsMinorVersion = 1;
  LayOut("A1 A2");
  SetPlayMusic(test::SongPath("A1"));
  // On 5.1, with no stop to skip and 5000 ms gone, a stop would count as the song's end. That
  // leaves PlayerShutDown as what holds the queue still.
  SkipNextStop = 0;
  plat::AdvanceClockTo(plat::NowMs() + 5000);
  PlayerShutDown = true;
  Command(kCmdAfterStopped);  // the stop of the control closing
  Command(kCmdNext);
  App(kAppAudioDevice, 0);
  // The flag is global and this fixture's SetUp does not clear it; left true, it would make later
  // tests in the process ignore their commands.
  PlayerShutDown = false;
  EXPECT_EQ(Handed(), "A1");
  EXPECT_EQ(Settings.Paused, 0);
}

}  // namespace
