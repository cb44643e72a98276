// Calls pause the music and resume it after the last voice call, on the
// virtual clock through telephony's hidden window; telephony's start with
// its retries and skipped lines.
#include "orvan/core/phone/phone_calls.h"

#include <sstream>

#include "orvan/core/startup_steps.h"
#include "orvan/core/state/window_ids.h"
#include "phone_fixture.h"
#include "platform/phone/telephony.h"

namespace {

class PhoneCalls : public test::PhoneTest {
 protected:
  void TearDown() override {
    ShutdownTapi();
    test::PhoneTest::TearDown();
  }
  void Report(plat::CallHandle call, uint32_t state, uint32_t mode = plat::kMediaModeInteractiveVoice) {
    plat::ReportCallState(call, state, mode);
    Pump();
  }
};

struct CallCase {
  const char* name;
  bool pausedFirst;
  uint8_t resumeAfterCall;
  // Steps: "offer N", "dial N", "dialdata N", "connect N", "end N",
  // "enddata N", "toggle" (the user's play/pause), "wait MS", and the checks
  // "paused", "playing".
  const char* steps;
};

void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

const CallCase kCalls[] = {
    {"MissedCallWhilePlayingResumesTwoAndAHalfSecondsAfter", false, 1,
     "offer 5 paused wait 4000 end 5 wait 2490 paused wait 20 playing"},
    {"AnsweredCallResumesAfterHangingUp", false, 1,
     "offer 5 connect 5 wait 60000 paused end 5 wait 2490 paused wait 20 playing"},
    {"CallWhilePausedResumesNothing", true, 1, "offer 5 connect 5 end 5 wait 5000 paused"},
    {"ResumeAfterCallOffKeepsThePause", false, 0, "offer 5 connect 5 end 5 wait 5000 paused"},
    {"WaitingSecondCallResumesOnlyAfterBoth", false, 1,
     "offer 5 connect 5 offer 6 connect 6 end 5 wait 5000 paused end 6 wait 2490 paused wait 20 playing"},
    {"OutgoingVoiceCallPausesAndResumes", false, 1, "dial 7 paused connect 7 end 7 wait 2510 playing"},
    {"OutgoingDataCallLeavesTheMusic", false, 1, "dialdata 8 playing enddata 8 wait 3000 playing"},
    {"CallDuringTheResumeWaitKeepsTheMusicPausedForIt", false, 1,
     "offer 5 end 5 wait 1000 offer 6 wait 3000 paused connect 6 end 6 wait 2490 paused wait 20 playing"},
    {"MusicTheUserRestartedIsNotPausedByTheResume", false, 1,
     "offer 5 end 5 wait 1000 toggle playing wait 3000 playing"},
};

class CallTable : public PhoneCalls, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTable, PausesAndResumesAsTheCallsGo) {
  const CallCase& c = GetParam();
  Settings.ResumeAfterCall = c.resumeAfterCall;
  ASSERT_EQ(InitTapi(u"Orvan"), 0);
  Play("A1");
  if (c.pausedFirst) PauseMusic();
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) {
    SCOPED_TRACE(step);
    uint32_t n = 0;
    if (step == "paused") EXPECT_EQ(Settings.Paused, 1);
    else if (step == "playing") EXPECT_EQ(Settings.Paused, 0);
    else if (step == "toggle") PauseMusic();
    else if (step == "wait" && steps >> n) Wait(n);
    else if (step == "offer" && steps >> n) Report(n, plat::kCallStateOffering);
    else if (step == "dial" && steps >> n) Report(n, plat::kCallStateDialing);
    else if (step == "dialdata" && steps >> n) Report(n, plat::kCallStateDialing, plat::kMediaModeDataModem);
    else if (step == "connect" && steps >> n) Report(n, plat::kCallStateConnected);
    else if (step == "end" && steps >> n) Report(n, plat::kCallStateDisconnected);
    else if (step == "enddata" && steps >> n) Report(n, plat::kCallStateDisconnected, plat::kMediaModeDataModem);
    else FAIL() << "unknown step";
  }
  // A call always minimises the player, whether it paused anything or not.
  if (std::string(c.steps).find("offer") != std::string::npos) EXPECT_TRUE(plat::IsIconic(MainWindow));
}

