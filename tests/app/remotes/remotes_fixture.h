// The player's window (class and title "Orvan") on the virtual clock, with
// the stand-ins of other components' windows and plug-ins started afresh.
#pragma once

#include "app/phone/phone_fixture.h"
#include "orvan/core/remotes/remote_keys.h"
#include "orvan/core/startup_steps.h"
#include "platform/components/components.h"

namespace test {

class RemotesTest : public PhoneTest {
 protected:
  void SetUp() override {
    PhoneTest::SetUp();
    ASSERT_TRUE(plat::RegisterWindowClass(u"Orvan", WindowMessage));
    MainWindow = plat::CreateWindow(u"Orvan", u"Orvan", 0, 0, 0, 240, 320, plat::Hwnd::None);
    ASSERT_NE(MainWindow, plat::Hwnd::None);
    plat::SetForegroundWindow(MainWindow);
    HPconnectRunWMP = 0;
    MinimizeTick = 0;
    // A clock well past its start, so the quiet time after minimising is
    // measured from a real MinimizeTick.
    Wait(10000);
  }
  void TearDown() override {
    ReleaseWmpUiPlugins();
    UnhookPlayerWindows();
    plat::ResetComponents();
    HPconnectRunWMP = 0;
    MinimizeTick = 0;
    PhoneTest::TearDown();
  }
  // The transport and remote commands the window received so far (not the
  // control's play states).
  std::vector<std::string> Commands() {
    Pump();
    std::vector<std::string> kept;
    for (const std::string& line : Logged("WM_COMMAND ")) {
      const int id = std::stoi(line.substr(11));
      if ((id > 100 && id < 110) || (id >= 400 && id <= 404)) kept.push_back(line);
    }
    return kept;
  }
  std::vector<std::string> Commands(std::initializer_list<int> ids) {
    std::vector<std::string> texts;
    for (int id : ids) texts.push_back("WM_COMMAND " + std::to_string(id));
    return texts;
  }
};

}  // namespace test
