// Windows of another process: found by class and title, brought to the
// front, and posted to.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/run/config.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "platform/window/window_remote.h"
#include "support/temp_device.h"

using namespace plat;

namespace {

int g_pipe = -1;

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

// Forks a process that owns one window of the class and title, with its
// procedure reporting on the pipe; returns its pid and the pipe's read end
// once the window is published.
pid_t StartOwner(U16View className, U16View title, uint32_t style, WndProc proc, int* readEnd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    g_pipe = fds[1];
    ResetWindowSystem();
    RegisterWindowClass(className, proc);
    CreateWindow(className, title, style, 0, 0, 10, 10, Hwnd::None);
    char ready = 'R';
    if (write(g_pipe, &ready, 1) != 1) _exit(3);
    Msg msg;
    while (GetMessage(&msg)) DispatchMessage(msg);
    remote::Withdraw();
    _exit(0);
  }
  close(fds[1]);
  char got = 0;
  if (read(fds[0], &got, 1) != 1 || got != 'R') return -1;
  *readEnd = fds[0];
  return child;
}

}  // namespace

TEST(RemoteWindow, FoundBroughtToFrontAndPostedTo) {
  test::TempDevice device;
  int fds[2];
  pid_t child = StartOwner(u"Orvan", u"Orvan", WS_DISABLED, ChildProc, &fds[0]);
  ASSERT_GT(child, 0);
  char got = 0;

  Hwnd other = FindWindow(u"Orvan", u"Orvan");
  ASSERT_NE(other, Hwnd::None);
  EXPECT_EQ(FindWindow(u"Orvan", u"Nobody"), Hwnd::None);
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

namespace {

// The owner's side: every message its own procedure gets is reported as one
// byte (the message's low byte), WM_CLOSE ends it.
LResult OwnedProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  if (m >= WM_APP && m < WM_APP + 0x40) {
    char report = char('a' + (m - WM_APP));
    if (write(g_pipe, &report, 1) != 1) _exit(3);
    return LResult(m - WM_APP) * 10;
  }
  if (m == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

WndProc g_ownersProc = nullptr;
std::vector<uint32_t> g_hooked;

// The hooking side: takes WM_APP+1, passes everything else on.
LResult HookProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  g_hooked.push_back(m);
  if (m == WM_APP + 1) return 5;
  return CallWindowProc(g_ownersProc, h, m, w, l);
}

// Runs this process's loop until the reader has a byte or the limit passes.
char NextReport(int fd, int limitMs = 5000) {
  for (int waited = 0; waited < limitMs; waited += 5) {
    Msg msg;
    while (PeekMessage(&msg, true)) DispatchMessage(msg);
    char got = 0;
    if (read(fd, &got, 1) == 1) return got;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

}  // namespace

TEST(RemoteWindow, SubclassedAcrossProcessesShownAndMinimised) {
  test::TempDevice device;
  int fds[2];
  pid_t child = StartOwner(u"Owned", u"owned", 0, OwnedProc, &fds[0]);
  ASSERT_GT(child, 0);
  ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  ResetWindowSystem();
  RegisterWindowClass(u"Mine", DefWindowProc);
  CreateWindow(u"Mine", u"mine", 0, 0, 0, 10, 10, Hwnd::None);  // this process publishes too
  Hwnd owned = FindWindow(u"Owned", u"owned");
  ASSERT_NE(owned, Hwnd::None);

  // Shown, minimised and visible as its owner says.
  EXPECT_FALSE(IsWindowVisible(owned));
  ShowWindow(owned, SW_SHOW);
  for (int i = 0; i < 200 && !IsWindowVisible(owned); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(IsWindowVisible(owned));
  ShowWindow(owned, SW_MINIMIZE);
  for (int i = 0; i < 200 && !IsIconic(owned); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(IsIconic(owned));

  // Hooked: what the hook answers never reaches the owner; what it passes on does.
  g_ownersProc = SetWindowProc(owned, HookProc);
  ASSERT_NE(g_ownersProc, nullptr);
  PostMessage(owned, WM_APP + 1, 0, 0);
  PostMessage(owned, WM_APP + 2, 0, 0);
  EXPECT_EQ(NextReport(fds[0]), 'c');
  EXPECT_EQ(g_hooked, (std::vector<uint32_t>{WM_APP + 1, WM_APP + 2}));

  // Put back: the owner gets everything again.
  EXPECT_EQ(SetWindowProc(owned, g_ownersProc), HookProc);
  PostMessage(owned, WM_APP + 1, 0, 0);
  EXPECT_EQ(NextReport(fds[0]), 'b');

  // A hook that stays silent is dropped after its time: the message, and
  // the ones after it, reach the owner.
  g_hooked.clear();
  g_ownersProc = SetWindowProc(owned, HookProc);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the install arrives first
  PostMessage(owned, WM_APP + 1, 0, 0);
  PostMessage(owned, WM_APP + 3, 0, 0);
  auto start = std::chrono::steady_clock::now();
  char silent = 0;
  for (int i = 0; i < 400 && !silent; ++i) {
    if (read(fds[0], &silent, 1) != 1) silent = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(silent, 'b');
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(NextReport(fds[0]), 'd');

  ASSERT_TRUE(PostMessage(owned, WM_CLOSE, 0, 0));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(fds[0]);
  ResetWindowSystem();
}
