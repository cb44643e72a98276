// Remcal's program, main window and menu bar.
#include <cstdio>

#include "platform/run/script.h"
#include "platform/system/system.h"
#include "remcal/dialog_box.h"
#include "remcal/remcal.h"
#include "remcal/resources.h"
#include "remcal/screen.h"

using namespace plat;

Hwnd MainWindow = Hwnd::None;
Hwnd MenuBar = Hwnd::None;

namespace {

constexpr uint32_t kVkControl = 0x11;

// The shell's activation record: its size field, the rest unused here.
struct ActivationInfo {
  uint32_t size = 0;
  uint32_t rest[2] = {};
} g_activation;

// Carries the state of Control from one message to the next, since a key message names only its
// own key.
bool g_controlDown = false;

LResult MenuBarProc(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  return DefWindowProc(h, message, wParam, lParam);
}

// Control plus a key of the table gives its command, sent to the window.
bool TranslateAccelerator(Hwnd window, const std::vector<Accelerator>& table, const Msg& msg) {
  // Control itself is not consumed, so it still reaches the window after its state is noted.
  if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == kVkControl) {
    g_controlDown = msg.message == WM_KEYDOWN;
    return false;
  }
  if (msg.message != WM_KEYDOWN || !g_controlDown) return false;
  for (const auto& a : table) {
    if (a.key != msg.wParam) continue;
    // SendMessage runs the command before returning. The 1 in the high word marks an accelerator:
    // command 5 would arrive as 0x10005, and MainWndProc masks it back to 5.
    SendMessage(window, WM_COMMAND, (WParam(1) << 16) | a.command, 0);
    return true;
  }
  return false;
}

}  // namespace

int WinMain(int showCommand) {
  if (!InitInstance(showCommand)) return 0;
  const auto& accelerators = AcceleratorTable(IDC_ACCELERATORS);
  Msg msg;
  while (GetMessage(&msg)) {
    if (TranslateAccelerator(MainWindow, accelerators, msg)) continue;
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // GetMessage returns false on the quit message, whose wParam is the code given to
  // PostQuitMessage.
  return int(msg.wParam);
}

bool InitInstance(int showCommand) {
  U16 title = LoadResourceString(IDS_APP_TITLE, 100);
  U16 className = LoadResourceString(IDC_REMCAL, 100);
  Hwnd running = Hwnd::None;
  if (!TakeSingleInstance(className, title, &running)) {
    std::fprintf(stderr, "remcal: already running; asked to the front\n");
    if (running != Hwnd::None) SetForegroundWindow(Hwnd(uintptr_t(running) | 1));
    return false;
  }
  if (!RegisterMainClass(className)) return false;
  MainWindow = CreateWindow(className, title, WS_VISIBLE, 0, 0, 0, 0, Hwnd::None);
  if (MainWindow == Hwnd::None) return false;
  SetScriptWindow(MainWindow);
  // The window ends above the menu bar (only the drawing knows sizes here).
  Hwnd player = FindWindow(std::nullopt, u"Orvan");
  if (player != Hwnd::None) {
    std::fprintf(stderr, "remcal: closing the running player\n");
    PostMessage(player, WM_CLOSE, 0, 0);
  }
  PrintMainWindow();
  ShowWindow(MainWindow, showCommand);
  DrawScreen();
  return true;
}

bool RegisterMainClass(U16View className) { return RegisterWindowClass(className, MainWndProc); }

LResult MainWndProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_CREATE: {
      // The class is registered once per process; if that failed, MenuBar stays None and the
      // window works on without it.
      static bool registered = RegisterWindowClass(u"menu_worker", MenuBarProc);
      MenuBar = registered ? CreateWindow(u"menu_worker", u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd) : Hwnd::None;
      g_activation = {};
      // The record's own size: one 4-byte field plus two more make 12 bytes.
      g_activation.size = 12;
      return 0;
    }
    case WM_ACTIVATE:
    case WM_SETTINGCHANGE:
      return 0;  // the shell's handlers keep the input panel; there is none here
    case WM_PAINT:
      DrawScreen();
      ValidateWindow(hwnd);
      return 0;
    case WM_LBUTTONUP:
      // x is in the low 16 bits of lParam and y in the high 16, so 0x00320010 means x 16, y 50. A
      // result of 0 from MainWindowTap posts no command.
      if (uint32_t command = MainWindowTap(int(lParam & 0xFFFF), int((lParam >> 16) & 0xFFFF)))
        PostMessage(hwnd, WM_COMMAND, command, 0);
      DrawScreen();
      return 0;
    case WM_COMMAND:
      switch (wParam & 0xFFFF) {
        case IDM_CALIBRATE:
          // Blocks here until the dialog ends; DialogBox's inner loop keeps delivering this
          // window's messages meanwhile.
          DialogBox(IDD_CALIBRATE, hwnd, CalibrateDlgProc);
          return 0;
        case IDM_HELP_ABOUT:
          DialogBox(IDD_ABOUTBOX, hwnd, AboutDlgProc);
          return 0;
        case IDM_QUIT:
          SendMessage(hwnd, WM_CLOSE, 0, 0);
          return 0;
        default:
          return DefWindowProc(hwnd, message, wParam, lParam);
      }
    case WM_CALIBRATION_SAVED:
      MessageBox(Hwnd::None, u"Calibration done!", u"Remcal", MB_SETFOREGROUND | MB_TOPMOST);
      return 0;
    case WM_CLOSE:
    case WM_DESTROY:
      // Both messages come through here, so MenuBar is cleared to keep a second pass from
      // destroying it again.
      if (MenuBar != Hwnd::None) DestroyWindow(MenuBar);
      MenuBar = Hwnd::None;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Done gives 1 and a close gives 16; MainWndProc uses neither, though DialogBox logs the result.
intptr_t AboutDlgProc(Hwnd dialog, uint32_t message, WParam wParam, LParam) {
  switch (message) {
    case WM_INITDIALOG:
      SHInitDialog(dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_EMPTYMENU);
      return 1;
    case WM_COMMAND:
      if ((wParam & 0xFFFF) != IDOK_COMMAND) return 0;
      EndDialog(dialog, IDOK_COMMAND);
      return 1;
    case WM_CLOSE:
      EndDialog(dialog, 16);
      return 1;
    default:
      return 0;
  }
}
