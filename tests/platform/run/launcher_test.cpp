// The launcher's handling of Ctrl-C and SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/run/launcher.h"
#include "platform/run/script.h"
#include "platform/window/window.h"
#include "support/temp_device.h"

using namespace plat;

namespace {

int g_report = -1;

void Report(char what) {
  if (write(g_report, &what, 1) != 1) _exit(3);
}

LResult CloseQuits(Hwnd h, uint32_t m, WParam w, LParam l) {
  if (m == WM_CLOSE) {
    Report('C');
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

}  // namespace

TEST(Launcher, ASignalClosesTheWindowAndOnceTheLoopHasEndedEndsTheProcess) {
  test::TempDevice device;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    g_report = fds[1];
    std::string dir = device.deviceHost();
    char* argv[] = {const_cast<char*>("launched"), const_cast<char*>("--headless"), const_cast<char*>("--device"),
                    dir.data(), nullptr};
    RunLauncher(4, argv, {"launched", "1", "a test"}, [] {
      RegisterWindowClass(u"Launched", CloseQuits);
      Hwnd main = CreateWindow(u"Launched", u"Launched", 0, 0, 0, 10, 10, Hwnd::None);
      SetScriptWindow(main);
      Report('R');
      Msg msg;
      while (GetMessage(&msg)) DispatchMessage(msg);
      return 0;
    });
    // What comes after the loop never ends (as a thread that never lets go
    // would hold up the exit).
    Report('E');
    for (;;) pause();
  }
  close(fds[1]);
  auto next = [&] {
    char got = 0;
    return read(fds[0], &got, 1) == 1 ? got : '?';
  };
  ASSERT_EQ(next(), 'R');
  kill(child, SIGTERM);  // the window is closed in order
  EXPECT_EQ(next(), 'C');
  EXPECT_EQ(next(), 'E');
  kill(child, SIGTERM);  // nothing takes a close now: the process ends
  int status = 0, code = -1;
  for (int waited = 0; waited < 2000; waited += 5) {
    if (waitpid(child, &status, WNOHANG) == child) {
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (code == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  EXPECT_EQ(code, 128 + SIGTERM);
  close(fds[0]);
}
