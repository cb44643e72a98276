// The calibration's own rules: which remote messages are taken, what is
// written and in which order, and what closing the dialog puts back.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/window/window.h"
#include "remcal/remcal.h"
#include "support/temp_device.h"

using namespace plat;

namespace {

struct Seen {
  Hwnd hwnd;
  uint32_t message;
  WParam wParam;
  LParam lParam;
};
std::vector<Seen> g_previous;  // what reached the plug-in's own procedure

// The return value 77 marks a message that was passed on, since a message the hook takes returns
// 0.
LResult PlugInOwnProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  g_previous.push_back({h, m, w, l});
  return 77;
}

LResult QuietProc(Hwnd h, uint32_t m, WParam w, LParam l) { return DefWindowProc(h, m, w, l); }

// Sets remcal's global handles and PreviousProc by hand, so the hook procedure can be called
// directly without a window being hooked first. TearDown clears them again, or the next test would
// start with handles from a window system that has been reset.
class Calibration : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystem();
    RegisterWindowClass(u"Quiet", QuietProc);
    MainWindow = CreateWindow(u"Quiet", u"main", 0, 0, 0, 0, 0, Hwnd::None);
    CalibrateDialog = CreateWindow(u"Quiet", u"dialog", 0, 0, 0, 0, 0, Hwnd::None);
    plugIn_ = CreateWindow(u"Quiet", u"plug-in", 0, 0, 0, 0, 0, Hwnd::None);
    PreviousProc = PlugInOwnProc;
    g_previous.clear();
  }
  void TearDown() override {
    PreviousProc = nullptr;
    HookedWindow = CalibrateDialog = MainWindow = Hwnd::None;
    ResetWindowSystem();
  }

  // Posted messages waiting, as (window, message) pairs.
  std::vector<std::pair<Hwnd, uint32_t>> Posted() {
    // Takes the messages off the queue without dispatching them, so a posted WM_CLOSE is seen but
    // not acted on, and the next case starts with an empty queue.
    std::vector<std::pair<Hwnd, uint32_t>> out;
    Msg msg;
    while (PeekMessage(&msg, true)) out.push_back({msg.hwnd, msg.message});
    return out;
  }

  // Gives nullopt for a missing key as well as for a missing value, so a test can ask before
  // anything was written. The key is closed before the result is looked at, so both outcomes
  // release it.
  std::optional<uint32_t> Stored(U16View name) {
    RegKey key = 0;
    if (RegOpenKey(HKCU, kPlayerKey, &key) != kRegOk) return std::nullopt;
    uint32_t value = 0;
    int rc = RegGetDword(key, name, &value);
    RegCloseKey(key);
    return rc == kRegOk ? std::optional(value) : std::nullopt;
  }

  test::TempDevice device_;
  Hwnd plugIn_ = Hwnd::None;
};

TEST_F(Calibration, OnlyTheRangeInsideTheRegisteredMessagesIsTaken) {
  // Tests both edges from both sides: 0xC001 and 0xC0FE are the first and last taken, 0xC000 and
  // 0xC0FF just miss. The last case lies far below the range.
  const struct {
    uint32_t message;
    bool taken;
  } cases[] = {{0xC000, false}, {0xC001, true}, {0xC0FE, true}, {0xC0FF, false}, {0x0111, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this, the value stored for 0xC0FE would still be there when 0xC0FF is checked for
    // having stored nothing.
    RegDeleteKey(HKCU, kPlayerKey);
    g_previous.clear();
    LResult result = RemotePluginHookProc(plugIn_, c.message, 7, 9);
    auto posted = Posted();
    if (c.taken) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(g_previous.empty());
      EXPECT_EQ(Stored(u"HTCRemoteOffset"), c.message);
      EXPECT_EQ(Stored(u"HPconnectRunWMP"), 1u);
      // The dialog is asked to close and the main window to confirm; nothing
      // modal runs inside the plug-in's procedure.
      ASSERT_EQ(posted.size(), 2u);
      EXPECT_EQ(posted[0], std::pair(CalibrateDialog, WM_CLOSE));
      EXPECT_EQ(posted[1], std::pair(MainWindow, WM_CALIBRATION_SAVED));
    } else {
      EXPECT_EQ(result, 77);
      ASSERT_EQ(g_previous.size(), 1u);
      EXPECT_EQ(g_previous[0].message, c.message);
      EXPECT_EQ(g_previous[0].wParam, 7u);
      EXPECT_EQ(g_previous[0].lParam, 9);
      EXPECT_FALSE(Stored(u"HTCRemoteOffset"));
      EXPECT_TRUE(posted.empty());
    }
  }
}

