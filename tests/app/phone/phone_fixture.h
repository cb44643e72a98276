// The main window on the virtual clock over a generated card, with the
// phone's stand-in services started afresh: what the phone parts need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/queue/queue_fixture.h"
#include "orvan/app/window_messages.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/core/state/debug_log.h"
#include "platform/display/display_setup.h"
#include "platform/phone/phone_setup.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace test {

class PhoneTest : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    plat::GetPhoneSetup() = plat::PhoneSetup{};
    plat::GetDisplaySetup() = plat::DisplaySetup{};
    plat::ResetDisplay();
    plat::ResetWindowSystem();
    plat::ResetPhoneServices();
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    ASSERT_TRUE(plat::RegisterWindowClass(u"OrvanPhoneTest", WindowMessage));
    MainWindow = plat::CreateWindow(u"OrvanPhoneTest", u"Orvan", 0, 0, 0, 240, 320, plat::Hwnd::None);
    ASSERT_NE(MainWindow, plat::Hwnd::None);
    plat::SetForegroundWindow(MainWindow);
    OsMinorVersion = 2;
    LcdOff = 0;
    LcdOffSupported = 1;
    SuspendTimeout = 59500;
    OpenDebugLog(&DebugLogFile, u"orvan.log");
    DebugOn = 1;
  }
  void TearDown() override {
    DebugOn = 0;
    CloseDebugLog();
    plat::ResetPhoneServices();
    plat::ResetWindowSystem();
    plat::UseVirtualClock(false);
    MainWindow = plat::Hwnd::None;
    QueueTest::TearDown();
  }

  // Runs the loop until nothing is ready now.
  void Pump() {
    plat::Msg msg;
    while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
  }
  // Moves the clock on by ms, running each timer as it falls due.
  void Wait(uint32_t ms) {
    const uint64_t end = plat::NowMs() + ms;
    for (uint64_t t = plat::NowMs(); t < end;) {
      t = std::min<uint64_t>(t + 10, end);
      plat::AdvanceClockTo(t);
      Pump();
    }
  }
  // The texts of the log's lines so far that start with prefix.
  std::vector<std::string> Logged(const std::string& prefix) {
    std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      char c = bytes[i + 1] ? '?' : bytes[i];
      if (c != '\n') {
        line += c;
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t tab = line.rfind(" \t");
      std::string text = tab == std::string::npos ? line : line.substr(tab + 2);
      if (text.starts_with(prefix)) lines.push_back(text);
      line.clear();
    }
    return lines;
  }
  int LoggedCount(const std::string& text) {
    int n = 0;
    for (const std::string& line : Logged(text)) n += line == text;
    return n;
  }
  bool Running(uint32_t timer) { return plat::TimerRunning(MainWindow, timer); }
  void Play(const std::string& song) {
    LayOut(song);
    SetPlayMusic(SongPath(song));
    ASSERT_EQ(Settings.Paused, 0);
  }
};

}  // namespace test
