/*
 * Turns the steps of a song into the events its sinks expect. State changes go through Deliver,
 * which records the state and calls the sinks in the order they were advised; Error calls them
 * directly and leaves the state alone. The mutex is held during those calls, so removing a sink
 * waits for a delivery on another thread to finish.
 */
#include "platform/media/media_events.h"

namespace plat {

HResult MediaEventHub::Advise(EventInterface which, std::shared_ptr<MediaEventSink> sink, uint32_t* cookie) {
  if (!sink || !cookie) return E_POINTER;
  std::lock_guard lock(mutex_);
  *cookie = nextCookie_++;
  sinks_.push_back({*cookie, which, std::move(sink)});
  return S_OK;
}

HResult MediaEventHub::Unadvise(uint32_t cookie) {
  // Declared before the lock and so destroyed after it: a sink whose last reference this is goes
  // away once this lock is released.
  std::shared_ptr<MediaEventSink> dropped;
  std::lock_guard lock(mutex_);
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->cookie == cookie) {
      dropped = std::move(it->sink);
      sinks_.erase(it);
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

void MediaEventHub::Clear() {
  std::vector<Advised> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(sinks_);
}

void MediaEventHub::Deliver(int32_t state) {
  std::lock_guard lock(mutex_);
  state_ = state;
  for (const Advised& a : sinks_) {
    if (a.which == EventInterface::Direct) {
      a.sink->PlayStateChange(state);
    } else {
      DispParams params{{state}, 0};
      a.sink->Invoke(kDispIdPlayStateChange, &params);
    }
  }
}

void MediaEventHub::Error() {
  std::lock_guard lock(mutex_);
  for (const Advised& a : sinks_) {
    if (a.which == EventInterface::Direct) {
      a.sink->MediaError();
    } else {
      DispParams params{{0}, 0};
      a.sink->Invoke(kDispIdMediaError, &params);
    }
  }
}

void MediaEventHub::UrlOpened() { Deliver(NewerPlayStates() ? kPlayStateTransitioning : kPlayStateStopped); }

void MediaEventHub::PlayingStarted() {
  // Held across both calls so no other thread's event falls between them; Deliver locks the
  // recursive mutex again. On 5.2 sinks see 6, 3.
  std::lock_guard lock(mutex_);
  Deliver(NewerPlayStates() ? kPlayStateBuffering : kPlayStatePlaying);
  Deliver(kPlayStatePlaying);
}

void MediaEventHub::PausedNow() { Deliver(kPlayStatePaused); }

void MediaEventHub::StoppedNow() { Deliver(kPlayStateStopped); }

void MediaEventHub::SongEnded() {
  std::lock_guard lock(mutex_);
  if (NewerPlayStates()) Deliver(kPlayStateMediaEnded);
  Deliver(kPlayStateStopped);
}

int32_t MediaEventHub::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

}  // namespace plat
