// The display switched off after the idle time on the power the battery
// reports, back on with the power manager's state; the power thread's
// messages; the display switch's failures.
#include "orvan/core/phone/power_events.h"

#include <chrono>
#include <thread>

#include "orvan/core/startup_steps.h"
#include "orvan/core/state/display_timers.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/ui/bars/bar_records.h"
#include "phone_fixture.h"
#include "platform/display/display.h"
#include "platform/system/power.h"

namespace {

// Runs the real power thread beside the main window and checks that the display state, the frame
// timer and the panel's pixels agree. A broadcast reaches the thread, the thread posts to the
// window, and the test pumps the loop until the effect shows. Two clocks are in play: timers move
// only with the virtual clock, which Wait advances, while the thread works in real time, so
// waiting for it must not use Wait. The thread must be listening before a broadcast and must end
// before the fixture's services are reset.
class PowerEvents : public test::PhoneTest {
 protected:
  void SetUp() override {
    test::PhoneTest::SetUp();
    PowerQuitEvent = plat::CreateEvent(false, false);
    PowerThread = plat::StartThread(PowerNotifyThreadProc, plat::kThreadPriorityNormal);
  }
  // The thread goes first: the base class closes the log and clears MainWindow, both of which a
  // running thread could still need.
  void TearDown() override {
    StopPowerThread();
    test::PhoneTest::TearDown();
  }
  // The event is destroyed only after the join, because the thread may wait on it until then.
  // Clearing the handle makes a second call return at once, so a test may stop the thread itself
  // and still go through TearDown.
  void StopPowerThread() {
    if (!PowerQuitEvent) return;
    plat::SetEvent(PowerQuitEvent);
    plat::JoinThread(PowerThread);
    plat::DestroyEvent(PowerQuitEvent);
    PowerQuitEvent = nullptr;
    PowerThread = nullptr;
  }
  // The thread's posts arrive in real time.
  template <typename Done>
  bool PumpUntil(Done done) {
    // At least 1 ms of sleep in each of 2000 rounds gives the thread about two seconds or more,
    // without moving the virtual clock.
    for (int i = 0; i < 2000 && !done(); i++) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so that what the last round brought in still counts.
    return done();
  }
  void WaitForThreadListening() {
    ASSERT_TRUE(PumpUntil([] { return plat::PowerNotificationsHeld() == 1; }));
  }
  void Battery(uint8_t ac, uint8_t percent) {
    WaitForThreadListening();
    // No percentage can be 238, so the wait below ends on the new report and not on an equal level
    // left from before.
    BatteryLevel = 0xEE;
    plat::BroadcastPowerInfo(ac, percent);
    ASSERT_TRUE(PumpUntil([&] { return BatteryLevel == percent; }));
  }
  void Transition(uint32_t flags) {
    WaitForThreadListening();
    // Counted before the broadcast; taken afterwards, the count could already include the new line
    // and the wait would run out.
    const size_t before = Logged("Power State").size();
    plat::BroadcastPowerTransition(flags);
    ASSERT_TRUE(PumpUntil([&] { return Logged("Power State").size() > before; }));
  }
  // Paints the panel so a dark display shows as black.
  void PaintPanel() {
    // The strides are byte steps, so a pixel's address is built from both and does not assume
    // packed rows. Without the white fill, a panel that was black from the start would pass for
    // one switched off.
    plat::RawFrameBufferRecord raw;
    ASSERT_TRUE(plat::GetRawFrameBuffer(&raw));
    for (int32_t y = 0; y < raw.height; y++)
      for (int32_t x = 0; x < raw.width; x++)
        *reinterpret_cast<uint16_t*>(raw.frame + x * raw.strideX + y * raw.strideY) = 0xFFFF;
  }
  static bool Black() {
    for (uint16_t p : plat::ReadDisplayPicture().pixels)
      if (p != 0) return false;
    return true;
  }
};

struct OffCase {
  const char* name;
  uint8_t ac, percent, offLcd, acOffLcd;
  bool paused, background;
  uint32_t offAfterMs;  // 0: stays on for a minute
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const OffCase& c, std::ostream* out) { *out << c.name; }

// The two times are in seconds and differ within a row so that using the wrong one shows: on
// battery with 25 and 5, going off after 5 s fails the check made at 24980 ms.
const OffCase kOff[] = {
    {"OnBatteryAfterOffLcd", 0, 80, 25, 5, false, false, 25000},
    {"OnBatteryNeverWithOffLcdZero", 0, 80, 0, 5, false, false, 0},
    {"OnExternalPowerAfterAcOffLcd", 1, 99, 25, 10, false, false, 10000},
    {"OnExternalPowerWithAFullBatteryNever", 1, 100, 25, 10, false, false, 0},
    {"OnExternalPowerNeverWithAcOffLcdZero", 1, 50, 25, 0, false, false, 0},
    {"NotWhilePaused", 0, 80, 25, 0, true, false, 0},
    {"NotWithThePlayerBehind", 0, 80, 25, 0, false, true, 0},
};

class DisplayOffTable : public PowerEvents, public ::testing::WithParamInterface<OffCase> {};

TEST_P(DisplayOffTable, SwitchesOffAfterItsTime) {
  const OffCase& c = GetParam();
  Settings.OffLCD = c.offLcd;
  ACOffLCD = c.acOffLcd;
  Play("A1");
  if (c.paused) PauseMusic();
  if (c.background) {
    plat::RegisterWindowClass(u"OtherProgram", plat::DefWindowProc);
    plat::SetForegroundWindow(plat::CreateWindow(u"OtherProgram", u"", 0, 0, 0, 240, 320, plat::Hwnd::None));
  }
  Battery(c.ac, c.percent);
  // External power with a full battery is a status of its own: 1 and 100 give 2, while 1 and 99
  // stay 1.
  EXPECT_EQ(ACStatus, c.ac == 1 && c.percent == 100 ? 2 : c.ac);
  // Battery pumps without moving the virtual clock, so the times checked below count from here.
  SetAllTimer();
  PaintPanel();
  if (c.offAfterMs == 0) {
    Wait(60000);
    EXPECT_EQ(LcdOff, 0);
    EXPECT_FALSE(Black());
    return;
  }
  // The switch is caught between two checks 20 ms either side of its time: for 25000 that is
  // 24980, still on, and 25020, off.
  Wait(c.offAfterMs - 20);
  EXPECT_EQ(LcdOff, 0);
  EXPECT_TRUE(Running(kFrameTimer));
  Wait(40);
  EXPECT_EQ(LcdOff, 1);
  EXPECT_FALSE(Running(kFrameTimer));
  EXPECT_TRUE(Black());
  EXPECT_EQ(Logged("Off LCD"), (std::vector<std::string>{"Off LCD 4"}));

  // The user wakes the phone: the power manager's state brings it back.
  Transition(plat::POWER_STATE_PASSWORD | plat::POWER_STATE_BACKLIGHTON | plat::POWER_STATE_ON);
  EXPECT_EQ(LcdOff, 0);
  // Equal to the millisecond because Transition waits in real time only and the virtual clock
  // stands still.
  EXPECT_EQ(LcdOnTick, plat::GetTickCount());
  EXPECT_TRUE(Running(kFrameTimer));
  EXPECT_FALSE(Black());
  Wait(c.offAfterMs + 20);  // the display-off timers run again
  EXPECT_EQ(LcdOff, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayOffTable, ::testing::ValuesIn(kOff),
                         [](const ::testing::TestParamInfo<OffCase>& info) { return std::string(info.param.name); });

TEST_F(PowerEvents, TheSystemSwitchingTheDisplayOffStopsTheFrames) {
  Play("A1");
  SetAllTimer();
  // The counter may not start at zero, so the later checks are relative to this reading.
  const uint32_t resets = plat::SystemIdleTimerResets();
  Transition(plat::POWER_STATE_IDLE);
  EXPECT_EQ(LcdOff, 1);
  EXPECT_FALSE(Running(kFrameTimer));
  EXPECT_FALSE(plat::DisplayPoweredOn());

  Transition(plat::POWER_STATE_PASSWORD);
  EXPECT_EQ(LcdOff, 0);
  EXPECT_TRUE(Running(kFrameTimer));

  // Unattended: the device keeps running for the music, its idle reset
  // period starts again, and the display is off.
  Transition(plat::POWER_STATE_UNATTENDED);
  EXPECT_EQ(LcdOff, 1);
  EXPECT_EQ(plat::SystemIdleTimerResets(), resets + 1);
  EXPECT_TRUE(Running(kIdleResetTimer));
  Transition(0x00020000);  // any other state: nothing
  EXPECT_EQ(LcdOff, 1);

  // While playing, the idle reset keeps the device from suspending.
  Wait(uint32_t(SuspendTimeout) + 10);
  // Waiting 59510 ms against a period of 59500 lets the timer fall due once, hence one more reset;
  // the same wait while paused adds none.
  EXPECT_EQ(plat::SystemIdleTimerResets(), resets + 2);
  PauseMusic();
  Wait(uint32_t(SuspendTimeout) + 10);
  EXPECT_EQ(plat::SystemIdleTimerResets(), resets + 2);
}

TEST_F(PowerEvents, TheDisplayStateChangesOnlyWhenTheSwitchWorked) {
  Play("A1");
  SetAllTimer();
  plat::GetDisplaySetup().powerEscapeFails = true;
  SetLcdPower(1);
  EXPECT_EQ(LcdOff, 0);
  EXPECT_TRUE(Running(kFrameTimer));
  EXPECT_TRUE(plat::DisplayPoweredOn());

  plat::GetDisplaySetup().powerEscapeFails = false;
  LcdOffSupported = 0;
  SetLcdPower(1);
  EXPECT_EQ(LcdOff, 0);
  EXPECT_EQ(LoggedCount("h/w not support off LCD"), 1);

  LcdOffSupported = 1;
  SetLcdPower(1);
  EXPECT_EQ(LcdOff, 1);
  // Separates the two switches in time, so LcdOnTick can match only if it is taken when the
  // display comes on.
  Wait(100);
  SetLcdPower(0);
  EXPECT_EQ(LcdOff, 0);
  EXPECT_EQ(LcdOnTick, plat::GetTickCount());
  EXPECT_TRUE(Running(kFrameTimer));
  // The unsupported attempt logs its own message and leaves no line here, so three lines stand for
  // four calls.
  EXPECT_EQ(Logged("Off LCD"), (std::vector<std::string>{"Off LCD 4 failed", "Off LCD 4", "Off LCD 1"}));
}

TEST_F(PowerEvents, WithoutNotificationsThePowerThreadEndsAtOnce) {
  // SetUp has already started a thread with notifications available; it must be gone before the
  // setting changes and the globals are reused.
  StopPowerThread();
  plat::GetPhoneSetup().powerNotifications = false;
  PowerQuitEvent = plat::CreateEvent(false, false);
  PowerThread = plat::StartThread(PowerNotifyThreadProc, plat::kThreadPriorityNormal);
  // The quit event has not been set here, so the thread can only have ended by itself.
  EXPECT_TRUE(plat::WaitForThread(PowerThread, 5000));
  EXPECT_EQ(LoggedCount("Error: couldn't create MsgQueue or request PowerNotifications"), 1);
  StopPowerThread();
  EXPECT_EQ(plat::PowerNotificationsHeld(), 0);
}

}  // namespace
