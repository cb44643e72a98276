// Windows of another process: found by class and title, brought to the
// front, and posted to.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/config.h"
#include "platform/window.h"
#include "platform/window_remote.h"
#include "support/temp_device.h"

using namespace plat;

namespace {

// The pipe's write end, set only in the child.
int g_pipe = -1;

// Reports each expected message as one letter through the pipe. The posted message counts only
// with its parameter 42, so 'P' proves that the value crossed over too.
LResult ChildProc(Hwnd, uint32_t m, WParam w, LParam) {
  char report = 0;
  if (m == WM_SETFOCUS) report = 'F';
  if (m == WM_APP + 5 && w == 42) report = 'P';
  if (m == WM_CLOSE) {
    report = 'C';
    PostQuitMessage(0);
  }
  if (report && write(g_pipe, &report, 1) != 1) _exit(3);
  return 0;
}

}  // namespace

TEST(RemoteWindow, FoundBroughtToFrontAndPostedTo) {
  test::TempDevice device;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    g_pipe = fds[1];
    // The fork copied the parent's window state, so the child starts from a clean one.
    ResetWindowSystem();
    RegisterWindowClass(u"Orvan", ChildProc);
    CreateWindow(u"Orvan", u"Orvan", WS_DISABLED, 0, 0, 10, 10, Hwnd::None);
    // Sent after the window exists, so the parent cannot search too early.
    char ready = 'R';
    if (write(g_pipe, &ready, 1) != 1) _exit(3);
    Msg msg;
    while (GetMessage(&msg)) DispatchMessage(msg);
    // _exit runs no destructors or exit handlers, so the windows are withdrawn explicitly first.
    remote::Withdraw();
    _exit(0);
  }
  // With this end closed, a child that dies gives end of file instead of a read that waits
  // forever.
  close(fds[1]);
  char got = 0;
  ASSERT_EQ(read(fds[0], &got, 1), 1);
  ASSERT_EQ(got, 'R');

  Hwnd other = FindWindow(u"Orvan", u"Orvan");
  ASSERT_NE(other, Hwnd::None);
  EXPECT_EQ(FindWindow(u"Orvan", u"Nobody"), Hwnd::None);
  // A handle with its low bit set must still reach the same window.
  ASSERT_TRUE(SetForegroundWindow(Hwnd(uintptr_t(other) | 1)));
  ASSERT_EQ(read(fds[0], &got, 1), 1);
  EXPECT_EQ(got, 'F');
  ASSERT_TRUE(PostMessage(other, WM_APP + 5, 42, 0));
  ASSERT_EQ(read(fds[0], &got, 1), 1);
  EXPECT_EQ(got, 'P');
  ASSERT_TRUE(PostMessage(other, WM_CLOSE, 0, 0));
  ASSERT_EQ(read(fds[0], &got, 1), 1);
  EXPECT_EQ(got, 'C');
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(fds[0]);
  // Its windows are gone with it.
  EXPECT_EQ(FindWindow(u"Orvan", u"Orvan"), Hwnd::None);
}
