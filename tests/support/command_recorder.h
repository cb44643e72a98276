// A stand-in "Orvan" main window that records the WM_COMMAND ids posted to
// it, with a pump that runs the thread's messages (and a virtual clock)
// until a condition holds or a time limit passes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace test {

struct PostedCommand {
  uint32_t id;
  uint64_t atMs;
};

inline std::vector<PostedCommand>& RecordedCommands() {
  static std::vector<PostedCommand> commands;
  return commands;
}

inline std::vector<uint32_t> RecordedIds() {
  std::vector<uint32_t> ids;
  for (const auto& c : RecordedCommands()) ids.push_back(c.id);
  return ids;
}

inline plat::LResult RecorderProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  if (message == plat::WM_COMMAND) {
    RecordedCommands().push_back({uint32_t(wParam), plat::NowMs()});
    return 0;
  }
  return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

// Registers the class and makes the window (class and title "Orvan").
inline plat::Hwnd MakeRecorderWindow() {
  RecordedCommands().clear();
  plat::RegisterWindowClass(u"Orvan", RecorderProc);
  return plat::CreateWindow(u"Orvan", u"Orvan", 0, 0, 0, 240, 320, plat::Hwnd::None);
}

// Runs messages until done() or limitMs of the clock passed; true when done.
// Messages already waiting always run first.
inline bool PumpUntil(plat::Hwnd window, const std::function<bool()>& done, uint64_t limitMs) {
  constexpr uintptr_t kTick = 0x7E57;
  uint64_t end = plat::NowMs() + limitMs;
  plat::SetTimer(window, kTick, 10);
  auto dispatch = [](const plat::Msg& msg) {
    if (!(msg.message == plat::WM_TIMER && msg.wParam == kTick)) plat::DispatchMessage(msg);
  };
  bool ok = false;
  for (;;) {
    plat::Msg msg;
    while (plat::PeekMessage(&msg, true) && msg.message != plat::WM_QUIT) dispatch(msg);
    ok = done();
    if (ok || plat::NowMs() >= end || !plat::GetMessage(&msg)) break;
    dispatch(msg);
  }
  plat::KillTimer(window, kTick);
  return ok;
}

// Runs every message due up to the clock's time plus ms.
inline void PumpFor(plat::Hwnd window, uint64_t ms) {
  PumpUntil(window, [] { return false; }, ms);
}

}  // namespace test
