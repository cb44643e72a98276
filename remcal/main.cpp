// remcal: the calibration tool of the HTC wired remote.
#include <string>
#include <vector>

#include "platform/run/launcher.h"
#include "platform/run/script.h"
#include "remcal/dialog_box.h"
#include "remcal/remcal.h"

using namespace plat;

namespace {

constexpr uint32_t kVkControl = 0x11;

// The open dialog gets commands while it is up, else the main window.
Hwnd CommandTarget() {
  Hwnd dialog = ActiveDialog();
  return dialog != Hwnd::None ? dialog : MainWindow;
}

void RegisterRemcalScriptCommands() {
  RegisterScriptCommand("cmd", "cmd ID", [](const std::vector<std::string>& args) -> std::string {
    long long id;
    // Ids stop at 0xFFFF because the window and dialog procedures compare only the low 16 bits of
    // wParam.
    if (args.size() != 1 || !ParseScriptNumber(args[0], &id) || id < 0 || id > 0xFFFF) return "cmd needs an id";
    if (!PostMessage(CommandTarget(), WM_COMMAND, WParam(id), 0)) return "no window";
    return "";
  });
  RegisterScriptCommand("ctrl", "ctrl A|Q", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || (args[0] != "A" && args[0] != "Q")) return "ctrl needs A or Q";
    // For these two letters the key code equals the character code: A is 0x41, Q is 0x51.
    WParam key = WParam(args[0][0]);
    // The order matters: TranslateAccelerator acts on the letter only after it has seen Control go
    // down.
    PostInputMessage(MainWindow, WM_KEYDOWN, kVkControl, 1);
    PostInputMessage(MainWindow, WM_KEYDOWN, key, 1);
    // A key-up lParam: repeat count 1 in the low word, with bits 30 and 31 set for was-down and
    // released.
    PostInputMessage(MainWindow, WM_KEYUP, key, LParam(0xC0000001u));
    PostInputMessage(MainWindow, WM_KEYUP, kVkControl, LParam(0xC0000001u));
    return "";
  });
  RegisterScriptCommand("done", "done", [](const std::vector<std::string>&) -> std::string {
    Hwnd dialog = ActiveDialog();
    if (dialog == Hwnd::None) return "no dialog is open";
    // Posts what tapping Done or pressing Return posts, so the dialog ends by its usual path.
    PostMessage(dialog, WM_COMMAND, IDOK_COMMAND, 0);
    return "";
  });
}

}  // namespace

int main(int argc, char** argv) {
  RegisterRemcalScriptCommands();
  ProgramInfo info{"remcal", "0.58", "calibrates the HTC wired remote for Orvan"};
  return RunLauncher(argc, argv, info, [] { return WinMain(SW_SHOW); });
}
