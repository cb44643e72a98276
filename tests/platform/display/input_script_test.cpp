/*
 * Runs short input scripts against a real window procedure and checks which messages arrive, with
 * what parameters and when. RunScript sets up the clock, the display and the window, loads the
 * text and pumps messages until the window is closed; RecordProc meanwhile fills g_seen. The clock
 * is virtual, so waits and holds give exact times. The tests compare g_seen with a full list or,
 * for a bad line, check that it stayed empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display_setup.h"
#include "platform/display/display_shot.h"
#include "platform/display/display_window.h"
#include "platform/run/config.h"
#include "platform/run/script.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "support/temp_device.h"

using namespace plat;

namespace {

struct Seen {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  // Milliseconds on the virtual clock since RunScript started the script.
  uint64_t at;
  bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
uint64_t g_start = 0;

LResult RecordProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  // The quit message posted here ends the GetMessage loop in RunScript; without it the test would
  // never return.
  if (m == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  if (m == kMsgLButtonDown || m == kMsgMouseMove || m == kMsgLButtonUp || m == kMsgKeyDown || m == kMsgKeyUp)
    g_seen.push_back({m, uintptr_t(w), intptr_t(l), NowMs() - g_start});
  return m == WM_CREATE ? 0 : DefWindowProc(h, m, w, l);
}

// Packs a point as the messages carry it: At(10, 20) is 20 * 65536 + 10 = 1310730.
intptr_t At(int x, int y) { return intptr_t(y << 16 | x); }

// Runs a script against a window in front, on the virtual clock; returns
// the script's failure ("" when it ran through).
std::string RunScript(const test::TempDevice& device, const std::string& text) {
  ResetWindowSystem();
  // The virtual clock must be on before g_start is read, or the recorded times would mix two
  // clocks.
  UseVirtualClock(true);
  BindClockToThisThread();
  GetConfig().screenWidth = 240;
  GetConfig().screenHeight = 320;
  ResetDisplay();
  RegisterDisplayScriptCommands();
  ConnectDisplayToWindows();
  RegisterWindowClass(u"InputScript", RecordProc);
  Hwnd window = CreateWindow(u"InputScript", u"InputScript", 0, 0, 0, 10, 10, Hwnd::None);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetScriptWindow(window);
  device.Write("input.txt", text);
  // Loading succeeds even for the bad lines in the second test; those fail when they run and are
  // reported by ScriptFailure.
  EXPECT_EQ(LoadScript(device.root() + "/input.txt"), "");
  // Cleared after the window is shown and brought to the front, so only what the script causes is
  // recorded.
  g_seen.clear();
  g_start = NowMs();
  StartScript();
  Msg msg;
  while (GetMessage(&msg)) DispatchMessage(msg);
  SetScriptWindow(Hwnd::None);
  SetDisplayMessageSink(nullptr);
  ResetWindowSystem();
  UseVirtualClock(false);
  return ScriptFailure();
}

}  // namespace

TEST(InputScript, PenTapDragAndKeysReachTheWindowInFrontEachAtItsTime) {
  test::TempDevice device;
  const std::string failure = RunScript(device,
                                        "pen down 10 20\n"
                                        "wait 5\n"
                                        "pen move 12 22\n"
                                        "pen up 12 22\n"
                                        "tap 30 40\n"
                                        "tap 239 319 40\n"
                                        "drag 0 0 20 10 35\n"
                                        "key down 0x25\n"
                                        "key up 37\n"
                                        "quit\n");
  EXPECT_EQ(failure, "");
  // The drag of 35 ms makes 35 / 10 = 3 moves, each a third of the way and rounded down: (6, 3),
  // (13, 6), (20, 10). They come 10, 20 and 35 ms after the pen goes down, so the last one takes
  // up the spare 5 ms. Key codes may be hexadecimal or decimal, 0x25 being 37. The key-up lParam
  // has repeat count 1 and the top two bits set: the key was down and is being released.
  const std::vector<Seen> expected = {
      {kMsgLButtonDown, kMkLButton, At(10, 20), 0},
      {kMsgMouseMove, kMkLButton, At(12, 22), 5},
      {kMsgLButtonUp, 0, At(12, 22), 5},
      {kMsgLButtonDown, kMkLButton, At(30, 40), 5},
      {kMsgLButtonUp, 0, At(30, 40), 205},  // held 200 ms unless told
      {kMsgLButtonDown, kMkLButton, At(239, 319), 205},
      {kMsgLButtonUp, 0, At(239, 319), 245},
      {kMsgLButtonDown, kMkLButton, At(0, 0), 245},
      {kMsgMouseMove, kMkLButton, At(6, 3), 255},
      {kMsgMouseMove, kMkLButton, At(13, 6), 265},
      {kMsgMouseMove, kMkLButton, At(20, 10), 280},
      {kMsgLButtonUp, 0, At(20, 10), 280},
      {kMsgKeyDown, 0x25, 1, 280},
      {kMsgKeyUp, 37, intptr_t(0xC0000001u), 280},
  };
  ASSERT_EQ(g_seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(g_seen[i].message, expected[i].message) << i;
    EXPECT_EQ(g_seen[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(g_seen[i].lParam, expected[i].lParam) << i;
    EXPECT_EQ(g_seen[i].at, expected[i].at) << i;
  }
}

// The screen is 240 x 320, so x = 240 and y = 320 are the first values outside. Each bad line is
// followed by a good tap, which must not run.
TEST(InputScript, PointsOffTheScreenAndBadWordsStopTheScript) {
  test::TempDevice device;
  for (const char* line : {"pen down 240 0", "pen sideways 1 1", "tap -1 0", "tap 1 1 70000", "drag 0 0 0 320 10",
                           "key down 300", "key press 13", "pen up 1 x"}) {
    const std::string failure = RunScript(device, std::string(line) + "\ntap 5 5\n");
    EXPECT_NE(failure, "") << line;
    // Also shows that a line is checked before it acts: the drag with a bad end point does not
    // even put the pen down at its good start.
    EXPECT_TRUE(g_seen.empty()) << line;
  }
}