TEST_F(Calibration, TwoMessagesBeforeTheDialogClosesLeaveTheSecond) {
  // The posted close is not dispatched between the calls, so the hook is still active for the
  // second message, and its 0xC020 replaces 0xC001.
  RemotePluginHookProc(plugIn_, 0xC001, 0, 0);
  RemotePluginHookProc(plugIn_, 0xC020, 0, 0);
  EXPECT_EQ(Stored(u"HTCRemoteOffset"), 0xC020u);
  EXPECT_EQ(Stored(u"HPconnectRunWMP"), 1u);
}

TEST_F(Calibration, ARefusedWriteConfirmsNothing) {
  // A lock file that cannot be opened stops every write of the store.
  std::string lock = device_.deviceHost() + "/Windows/registry.lock";
  std::filesystem::create_directories(device_.deviceHost() + "/Windows");
  std::filesystem::remove(lock);
  // A directory at the lock's path cannot be opened as a file. An existing lock file has to go
  // first, or the directory could not be created.
  std::filesystem::create_directory(lock);
  RemotePluginHookProc(plugIn_, 0xC020, 0, 0);
  auto posted = Posted();
  // Only the close request is posted; the main window gets no WM_CALIBRATION_SAVED for a write
  // that failed.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], std::pair(CalibrateDialog, WM_CLOSE));
  // Cleared before the lookups, so they read a store that is no longer obstructed.
  std::filesystem::remove(lock);
  EXPECT_FALSE(Stored(u"HTCRemoteOffset"));
  EXPECT_FALSE(Stored(u"HPconnectRunWMP"));
}

TEST_F(Calibration, ClosingTheDialogPutsTheProcedureBackAndForgetsIt) {
  for (uint32_t close : {WM_CLOSE, WM_COMMAND}) {
    SCOPED_TRACE(close);
    RegisterWindowClass(u"PlugIn", PlugInOwnProc);
    Hwnd window = CreateWindow(u"PlugIn", u"", 0, 0, 0, 0, 0, Hwnd::None);
    CalibrateDialog = CreateWindow(u"Quiet", u"dialog", 0, 0, 0, 0, 0, Hwnd::None);
    // Replaces the PreviousProc preset by SetUp with the procedure found on the window, and
    // records which window was hooked.
    ASSERT_TRUE(HookWindow(u"PlugIn", u""));
    EXPECT_EQ(HookedWindow, window);
    EXPECT_EQ(PreviousProc, PlugInOwnProc);
    CalibrateDlgProc(CalibrateDialog, close, close == WM_COMMAND ? 1 : 0, 0);
    EXPECT_EQ(PreviousProc, nullptr);
    EXPECT_EQ(HookedWindow, Hwnd::None);
    // The window has its own procedure again, and a second close puts back nothing.
    EXPECT_EQ(SetWindowProc(window, PlugInOwnProc), PlugInOwnProc);
    // PreviousProc is null by now. If this close put it back, the window would lose its procedure
    // and the check below would see it, because SetWindowProc returns the one it replaces.
    CalibrateDlgProc(CalibrateDialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(SetWindowProc(window, PlugInOwnProc), PlugInOwnProc);
    // The next round creates a window with the same class and title, and HookWindow must not find
    // this one instead.
    DestroyWindow(window);
  }
}

TEST_F(Calibration, NoPlugInWindowHooksNothing) {
  // SetUp has filled this in, so it is emptied first; the check below then shows that a failed
  // search leaves it alone.
  PreviousProc = nullptr;
  EXPECT_FALSE(HookWindow(u"HTC WMP Control Plug-in", u""));
  EXPECT_EQ(PreviousProc, nullptr);
  EXPECT_EQ(HookedWindow, Hwnd::None);
}

}  // namespace
