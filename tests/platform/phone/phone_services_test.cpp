// The phone's stand-in services as a program sees them: named events,
// value notifications posted to a window, the power manager's queue, the
// display's power switch and telephony's callbacks through its window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/display/display.h"
#include "platform/display/display_setup.h"
#include "platform/phone/phone_setup.h"
#include "platform/phone/telephony.h"
#include "platform/registry/registry.h"
#include "platform/system/power.h"
#include "platform/system/system.h"
#include "platform/system/thread.h"
#include "platform/window/window.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

// The handles are counted: a and b make two, destroying a leaves one, c makes two again, and
// destroying b and c frees the name, so d is a new event. Each successful create therefore needs
// its own DestroyEvent, even when it returns an event that already existed.
TEST(NamedEvents, OneNameIsOneEventUntilItsLastHandle) {
  bool existed = true;
  plat::Event a = plat::CreateNamedEvent(u"Some Event", true, false, &existed);
  EXPECT_FALSE(existed);
  plat::Event b = plat::CreateNamedEvent(u"SOME EVENT", false, true, &existed);
  EXPECT_TRUE(existed);
  EXPECT_EQ(a, b);
  EXPECT_EQ(plat::WaitForEvent(b, 0), plat::kWaitTimeout);  // the first call's kind and state hold
  plat::SetEvent(a);
  EXPECT_EQ(plat::WaitForEvent(b, 0), 0);
  EXPECT_EQ(plat::WaitForEvent(b, 0), 0);  // manual reset
  plat::DestroyEvent(a);
  plat::Event c = plat::CreateNamedEvent(u"some event", false, false, &existed);
  EXPECT_TRUE(existed);
  plat::DestroyEvent(b);
  plat::DestroyEvent(c);
  plat::Event d = plat::CreateNamedEvent(u"some event", false, false, &existed);
  EXPECT_FALSE(existed);
  plat::DestroyEvent(d);
  EXPECT_EQ(plat::CreateNamedEvent(u"", false, false, &existed), nullptr);
}

// Gives each test a fresh window system, default setups and a Listener window whose procedure
// records what is posted to it. Posted messages reach heard only when Pump dispatches them, so a
// test chooses the moment they are counted.
class PhoneServices : public ::testing::Test {
 protected:
  test::TempDevice device;
  plat::Hwnd window = plat::Hwnd::None;
  void SetUp() override {
    plat::ResetWindowSystem();
    // Setups are shared by the whole process and some tests switch features off, so they return to
    // their defaults before the services are reset.
    plat::GetPhoneSetup() = plat::PhoneSetup{};
    plat::GetDisplaySetup() = plat::DisplaySetup{};
    plat::ResetDisplay();
    plat::ResetPhoneServices();
    ASSERT_TRUE(plat::RegisterWindowClass(u"Listener", Record));
    window = plat::CreateWindow(u"Listener", u"", 0, 0, 0, 10, 10, plat::Hwnd::None);
    heard.clear();
  }
  void TearDown() override {
    plat::ResetPhoneServices();
    plat::ResetWindowSystem();
  }
  // Static because a window procedure has no fixture pointer; SetUp has to empty it between tests.
  static inline std::vector<std::pair<uint32_t, uintptr_t>> heard;
  static plat::LResult Record(plat::Hwnd, uint32_t message, plat::WParam w, plat::LParam) {
    // Messages below WM_APP, such as those from creating the window, are left out.
    if (message >= plat::WM_APP) heard.push_back({message, w});
    return 0;
  }
  void Pump() {
    // PeekMessage returns at once when the queue is empty, so Pump does not block waiting for a
    // message.
    plat::Msg msg;
    while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
  }
  void Set(uint32_t value) {
    plat::RegKey key;
    ASSERT_EQ(plat::RegCreateKey(plat::HKLM, u"Software\\Test", &key), plat::kRegOk);
    plat::RegSetDword(key, u"Value", value);
    plat::RegCloseKey(key);
  }
};

