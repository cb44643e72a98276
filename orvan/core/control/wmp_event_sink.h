// The control's event sink: play-state changes and media errors become
// WM_COMMAND messages posted to the window of class and title "Orvan"
// (looked up at each event). It may be called on any thread; it touches
// nothing of the player's but PlayingEventCountdown, and only posts.
//
// Posted commands: the play state n itself; after stopped (1) also 204;
// on every second playing (3) event also 201; a media error posts 8, the
// same as the end of a song.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/media/media_control.h"

inline constexpr uint32_t kStoppedCommand = 204;
inline constexpr uint32_t kSecondPlayingCommand = 201;

// Counts playing events for the every-second rule, across songs, for the
// whole run (initially 1).
extern std::atomic<uint8_t> PlayingEventCountdown;

class WMPEventSink : public plat::MediaEventSink {
 public:
  void PlayStateChange(int32_t newState) override;
  void MediaError() override;
  // 5101: PlayStateChange with the first argument; 5821: MediaError.
  // Answers DISP_E_MEMBERNOTFOUND for every call it does not refuse.
  plat::HResult Invoke(int32_t dispId, const plat::DispParams* params) override;
};

// S_OK with a new sink in *place; E_POINTER without a place; E_OUTOFMEMORY
// when none can be made.
plat::HResult CreateWMPEventSink(std::shared_ptr<plat::MediaEventSink>* place);