INSTANTIATE_TEST_SUITE_P(Table, CallTable, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST_F(PhoneCalls, AnEndedDataConnectionStartsTelephonyAfresh) {
  ASSERT_EQ(InitTapi(u"Orvan"), 0);
  Report(9, plat::kCallStateDisconnected, plat::kMediaModeDataModem);
  EXPECT_EQ(LoggedCount("TAPI: Initialized version 0x20000"), 2);
  EXPECT_FALSE(Running(kTapiRestartTimer));
  EXPECT_EQ(plat::TelephonyApps(), 1);
  EXPECT_EQ(plat::OpenLineCount(), 2);
}

TEST_F(PhoneCalls, LinesThatCannotBeNegotiatedOrOpenedAreSkipped) {
  plat::GetPhoneSetup().lines = 4;
  plat::GetPhoneSetup().unnegotiableLines = {1};
  plat::GetPhoneSetup().unopenableLines = {2};
  ASSERT_EQ(InitTapi(u"Orvan"), 0);
  ASSERT_EQ(LineHandles.size(), 4u);
  // Device 0 in entry 0; 1 takes none; 2 fails in entry 1; 3 in entry 2.
  EXPECT_NE(LineHandles[0], 0u);
  EXPECT_EQ(LineHandles[1], 0u);
  EXPECT_NE(LineHandles[2], 0u);
  EXPECT_EQ(LineHandles[3], 0u);
  EXPECT_EQ(plat::OpenLineCount(), 2);
  EXPECT_EQ(Logged("TAPI: Error"), (std::vector<std::string>{"TAPI: Error 0x80000048"}));
  ShutdownTapi();
  EXPECT_EQ(plat::OpenLineCount(), 0);
  EXPECT_EQ(plat::TelephonyApps(), 0);
  EXPECT_TRUE(LineHandles.empty());
  EXPECT_EQ(LineApp, 0u);
}

TEST_F(PhoneCalls, ReInitIsRetriedForFiveSecondsOfTheClock) {
  plat::GetPhoneSetup().reinitAnswers = 3;
  uint64_t start = plat::NowMs();
  EXPECT_EQ(InitTapi(u"Orvan"), 0);
  EXPECT_LT(plat::NowMs() - start, 1000u);
  ShutdownTapi();

  plat::GetPhoneSetup().reinitAnswers = -1;
  plat::ResetTelephony();
  start = plat::NowMs();
  EXPECT_EQ(InitTapi(u"Orvan"), plat::kLineErrReinit);
  EXPECT_GT(plat::NowMs() - start, 5000u);
  EXPECT_LT(plat::NowMs() - start, 5000u + 2 * kTapiReinitPauseMs);
  EXPECT_EQ(Logged("TAPI: Initialize Fails"), (std::vector<std::string>{"TAPI: Initialize Fails 0x80000052"}));
}

TEST_F(PhoneCalls, WithoutTelephonyTheMusicIgnoresCalls) {
  plat::GetPhoneSetup().telephony = false;
  EXPECT_EQ(InitTapi(u"Orvan"), plat::kLineErrNoDriver);
  Play("A1");
  Report(5, plat::kCallStateOffering);
  EXPECT_EQ(Settings.Paused, 0);
  EXPECT_FALSE(plat::IsIconic(MainWindow));

  plat::GetPhoneSetup().telephony = true;
  plat::GetPhoneSetup().lines = 0;
  EXPECT_EQ(InitTapi(u"Orvan"), plat::kLineErrNoDevice);
}

// A driver that keeps asking for a bigger buffer is given up on; a call
// it knows nothing of is not a voice call.
TEST_F(PhoneCalls, CallInformationGrowsABoundedNumberOfTimes) {
  ASSERT_EQ(InitTapi(u"Orvan"), 0);
  const struct {
    uint32_t bytes;
    uint8_t voice;
  } kSizes[] = {{1000, 1}, {1328, 1}, {5000, 1}, {kCallInfoMaxBytes + 4, 0}, {0, 0}};
  for (const auto& size : kSizes) {
    plat::GetPhoneSetup().callInfoBytes = size.bytes;
    plat::ReportCallState(5, plat::kCallStateIdle, plat::kMediaModeInteractiveVoice);
    EXPECT_EQ(IsVoiceCall(5), size.voice) << size.bytes;
  }
  EXPECT_EQ(IsVoiceCall(77), 0);
  plat::ReportCallState(6, plat::kCallStateIdle, plat::kMediaModeDataModem);
  plat::GetPhoneSetup().callInfoBytes = 1024;
  EXPECT_EQ(IsVoiceCall(6), 0);
  Pump();
}

}  // namespace