TEST_F(PhoneServices, AWindowHearsEachNewValue) {
  plat::RegWindowNotify notify = 0;
  ASSERT_EQ(plat::RegistryNotifyWindow(plat::HKLM, u"Software\\Test", u"Value", window, plat::WM_APP + 60, 0,
                                       &notify),
            plat::kRegOk);  // the key does not exist yet
  Set(7);
  Set(7);  // the same value is no change
  Set(0x12);
  // The three writes are pumped together, and both changes have to arrive: each message carries
  // its own value in w, not whatever the registry holds at dispatch.
  Pump();
  using Heard = std::vector<std::pair<uint32_t, uintptr_t>>;
  EXPECT_EQ(heard, (Heard{{plat::WM_APP + 60, 7}, {plat::WM_APP + 60, 0x12}}));

  // Another process writes: heard within a tenth of a second or so.
  heard.clear();
  ASSERT_EQ(test::RunProgram(std::string(ORVAN_BINARY_DIR) + "/orvan-reg --device '" + device.deviceHost() +
                             "' set 'HKLM\\Software\\Test' Value dword:5")
                .code,
            0);
  // Polls for up to 300 x 10 ms = 3 s, leaving as soon as a message is recorded.
  for (int i = 0; i < 300 && heard.empty(); i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Pump();
  }
  EXPECT_EQ(heard, (Heard{{plat::WM_APP + 60, 5}}));
  EXPECT_EQ(plat::RegistryCloseNotification(notify), plat::kRegOk);
  heard.clear();
  Set(9);
  Pump();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(plat::RegistryCloseNotification(notify), plat::kRegInvalidHandle);
}

TEST_F(PhoneServices, PowerNotificationsReachTheQueuesThatAskForThem) {
  plat::MsgQueue queue = plat::CreateMsgQueue({});
  ASSERT_NE(queue, nullptr);
  // The mask picks what reaches the queue. The idle transition below is outside it, so the first
  // message read has to be the power info.
  plat::PowerNotification notifications = plat::RequestPowerNotifications(queue, plat::PBT_POWERINFOCHANGE);
  ASSERT_NE(notifications, 0u);
  plat::BroadcastPowerTransition(plat::POWER_STATE_IDLE);  // not asked for
  plat::BroadcastPowerInfo(1, 64);
  EXPECT_EQ(plat::WaitForEvent(plat::MsgQueueEvent(queue), 0), 0);
  plat::PowerBroadcast message;
  uint32_t read = 0, flags = 0;
  ASSERT_TRUE(plat::ReadMsgQueue(queue, &message, sizeof(message), &read, 0, &flags));
  EXPECT_EQ(message.message, plat::PBT_POWERINFOCHANGE);
  // Twelve bytes of header come before the PowerInfo in data.
  ASSERT_GE(read, 12 + sizeof(plat::PowerInfo));
  plat::PowerInfo info;
  // The payload is raw bytes, so it is copied out rather than cast.
  std::memcpy(&info, message.data, sizeof(info));
  EXPECT_EQ(info.acLineStatus, 1);
  EXPECT_EQ(info.batteryLifePercent, 64);
  EXPECT_EQ(plat::GetPowerStatus().acLine, 1);
  // One read empties the queue, which also has to clear its event.
  EXPECT_FALSE(plat::ReadMsgQueue(queue, &message, sizeof(message), &read, 0, &flags));
  EXPECT_NE(plat::WaitForEvent(plat::MsgQueueEvent(queue), 0), 0);
  // The system's idle state darkened the panel all the same.
  EXPECT_FALSE(plat::DisplayPoweredOn());
  plat::BroadcastPowerTransition(plat::POWER_STATE_ON);
  EXPECT_TRUE(plat::DisplayPoweredOn());
  EXPECT_TRUE(plat::StopPowerNotifications(notifications));
  plat::CloseMsgQueue(queue);

  // With the feature off, a request returns 0, the value that means no notification.
  plat::GetPhoneSetup().powerNotifications = false;
  queue = plat::CreateMsgQueue({});
  EXPECT_EQ(plat::RequestPowerNotifications(queue, 9), 0u);
  plat::CloseMsgQueue(queue);
  plat::MsgQueueOptions bad;
  bad.size = 12;
  EXPECT_EQ(plat::CreateMsgQueue(bad), nullptr);
}

