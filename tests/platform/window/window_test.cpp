/*
 * Pins down how the window layer orders, sends and drops messages by driving windows from the test
 * thread on a virtual clock. The recording window procedure logs what it handles in g_seen, while
 * Drain lists what the queue hands out, so a test can tell a message sent straight to the
 * procedure from one that was posted. The window system and the clock mode are shared state, so
 * the fixture resets the windows before and after each test and turns the real clock back on at
 * the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/window.h"

using namespace plat;

namespace {

std::vector<std::pair<uint32_t, WParam>> g_seen;

// SetUp clears the log before it creates the window, so creation is left out here; otherwise the
// checks for an empty or exact log would see an extra entry.
LResult RecordProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  if (m == WM_CREATE || m == WM_DESTROY) return 0;
  g_seen.push_back({m, w});
  // Ends the invalid state that makes WM_PAINT ready, so Drain meets one paint and can then run
  // dry.
  if (m == WM_PAINT) ValidateWindow(h);
  if (m == WM_TIMER && w == 7) KillTimer(h, 7);  // a one-shot timer stops itself
  return DefWindowProc(h, m, w, l);
}

LResult SubclassProc(Hwnd h, uint32_t m, WParam w, LParam l);
WndProc g_previous = nullptr;
LResult SubclassProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  // Answers without chaining, so this message never shows up in g_seen; the others go on to the
  // replaced procedure, which must be in g_previous by then.
  if (m == WM_APP + 1) return 77;
  return CallWindowProc(g_previous, h, m, w, l);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystem();
    UseVirtualClock(true);
    BindClockToThisThread();
    g_seen.clear();
    ASSERT_TRUE(RegisterWindowClass(u"Test", RecordProc));
    hwnd = CreateWindow(u"Test", u"Test window", 0, 0, 0, 10, 10, Hwnd::None);
    ASSERT_NE(hwnd, Hwnd::None);
  }
  void TearDown() override {
    ResetWindowSystem();
    UseVirtualClock(false);
  }
  // Takes messages until the queue has none ready at this moment.
  std::vector<uint32_t> Drain() {
    std::vector<uint32_t> order;
    Msg msg;
    while (PeekMessage(&msg, true)) {
      order.push_back(msg.message);
      // WM_QUIT belongs to the queue and not to a window, so it is listed but has no procedure to
      // go to.
      if (msg.message != WM_QUIT) DispatchMessage(msg);
    }
    return order;
  }
  Hwnd hwnd;
};

}  // namespace

TEST_F(WindowTest, OrderIsSentPostedQuitPaintTimers) {
  // The sources are set up nearly in reverse of the expected order, so the result shows priority
  // and not arrival. The posted and input messages keep their own order among themselves.
  SetTimer(hwnd, 7, 0);
  InvalidateWindow(hwnd);
  PostQuitMessage(3);
  PostMessage(hwnd, WM_APP + 2, 0, 0);
  PostInputMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
  PostMessage(hwnd, WM_COMMAND, 5, 0);
  std::atomic<bool> sending{false};
  // A send from another thread blocks until this thread handles it, so it needs its own thread,
  // and the join must wait until GetMessage has run it.
  std::thread sender([&] {
    sending = true;
    SendMessage(hwnd, WM_APP + 9, 0, 0);
  });
  while (!sending) std::this_thread::yield();
  // The flag is raised just before the send, so this real-time pause lets the message arrive
  // first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Msg msg;
  PeekMessage(&msg, false);  // peeking never runs a sent message
  EXPECT_TRUE(g_seen.empty());
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WM_APP + 2u);  // the sent one ran first, inside GetMessage
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].first, WM_APP + 9u);
  DispatchMessage(msg);
  sender.join();
  std::vector<uint32_t> rest = Drain();
  EXPECT_EQ(rest, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_COMMAND, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(WindowTest, TimerRestartMergeAndKill) {
  SetTimer(hwnd, 1, 100);
  AdvanceClockTo(NowMs() + 350);  // three periods pass: one tick, not three
  EXPECT_EQ(Drain(), std::vector<uint32_t>{WM_TIMER});
  // Setting it again restarts the period.
  AdvanceClockTo(NowMs() + 90);
  // Counted from the first SetTimer, this restart at 440 ms moves the next tick to 540. Nothing is
  // due at 530, and the last 10 ms brings it.
  SetTimer(hwnd, 1, 100);
  AdvanceClockTo(NowMs() + 90);
  EXPECT_TRUE(Drain().empty());
  AdvanceClockTo(NowMs() + 10);
  EXPECT_EQ(Drain(), std::vector<uint32_t>{WM_TIMER});
  // A tick already due is not delivered after KillTimer.
  AdvanceClockTo(NowMs() + 200);
  EXPECT_TRUE(KillTimer(hwnd, 1));
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(KillTimer(hwnd, 1));
}

TEST_F(WindowTest, GetMessageMovesTheVirtualClockToTheNextTimer) {
  uint64_t start = NowMs();
  SetTimer(hwnd, 4, 2500);
  Msg msg;
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_EQ(NowMs() - start, 2500u);
}

TEST_F(WindowTest, DisabledWindowDropsInputButNotPostedMessages) {
  EnableWindow(hwnd, false);
  // Input is refused at the post while the window is disabled, and the key queued below while it
  // was enabled is dropped as well. Only the posted WM_COMMAND survives.
  EXPECT_FALSE(PostInputMessage(hwnd, WM_LBUTTONDOWN, 0, 0));
  PostMessage(hwnd, WM_COMMAND, 1, 0);
  // Input queued before the window was disabled is dropped too.
  EnableWindow(hwnd, true);
  PostInputMessage(hwnd, WM_KEYDOWN, 0x26, 0);
  EnableWindow(hwnd, false);
  EXPECT_EQ(Drain(), std::vector<uint32_t>{WM_COMMAND});
}

TEST_F(WindowTest, FocusMessagesAreSentInsideShowAndSubclassingChains) {
  Hwnd second = CreateWindow(u"Test", u"Second", 0, 0, 0, 1, 1, Hwnd::None);
  ShowWindow(hwnd, SW_SHOW);
  using Seen = std::vector<std::pair<uint32_t, WParam>>;
  // No message loop has run, so these were sent from inside ShowWindow. The focus message carries
  // 0 because no window had the focus before.
  EXPECT_EQ(g_seen, (Seen{{WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}}));
  g_seen.clear();
  SetForegroundWindow(Hwnd(uintptr_t(second) | 1));  // the low bit is ignored
  // Both windows log to the same list without their handles, so the focus entries name the other
  // side: the loser gets the gaining window, the gainer the losing one.
  EXPECT_EQ(g_seen, (Seen{{WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATE, WA_ACTIVE}, {WM_KILLFOCUS, WParam(second)},
                          {WM_SETFOCUS, WParam(hwnd)}}));
  EXPECT_EQ(GetForegroundWindow(), second);

  // Minimised, the window lets go of the front; brought back, it is
  // restored and told so, and the hook hears both.
  static std::vector<std::pair<Hwnd, bool>> minimized;
  // The list is static so that the lambda can reach it without a capture, and it would keep its
  // entries if the test ran twice in one process.
  minimized.clear();
  SetMinimizeHook([](Hwnd h, bool on) { minimized.push_back({h, on}); });
  g_seen.clear();
  ShowWindow(second, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(second));
  EXPECT_EQ(GetForegroundWindow(), Hwnd::None);
  EXPECT_EQ(g_seen, (Seen{{WM_ACTIVATE, WA_INACTIVE | 0x10000}, {WM_KILLFOCUS, 0}}));
  g_seen.clear();
  SetForegroundWindow(Hwnd(uintptr_t(second) | 1));
  EXPECT_FALSE(IsIconic(second));
  EXPECT_EQ(g_seen, (Seen{{WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}}));
  EXPECT_EQ(minimized, (std::vector<std::pair<Hwnd, bool>>{{second, true}, {second, false}}));
  SetMinimizeHook(nullptr);

  g_previous = SetWindowProc(hwnd, SubclassProc);
  EXPECT_EQ(g_previous, &RecordProc);
  EXPECT_EQ(SendMessage(hwnd, WM_APP + 1, 0, 0), 77);
  g_seen.clear();
  SendMessage(hwnd, WM_APP + 3, 0, 0);
  EXPECT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(FindWindow(u"test", u"Second"), second);  // class without case, title exactly
  // With no class given only the title decides, and its lower-case s is enough to miss.
  EXPECT_EQ(FindWindow(std::nullopt, u"second"), Hwnd::None);
}

TEST_F(WindowTest, RegisteredMessagesAreStablePerName) {
  uint32_t a = RegisterWindowMessage(u"OrvanTestMessage");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(u"orvantestmessage"), a);
  EXPECT_NE(RegisterWindowMessage(u"OrvanOtherMessage"), a);
}
