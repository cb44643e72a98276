// Turning the phone: the G-sensor service's notifications confirmed after
// 500 ms, and the display rotation without it, into and out of the album
// flow on the virtual clock.
#include "orvan/app/phone/gsensor.h"

#include <sstream>

#include "app/phone/phone_fixture.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "platform/phone/gsensor_service.h"
#include "platform/system/thread.h"

namespace {

class GSensor : public test::PhoneTest {
 protected:
  void SetUp() override {
    test::PhoneTest::SetUp();
    plat::GetPhoneSetup().gsensorService = true;
    plat::ResetPhoneServices();
  }
  void TearDown() override {
    StopGSensorService();
    test::PhoneTest::TearDown();
  }
  void Publish(uint32_t value) {
    ASSERT_TRUE(plat::PublishGSensorValue(value));
    Pump();
  }
  int Entered() { return LoggedCount("EnterAlbumFlow"); }
  int Left() { return LoggedCount("LeaveAlbumFlow"); }
};

TEST_F(GSensor, TheServiceIsFoundStartedAndStopped) {
  EXPECT_EQ(HasGSensorEvent(), 1);
  Publish(0x13);
  uint8_t orientation = 0;
  EXPECT_EQ(StartGSensorService(MainWindow, &orientation), 1);
  EXPECT_EQ(orientation, 0x13);
  EXPECT_TRUE(plat::GSensorServiceStartRequested());
  EXPECT_EQ(StopGSensorService(), 1);
  EXPECT_TRUE(plat::GSensorServiceStopRequested());

  plat::GetPhoneSetup().gsensorService = false;
  plat::ResetPhoneServices();
  EXPECT_EQ(HasGSensorEvent(), 0);
  EXPECT_EQ(StartGSensorService(MainWindow, &orientation), 0);
  EXPECT_EQ(StopGSensorService(), 0);
  // Asking for the service's events did not leave them behind.
  bool existed = true;
  plat::Event start = plat::CreateNamedEvent(plat::kGSensorStartEvent, true, false, &existed);
  EXPECT_FALSE(existed);
  plat::DestroyEvent(start);
}

struct TurnCase {
  const char* name;
  uint8_t screen;
  // Steps: "gs N" (the service publishes N), "wait MS", "off"/"on" (the
  // display), "behind" (another program in front), and the checks
  // "entered N", "left N", "recorded N".
  const char* steps;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

const TurnCase kTurns[] = {
    {"PortraitToLandscapeOpensTheFlowAfterHalfASecond", kNowPlayingScreen,
     "gs 0x12 recorded 2 gs 0x10 wait 490 entered 0 wait 20 entered 1 recorded 0"},
    {"TheFirstReportOnlyRecords", kNowPlayingScreen, "gs 0x10 wait 1000 entered 0 recorded 0"},
    {"TurningOnPastLandscapeWithinHalfASecondDoesNothing", kNowPlayingScreen,
     "gs 0x12 gs 0x10 wait 300 gs 0x13 wait 1000 entered 0 recorded 3"},
    {"TheOtherLandscapeSideOpensItToo", kNowPlayingScreen, "gs 0x13 gs 0x11 wait 600 entered 1"},
    {"LandscapeToPortraitLeavesTheFlow", kAlbumFlowScreen, "gs 0x11 gs 0x12 wait 600 left 1 recorded 2"},
    {"IgnoredWithTheDisplayOff", kNowPlayingScreen, "gs 0x12 off gs 0x10 wait 1000 entered 0 recorded 2"},
    {"IgnoredWithThePlayerBehind", kNowPlayingScreen, "gs 0x12 behind gs 0x10 wait 1000 entered 0 recorded 2"},
    {"ValueZeroForgetsThePosition", kNowPlayingScreen, "gs 0x12 gs 0 recorded 255 gs 0x10 wait 1000 entered 0"},
    {"ListsOnlyRecord", kSongsScreen, "gs 0x12 gs 0x10 wait 600 entered 0 recorded 0"},
};

class TurnTable : public GSensor, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTable, FollowsTheSensor) {
  const TurnCase& c = GetParam();
  uint8_t orientation = 0;
  ASSERT_EQ(StartGSensorService(MainWindow, &orientation), 1);
  Settings.ScreenState = c.screen;
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) {
    SCOPED_TRACE(step);
    std::string arg;
    if (step == "off") {
      LcdOff = 1;
      continue;
    }
    if (step == "behind") {
      plat::RegisterWindowClass(u"OtherProgram", plat::DefWindowProc);
      plat::SetForegroundWindow(plat::CreateWindow(u"OtherProgram", u"", 0, 0, 0, 240, 320, plat::Hwnd::None));
      continue;
    }
    ASSERT_TRUE(steps >> arg);
    const uint32_t n = uint32_t(std::stoul(arg, nullptr, 0));
    if (step == "gs") Publish(n);
    else if (step == "wait") Wait(n);
    else if (step == "entered") EXPECT_EQ(Entered(), int(n));
    else if (step == "left") EXPECT_EQ(Left(), int(n));
    else if (step == "recorded") EXPECT_EQ(Settings.SensorOrientation, n);
    else FAIL() << "unknown step";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TurnTable, ::testing::ValuesIn(kTurns),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Without the service the system's display rotation moves between the two
// screens, or turns the view of the others.
TEST_F(GSensor, TheDisplayRotationEntersAndLeaves) {
  Settings.ScreenState = kNowPlayingScreen;
  Settings.NoAlbumFlow = 0;
  HandleOrientationChange(orvan::kRotation0, orvan::kRotation90);
  EXPECT_EQ(Entered(), 1);
  Settings.ScreenState = kAlbumFlowScreen;
  HandleOrientationChange(orvan::kRotation90, orvan::kRotation270);  // still landscape: it stays
  EXPECT_EQ(Left(), 0);
  HandleOrientationChange(orvan::kRotation90, orvan::kRotation0);
  EXPECT_EQ(Left(), 1);

  Settings.ScreenState = kSongsScreen;
  HandleOrientationChange(orvan::kRotation0, orvan::kRotation90);
  EXPECT_EQ(ViewRotation, orvan::kRotation90);
  EXPECT_EQ(orvan::MainScreen.Rotation, orvan::kRotation90);
  ViewRotation = 0;
}

// With the album flow off, Now Playing keeps the view it is laid out for.
TEST_F(GSensor, WithoutTheAlbumFlowNowPlayingStaysUpright) {
  Settings.ScreenState = kNowPlayingScreen;
  Settings.NoAlbumFlow = 1;
  ViewRotation = orvan::kRotation0;
  orvan::ScreenApplyRotation(orvan::MainScreen, orvan::kRotation90);  // the rotation timer turned it
  HandleOrientationChange(orvan::kRotation0, orvan::kRotation90);
  EXPECT_EQ(Entered(), 0);
  EXPECT_EQ(ViewRotation, orvan::kRotation0);
  EXPECT_EQ(orvan::MainScreen.Rotation, orvan::kRotation0);
}

}  // namespace