TEST_F(PhoneServices, TheDisplaySwitchedOffShowsBlack) {
  plat::RawFrameBufferRecord raw;
  ASSERT_TRUE(plat::GetRawFrameBuffer(&raw));
  *reinterpret_cast<uint16_t*>(raw.frame) = 0xF800;
  plat::VideoPowerManagement record;
  record.powerState = plat::kVideoPowerOff;
  EXPECT_EQ(plat::ExtEscapeVideoPower(record), 1);
  // Black is only what is shown. The frame memory keeps its pixel, so 0xF800 returns at power on
  // with no redraw.
  EXPECT_EQ(plat::ReadDisplayPicture().pixels[0], 0);
  record.powerState = plat::kVideoPowerOn;
  EXPECT_EQ(plat::ExtEscapeVideoPower(record), 1);
  EXPECT_EQ(plat::ReadDisplayPicture().pixels[0], 0xF800);

  record.length = 8;
  EXPECT_LT(plat::ExtEscapeVideoPower(record), 0);
  // The escape has three outcomes here: 1 when done, negative for a record of the wrong length, 0
  // when the display does not offer it.
  plat::GetDisplaySetup().powerEscape = false;
  EXPECT_EQ(plat::ExtEscapeVideoPower({}), 0);
}

// Globals because the callback is a plain function. Its device argument carries the call handle
// for a call state message and p1 the new state.
uint32_t g_calls = 0, g_state = 0;
void Callback(uint32_t device, uint32_t message, uintptr_t, uintptr_t p1, uintptr_t, uintptr_t) {
  if (message == plat::kLineCallState) {
    g_calls = device;
    g_state = uint32_t(p1);
  }
}

TEST_F(PhoneServices, CallsReachTheCallbackFromTheMessageLoop) {
  plat::LineApp app = 0;
  uint32_t lines = 0, version = 0x20000;
  plat::LineInitializeExParams params;
  // With this option callbacks are delivered by dispatching messages, so the test has to Pump
  // before looking.
  params.options = plat::kLineInitUseHiddenWindow;
  ASSERT_EQ(plat::LineInitializeEx(&app, nullptr, Callback, u"Test", &lines, &version, &params), 0);
  EXPECT_EQ(lines, 2u);
  g_calls = g_state = 0;
  plat::ReportCallState(4, plat::kCallStateOffering, plat::kMediaModeInteractiveVoice);
  Pump();
  EXPECT_EQ(g_calls, 0u);  // no line open, nothing heard
  plat::LineHandle line = 0;
  // Opening one of the two lines is what lets the callback hear the same report.
  ASSERT_EQ(plat::LineOpen(app, 1, &line, version, 0, 0, 6, 4, nullptr), 0);
  plat::ReportCallState(4, plat::kCallStateOffering, plat::kMediaModeInteractiveVoice);
  EXPECT_EQ(g_calls, 0u);  // not inside the report
  Pump();
  EXPECT_EQ(g_calls, 4u);
  EXPECT_EQ(g_state, plat::kCallStateOffering);
  EXPECT_EQ(plat::LineClose(line), 0);
  EXPECT_EQ(plat::LineShutdown(app), 0);
  // The handle is dead after the first shutdown.
  EXPECT_EQ(plat::LineShutdown(app), plat::kLineErrInvalAppHandle);
  params.options = 2;
  EXPECT_EQ(plat::LineInitializeEx(&app, nullptr, Callback, u"Test", &lines, &version, &params),
            plat::kLineErrInvalParam);
}

}  // namespace
