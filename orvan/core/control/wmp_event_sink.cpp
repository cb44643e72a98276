/*
 * Turns the control's callbacks into posted commands, so the calling thread does not wait for the
 * window to handle them. The direct methods and Invoke both end in PostCommand, which drops the
 * command when no window is found. The state kept between calls is one atomic countdown.
 */
#include "orvan/core/control/wmp_event_sink.h"

#include <new>

#include "orvan/core/control/player_module.h"
#include "platform/window/window.h"

std::atomic<uint8_t> PlayingEventCountdown{1};

namespace {

void PostCommand(uint32_t command) {
  plat::Hwnd window = plat::FindWindow(kPlayerClass, kPlayerClass);
  if (window != plat::Hwnd::None) plat::PostMessage(window, plat::WM_COMMAND, command, 0);
}

// True on every second call: the countdown goes 1, 0, (201) 1, 0, ...
bool CountPlayingEvent() {
  uint8_t count = PlayingEventCountdown.load(std::memory_order_relaxed);
  for (;;) {
    uint8_t next = count == 0 ? 1 : uint8_t(count - 1);
    // A failed exchange reloads count, so next is worked out again and two threads cannot take the
    // same step. On success count is still the old value: starting from 1, the first call returns
    // false and the second true.
    if (PlayingEventCountdown.compare_exchange_weak(count, next, std::memory_order_relaxed)) return count == 0;
  }
}

}  // namespace

void WMPEventSink::PlayStateChange(int32_t newState) {
  PostCommand(uint32_t(newState));
  if (newState == plat::kPlayStateStopped) PostCommand(kStoppedCommand);
  if (newState == plat::kPlayStatePlaying && CountPlayingEvent()) PostCommand(kSecondPlayingCommand);
}

void WMPEventSink::MediaError() { PostCommand(plat::kPlayStateMediaEnded); }

plat::HResult WMPEventSink::Invoke(int32_t dispId, const plat::DispParams* params) {
  if (!params) return plat::E_POINTER;
  if (params->namedArgs != 0) return plat::DISP_E_NONAMEDARGS;
  // A call without its argument carries no state to act on.
  if (dispId == plat::kDispIdPlayStateChange && !params->args.empty()) PlayStateChange(params->args[0]);
  else if (dispId == plat::kDispIdMediaError) MediaError();
  return plat::DISP_E_MEMBERNOTFOUND;
}

plat::HResult CreateWMPEventSink(std::shared_ptr<plat::MediaEventSink>* place) {
  if (!place) return plat::E_POINTER;
  WMPEventSink* sink = new (std::nothrow) WMPEventSink;
  if (!sink) return plat::E_OUTOFMEMORY;
  *place = std::shared_ptr<plat::MediaEventSink>(sink);
  return plat::S_OK;
}
