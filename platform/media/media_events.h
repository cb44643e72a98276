// What every engine shares: the advised sinks, and the play-state sequences
// of the device's OS version at the time of each event (see media_control.h), so both engines report
// the same steps for the same transport actions.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/media_control.h"

namespace plat {

class MediaEventHub {
 public:
  HResult Advise(EventInterface which, std::shared_ptr<MediaEventSink> sink, uint32_t* cookie);
  HResult Unadvise(uint32_t cookie);
  // Drops every sink; no event reaches one after this returns.
  void Clear();

  // The sequences. Each may be called from any thread.
  void UrlOpened();
  void PlayingStarted();
  void PausedNow();
  void StoppedNow();
  void SongEnded();
  void Error();
  // The last state reported, for GetPlayState.
  int32_t State() const;

  // One event as it stands.
  void Deliver(int32_t state);

 private:
  struct Advised {
    uint32_t cookie;
    EventInterface which;
    std::shared_ptr<MediaEventSink> sink;
  };
  mutable std::recursive_mutex mutex_;
  std::vector<Advised> sinks_;
  uint32_t nextCookie_ = 1;
  int32_t state_ = kPlayStateUndefined;
};

}  // namespace plat
