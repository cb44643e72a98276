// The hosted media-player control: every call the player makes and the two
// events it follows. Engines (a real one and a scripted one for tests)
// stand behind this one interface; the player never knows which it drives.
//
// Results are HRESULT-like: 0 success, negative failure. Events may arrive
// on any thread; a sink only posts them on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/text/ustring.h"

namespace plat {

using HResult = int32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_FAIL = int32_t(0x80004005u);
inline constexpr HResult E_NOINTERFACE = int32_t(0x80004002u);
inline constexpr HResult E_INVALIDARG = int32_t(0x80070057u);
inline constexpr bool Failed(HResult hr) { return hr < 0; }

// Play states as the control reports them.
enum PlayState : int32_t {
  kPlayStateStopped = 1,
  kPlayStatePaused = 2,
  kPlayStatePlaying = 3,
  kPlayStateBuffering = 6,
  kPlayStateMediaEnded = 8,
  kPlayStateTransitioning = 9,
};

class MediaEventSink {
 public:
  virtual ~MediaEventSink() = default;
  virtual void PlayStateChange(int32_t newState) = 0;
  virtual void MediaError() = 0;
};

class MediaControl {
 public:
  virtual ~MediaControl() = default;
  // Core.
  virtual HResult GetVersionInfo(U16* version) = 0;
  virtual HResult Advise(MediaEventSink* sink, uint32_t* cookie) = 0;
  virtual HResult Unadvise(uint32_t cookie) = 0;
  virtual HResult PutUrl(U16View url) = 0;
  virtual HResult GetPlayState(int32_t* state) = 0;
  virtual HResult Close() = 0;
  // Transport (the controls interface).
  virtual HResult Play() = 0;
  virtual HResult Pause() = 0;
  virtual HResult Stop() = 0;
  virtual HResult GetCurrentPosition(double* seconds) = 0;
  virtual HResult PutCurrentPosition(double seconds) = 0;
  // Settings.
  virtual HResult PutVolume(int32_t volume) = 0;
  virtual HResult GetVolume(int32_t* volume) = 0;
  virtual HResult PutAutoStart(bool autoStart) = 0;
  virtual HResult PutEnableErrorDialogs(bool enable) = 0;
  // The current playlist's items: the one being played is item 0.
  virtual HResult GetPlaylistCount(int32_t* count) = 0;
  virtual HResult GetItemDuration(int32_t item, double* seconds) = 0;
  // attribute: "Title", "Album" or "Artist".
  virtual HResult GetItemInfo(int32_t item, U16View attribute, U16* value) = 0;
};

// Engines register themselves under the control's class id text; the host
// window creates the control from the class id its window text names.
using MediaControlFactory = std::function<std::unique_ptr<MediaControl>()>;
void RegisterMediaControl(U16View classId, MediaControlFactory factory);
std::unique_ptr<MediaControl> CreateMediaControl(U16View classId);

}  // namespace plat
