// A shake: three hits of tilt changes between polls, confirmed by light,
// at most one every 1.5 s; the shake thread turning it into commands.
#include "orvan/core/phone/shake.h"

#include <chrono>
#include <thread>

#include "orvan/core/startup_steps.h"
#include "orvan/core/state/window_ids.h"
#include "phone_fixture.h"
#include "platform/phone/htc_sensors.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"

namespace {

class Shake : public test::PhoneTest {
 protected:
  void SetUp() override {
    test::PhoneTest::SetUp();
    plat::GetPhoneSetup().sensorLibrary = true;
    plat::ResetPhoneServices();
    ASSERT_EQ(LoadHtcSensorSdk(), 1);
    ShakePrevAngleX = ShakePrevAngleY = 0;
    ResetShakeState();
    Wait(2000);  // past the first 1.5 s of the clock
    Play("A1");
  }
  void TearDown() override {
    CloseHtcSensors();
    test::PhoneTest::TearDown();
  }
  // The polls of the readings, 100 ms apart: which of them reported a shake.
  std::string Polls(std::initializer_list<std::pair<uint32_t, uint32_t>> readings) {
    std::string shakes;
    for (auto [a, b] : readings) {
      plat::SetTilt(a, b);
      shakes += DetectShake() ? 'S' : '.';
      Wait(100);
    }
    return shakes;
  }
};

TEST_F(Shake, ThreeHitsMakeAShake) {
  // 60 and 60 against a threshold of 100: both above half of it.
  EXPECT_EQ(Polls({{60, 60}, {0, 0}, {60, 60}}), "..S");
  // 101 and 10: the second is not above 15.
  EXPECT_EQ(Polls({{101, 10}, {0, 0}, {101, 10}, {0, 0}}), "....");
  // A miss starts the count again.
  EXPECT_EQ(Polls({{0, 0}, {60, 60}, {0, 0}, {0, 0}, {60, 60}, {0, 0}}), "......");
  // Over the threshold on one axis with a little on the other, both ways.
  Settings.ShakeThreshold = 80;
  Wait(2000);
  EXPECT_EQ(Polls({{0, 0}, {81, 16}, {0, 0}, {41, 81}}), "...S");
}

TEST_F(Shake, BigSwingsCountTwice) {
  // 170 to 190 is -170: 340 degrees on both axes.
  ShakePrevAngleX = ShakePrevAngleY = 170;
  EXPECT_EQ(Polls({{190, 190}, {170, 170}}), ".S");
}

TEST_F(Shake, AnglesReadAtStartAreNormalisedToo) {
  // Read as 350 at start, the same 350 (-10) now is no move at all.
  ShakePrevAngleX = ShakePrevAngleY = 350;
  EXPECT_EQ(Polls({{350, 350}, {290, 290}, {350, 350}, {350, 350}}), "....");
}

TEST_F(Shake, AShakingPhoneReportsOneShakeInOneAndAHalfSeconds) {
  EXPECT_EQ(Polls({{60, 60}, {0, 0}, {60, 60}}), "..S");
  Wait(200);  // the confirming light readings took 400 ms more
  EXPECT_EQ(Polls({{0, 0}, {60, 60}, {0, 0}}), "...");
  EXPECT_EQ(Polls({{60, 60}, {0, 0}, {60, 60}}), "...");
  Wait(1300);  // 1.6 s after the last triple
  EXPECT_EQ(Polls({{0, 0}, {60, 60}, {0, 0}}), "..S");
}

TEST_F(Shake, NotInTheDarkNorWhilePausedNorWithTheDisplayOff) {
  plat::SetLuminance(1);  // five readings add up to 5
  EXPECT_EQ(Polls({{60, 60}, {0, 0}, {60, 60}}), "...");
  EXPECT_EQ(LoggedCount("Luminance = 5"), 1);
  plat::SetLuminance(2);
  Wait(2000);
  PauseMusic();
  EXPECT_EQ(Polls({{0, 0}, {60, 60}, {0, 0}, {60, 60}}), "....");
  PauseMusic();
  LcdOff = 1;
  EXPECT_EQ(Polls({{0, 0}, {60, 60}, {0, 0}, {60, 60}}), "....");
  LcdOff = 0;
}

TEST_F(Shake, AnIncompleteLibraryIsNoLibrary) {
  CloseHtcSensors();
  plat::GetPhoneSetup().sensorDataEntryMissing = true;
  EXPECT_EQ(LoadHtcSensorSdk(), 0);
  plat::GetPhoneSetup().sensorLibrary = false;
  EXPECT_EQ(LoadHtcSensorSdk(), 0);
}

// Action 3 from the shake thread: shuffle on and saved and the play
// history cleared on the UI thread before the next song is taken.
TEST_F(Shake, TheThreadSwitchesShuffleOnAndPlaysTheNext) {
  LayOut("A2 A3 A4");
  ShakeAction = 3;
  PlayShuffle = 0;
  ShakeStop = 0;
  ShakeQuitEvent = plat::CreateEvent(false, false);
  ShakeStartEvent = plat::CreateEvent(false, false);
  SignalShakeStart();  // before the thread waits: the signal is kept
  ShakeThread = plat::StartThread(GShakeThreadProc, plat::kThreadPriorityNormal);
  for (auto [a, b] : {std::pair{60u, 60u}, {0u, 0u}, {60u, 60u}}) plat::SetTilt(a, b);
  for (int i = 0; i < 3000 && Handed(1).empty(); i++) {
    Wait(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(Handed(1).empty());
  EXPECT_EQ(PlayShuffle, 1);
  EXPECT_EQ(plat::BeepsHeard(), 1);
  std::vector<std::string> order = Logged("");
  auto after = [&](size_t from, const std::string& text) {
    for (size_t i = from; i < order.size(); i++)
      if (order[i].starts_with(text)) return i;
    return order.size();
  };
  const size_t shaken = after(0, "Luminance = ");
  ASSERT_LT(shaken, order.size());
  EXPECT_LT(after(shaken, "ResetPlayIdentity"), after(shaken, "WM_COMMAND 102"));
  plat::RegKey key;
  ASSERT_EQ(plat::RegOpenKey(plat::HKCU, kPlayerKey, &key), plat::kRegOk);
  uint8_t stored = 0;
  uint32_t size = 1, type = 0;
  EXPECT_EQ(plat::RegQueryValue(key, u"PlayShuffle", &type, &stored, &size), plat::kRegOk);
  EXPECT_EQ(type, plat::REG_BINARY);
  EXPECT_EQ(stored, 1);
  plat::RegCloseKey(key);

  ShakeStop = 1;
  plat::SetEvent(ShakeQuitEvent);
  while (!plat::WaitForThread(ShakeThread, 1)) Wait(10);
  plat::JoinThread(ShakeThread);
  plat::DestroyEvent(ShakeQuitEvent);
  plat::DestroyEvent(ShakeStartEvent);
  ShakeThread = nullptr;
  ShakeQuitEvent = ShakeStartEvent = nullptr;
  ShakeAction = 0;
  EXPECT_EQ(LoggedCount("Start GShake Polling 3"), 1);
}

}  // namespace
