// The host's power as the power manager reports it: power_supply folders
// of a desktop, a laptop on battery and on mains, peripherals' batteries,
// and the one message a change posts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/phone/phone_setup.h"
#include "platform/system/power.h"
#include "platform/system/power_host.h"
#include "platform/system/system.h"
#include "support/temp_device.h"

namespace {

// Entries as "NAME/FILE" -> the file's text.
using Supplies = std::map<std::string, std::string>;

// Lays out a power_supply folder under the device, one small file per entry, each ending in a
// newline. The folder is made even without entries, so "no supplies" means an empty folder and not
// a missing one.
std::string Folder(const test::TempDevice& device, const Supplies& supplies) {
  device.MakeFolder("power_supply");
  for (const auto& [file, text] : supplies) device.Write("power_supply/" + file, text + "\n");
  return device.root() + "/power_supply";
}

// A machine without a usable battery counts as on mains at 100 percent. Any online supply, mains
// or USB, puts it on the line; with no line supply listed, the battery's status decides. Two
// batteries at 40 and 61 average 50.5, which is reported as 51. Without a capacity file the level
// comes from the energy: 25000 of 50000 is 50.
TEST(HostPower, TheFolderGivesTheLineAndTheLevel) {
  const struct {
    const char* what;
    Supplies supplies;
    uint8_t line, percent;
  } kCases[] = {
      {"no supplies", {}, 1, 100},
      {"a desktop's mains", {{"AC/type", "Mains"}, {"AC/online", "1"}}, 1, 100},
      {"on battery", {{"AC/type", "Mains"}, {"AC/online", "0"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "40"}}, 0,
       40},
      {"charging",
       {{"AC/type", "Mains"}, {"AC/online", "1"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "99"}}, 1, 99},
      {"USB-C charger online",
       {{"AC/type", "Mains"}, {"AC/online", "0"}, {"ucsi/type", "USB"}, {"ucsi/online", "1"},
        {"BAT0/type", "Battery"}, {"BAT0/capacity", "70"}}, 1, 70},
      {"no line supply, discharging",
       {{"BAT0/type", "Battery"}, {"BAT0/capacity", "70"}, {"BAT0/status", "Discharging"}}, 0, 70},
      {"no line supply, full", {{"BAT0/type", "Battery"}, {"BAT0/capacity", "100"}, {"BAT0/status", "Full"}}, 1, 100},
      {"two batteries", {{"BAT0/type", "Battery"}, {"BAT0/capacity", "40"}, {"BAT0/status", "Discharging"},
                         {"BAT1/type", "Battery"}, {"BAT1/capacity", "61"}}, 0, 51},
      {"a mouse's battery is not the machine's",
       {{"AC/type", "Mains"}, {"AC/online", "1"}, {"hid-mouse/type", "Battery"}, {"hid-mouse/scope", "Device"},
        {"hid-mouse/capacity", "10"}}, 1, 100},
      {"energy instead of capacity",
       {{"AC/type", "Mains"}, {"AC/online", "0"}, {"BAT0/type", "Battery"}, {"BAT0/energy_now", "25000"},
        {"BAT0/energy_full", "50000"}}, 0, 50},
      {"an unreadable level counts no battery",
       {{"AC/type", "Mains"}, {"AC/online", "0"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "-3x"}}, 1, 100},
  };
  for (const auto& c : kCases) {
    // A new device for each case, so no supply of an earlier case is left in the folder.
    test::TempDevice device;
    const plat::PowerStatus status = plat::ReadHostPower(Folder(device, c.supplies));
    EXPECT_EQ(status.acLine, c.line) << c.what;
    EXPECT_EQ(status.batteryPercent, c.percent) << c.what;
  }
  // A folder that does not exist reads like an empty one.
  const plat::PowerStatus missing = plat::ReadHostPower("/nonexistent/power_supply");
  EXPECT_EQ(missing.acLine, 1);
  EXPECT_EQ(missing.batteryPercent, 100);
}

// Replaces a file whole, as the kernel's files change: a reader never sees
// half of it.
void Replace(const test::TempDevice& device, const std::string& relative, const std::string& text) {
  // The new text is written beside the target, in the same folder, so the rename swaps the whole
  // file in one step.
  device.Write(relative + ".new", text);
  std::filesystem::rename(device.root() + "/" + relative + ".new", device.root() + "/" + relative);
}

// Waits (at most two seconds) for the reader to have taken n messages.
bool Heard(const std::atomic<int>& messages, int n) {
  // 200 waits of 10 ms. The final comparison is for equality, so more messages than expected fail
  // as well.
  for (int i = 0; i < 200 && messages < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return messages == n;
}

TEST(HostPower, AChangePostsOneMessage) {
  test::TempDevice device;
  // Setup, services and status are shared by the whole process, so they are put into a known state
  // first. The starting level of 100 differs from the folder's 40, which makes the first poll a
  // change.
  plat::GetPhoneSetup() = plat::PhoneSetup{};
  plat::ResetPhoneServices();
  plat::SetPowerStatus({0, 100});
  plat::MsgQueue queue = plat::CreateMsgQueue({});
  ASSERT_NE(queue, nullptr);
  plat::PowerNotification notifications = plat::RequestPowerNotifications(queue, plat::PBT_POWERINFOCHANGE);
  ASSERT_NE(notifications, 0u);
  // A reader waiting on the queue, as the player's power thread does.
  std::atomic<bool> stop{false};
  // Written by the reader thread and read by the test, hence atomic.
  std::atomic<int> messages{0};
  std::atomic<int> lastLine{-1}, lastPercent{-1};
  std::thread reader([&] {
    while (!stop) {
      plat::PowerBroadcast message;
      uint32_t read = 0, flags = 0;
      // The 50 ms limit lets the loop look at the stop flag again when no message comes.
      if (!plat::ReadMsgQueue(queue, &message, sizeof(message), &read, 50, &flags)) continue;
      plat::PowerInfo info;
      // The message carries the power data as raw bytes, so it is copied into a proper object
      // before its fields are read.
      std::memcpy(&info, message.data, sizeof(info));
      lastLine = info.acLineStatus;
      lastPercent = info.batteryLifePercent;
      // Counted last: once the test sees the new count, the line and level of that message are
      // already stored.
      messages++;
    }
  });

  const std::string folder =
      Folder(device, {{"AC/type", "Mains"}, {"AC/online", "0"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "40"}});
  EXPECT_TRUE(plat::PollHostPower(folder));
  EXPECT_TRUE(Heard(messages, 1));
  EXPECT_EQ(lastLine, 0);
  EXPECT_EQ(lastPercent, 40);
  // A poll that finds the same status returns false and posts nothing.
  EXPECT_FALSE(plat::PollHostPower(folder));  // nothing changed
  EXPECT_EQ(messages, 1);
  Replace(device, "power_supply/AC/online", "1\n");
  EXPECT_TRUE(plat::PollHostPower(folder));
  EXPECT_TRUE(Heard(messages, 2));
  EXPECT_EQ(lastLine, 1);
  EXPECT_EQ(plat::GetPowerStatus().acLine, 1);
  EXPECT_EQ(plat::GetPowerStatus().batteryPercent, 40);

  // The poller takes the status at its start and follows the folder.
  Replace(device, "power_supply/BAT0/capacity", "39\n");
  // The level of 39 is in place when this returns, but no message is posted for it: the count is
  // still 2, and the third message below is the one for 38.
  plat::StartHostPower(folder, 10);
  EXPECT_EQ(plat::GetPowerStatus().batteryPercent, 39);
  Replace(device, "power_supply/BAT0/capacity", "38\n");
  EXPECT_TRUE(Heard(messages, 3));
  // Stopped before the last count, so the poller cannot add a message while it is checked.
  plat::StopHostPower();
  EXPECT_EQ(messages, 3);
  EXPECT_EQ(lastPercent, 38);

  // The reader has to end before the queue it reads from is closed.
  stop = true;
  reader.join();
  plat::StopPowerNotifications(notifications);
  plat::CloseMsgQueue(queue);
  plat::SetPowerStatus({});
}

}  // namespace
