/*
 * Runs modal dialogs, nested if need be, over a stack of open entries. DialogBox pushes an entry,
 * sends WM_INITDIALOG and pumps messages until the entry is marked ended. DialogWndProc handles
 * taps, Return and painting itself and offers other messages to the dialog's procedure, which
 * calls EndDialog to set the mark and the result. DialogBox then removes the entry, destroys the
 * window and returns the result.
 */
#include "remcal/dialog_box.h"

#include <cstdio>
#include <vector>

#include "remcal/screen.h"

using namespace plat;

namespace {

struct OpenDialog {
  Hwnd hwnd;
  const DialogTemplate* layout;
  DlgProc proc;
  bool ended = false;
  intptr_t result = 0;
  uint32_t shellFlags = 0;
};

// Opening a nested dialog can move the entries, so a pointer from FindOpen must not be kept across
// a call to a dialog procedure or a message dispatch.
std::vector<OpenDialog> g_open;  // innermost last

OpenDialog* FindOpen(Hwnd h) {
  for (auto& d : g_open)
    if (d.hwnd == h) return &d;
  return nullptr;
}

LResult DialogWndProc(Hwnd h, uint32_t message, WParam wParam, LParam lParam) {
  OpenDialog* d = FindOpen(h);
  if (!d) return DefWindowProc(h, message, wParam, lParam);
  if (message == WM_LBUTTONUP) {
    if (DialogDoneButtonAt(int(lParam & 0xFFFF), int((lParam >> 16) & 0xFFFF)))
      PostMessage(h, WM_COMMAND, IDOK_COMMAND, 0);
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == 0x0D) {  // Return presses Done
    PostMessage(h, WM_COMMAND, IDOK_COMMAND, 0);
    return 0;
  }
  if (message == WM_PAINT) {
    DrawScreen();
    ValidateWindow(h);
    return 0;
  }
  if (d->proc(h, message, wParam, lParam)) return 0;
  if (message == WM_CLOSE) return 0;  // a dialog ends only by EndDialog
  return DefWindowProc(h, message, wParam, lParam);
}

}  // namespace

intptr_t DialogBox(uint32_t templateId, Hwnd owner, DlgProc proc) {
  const DialogTemplate* layout = FindDialogTemplate(templateId);
  if (!layout || !proc) return -1;
  static bool registered = RegisterWindowClass(u"Dialog", DialogWndProc);
  (void)registered;
  Hwnd h = CreateWindow(u"Dialog", layout->caption, 0, 0, 0, layout->width, layout->height, Hwnd::None);
  if (h == Hwnd::None) return -1;
  // Must precede WM_INITDIALOG, whose handler may call SHInitDialog or EndDialog, both of which
  // look the entry up.
  g_open.push_back({h, layout, proc});
  PrintDialog(*layout);
  // An owner that was already disabled stays disabled afterwards.
  bool ownerWasEnabled = owner != Hwnd::None && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, false);
  proc(h, WM_INITDIALOG, 0, 0);
  ShowWindow(h, SW_SHOW);
  DrawScreen();
  Msg msg;
  bool quit = false;
  while (!FindOpen(h)->ended) {
    if (!GetMessage(&msg)) {
      quit = true;
      break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  intptr_t result = FindOpen(h)->result;
  std::erase_if(g_open, [&](const OpenDialog& d) { return d.hwnd == h; });
  DestroyWindow(h);
  if (ownerWasEnabled) EnableWindow(owner, true);
  if (owner != Hwnd::None) SetForegroundWindow(owner);
  std::fprintf(stderr, "remcal: dialog \"%s\" closed (%ld)\n", ToUtf8(layout->caption).c_str(), long(result));
  // This loop consumed the quit message, so it is posted again, with its exit code, for the loop
  // outside.
  if (quit) PostQuitMessage(int(msg.wParam));
  DrawScreen();
  return result;
}

// The first result stands: a second call for the same dialog returns false.
bool EndDialog(Hwnd dialog, intptr_t result) {
  OpenDialog* d = FindOpen(dialog);
  if (!d || d->ended) return false;
  d->ended = true;
  d->result = result;
  PostMessage(dialog, WM_NULL, 0, 0);  // wakes the dialog's loop
  return true;
}

bool SHInitDialog(Hwnd dialog, uint32_t flags) {
  OpenDialog* d = FindOpen(dialog);
  if (!d) return false;
  d->shellFlags = flags;
  return true;
}

Hwnd ActiveDialog() { return g_open.empty() ? Hwnd::None : g_open.back().hwnd; }
const DialogTemplate* ActiveDialogTemplate() { return g_open.empty() ? nullptr : g_open.back().layout; }
