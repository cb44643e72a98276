// The hosted media-player control: every call the player makes and the two
// events it follows. Engines (a real one and a scripted one for tests)
// stand behind this one interface; the player never knows which it drives.
//
// Results are HRESULT-like: 0 success, negative failure. Events may arrive
// on any thread; a sink only posts them on.
//
// The play states an engine reports follow the device's OS version
// (GetOsVersion): on 5.2 and later a new URL gives 9, play gives 6 (once
// the duration is known) then 3, pause 2, stop 1, the end of a song 8 then
// 1; before 5.2 a new URL gives 1, play gives 3 twice, pause 2, stop 1 and
// the end of a song 1.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/text/ustring.h"

namespace plat {

using HResult = int32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = int32_t(0x80004001u);
inline constexpr HResult E_NOINTERFACE = int32_t(0x80004002u);
inline constexpr HResult E_POINTER = int32_t(0x80004003u);
inline constexpr HResult E_FAIL = int32_t(0x80004005u);
inline constexpr HResult E_OUTOFMEMORY = int32_t(0x8007000Eu);
inline constexpr HResult E_INVALIDARG = int32_t(0x80070057u);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = int32_t(0x80020003u);
inline constexpr HResult DISP_E_NONAMEDARGS = int32_t(0x80020007u);
inline constexpr HResult CONNECT_E_NOCONNECTION = int32_t(0x80040200u);
inline constexpr HResult CONNECT_E_CANNOTCONNECT = int32_t(0x80040202u);
inline constexpr bool Failed(HResult hr) { return hr < 0; }

// The class id the device registry names for "WMPlayer.OCX".
inline constexpr char16_t kMediaPlayerClassId[] = u"{6BF52A52-394A-11d3-B153-00C04F79FAA6}";

// Play states as the control reports them.
enum PlayState : int32_t {
  kPlayStateUndefined = 0,
  kPlayStateStopped = 1,
  kPlayStatePaused = 2,
  kPlayStatePlaying = 3,
  kPlayStateBuffering = 6,
  kPlayStateMediaEnded = 8,
  kPlayStateTransitioning = 9,
  kPlayStateReady = 10,
};

// The two ways a control can deliver its events: the direct event interface
// (IWMPEvents) or the dispatch one (_WMPOCXEvents), whose events arrive as
// Invoke calls with these numbers.
enum class EventInterface { Direct, Dispatch };
inline constexpr int32_t kDispIdPlayStateChange = 5101;
inline constexpr int32_t kDispIdMediaError = 5821;

// The arguments of a dispatch call: positional 32-bit values, and how many
// named arguments the caller passed.
struct DispParams {
  std::vector<int32_t> args;
  uint32_t namedArgs = 0;
};

class MediaEventSink {
 public:
  virtual ~MediaEventSink() = default;
  virtual void PlayStateChange(int32_t newState) = 0;
  virtual void MediaError() = 0;
  // Dispatch flavour; params may be null.
  virtual HResult Invoke(int32_t dispId, const DispParams* params) = 0;
};

class MediaControl {
 public:
  virtual ~MediaControl() = default;
  // Core.
  virtual HResult GetVersionInfo(U16* version) = 0;
  // Whether the control offers a connection point for the event interface.
  virtual bool HasEventInterface(EventInterface which) = 0;
  // The control keeps the sink until Unadvise or Close; after either
  // returns, no call reaches the sink any more.
  virtual HResult Advise(EventInterface which, std::shared_ptr<MediaEventSink> sink, uint32_t* cookie) = 0;
  virtual HResult Unadvise(uint32_t cookie) = 0;
  // Returns at once; the song opens in the background.
  virtual HResult PutUrl(U16View url) = 0;
  virtual HResult GetPlayState(int32_t* state) = 0;
  virtual HResult Close() = 0;
  // Transport (the controls interface).
  virtual HResult Play() = 0;
  virtual HResult Pause() = 0;
  virtual HResult Stop() = 0;
  virtual HResult GetCurrentPosition(double* seconds) = 0;
  virtual HResult PutCurrentPosition(double seconds) = 0;
  // Settings. Volume 0 to 100; other values are refused.
  virtual HResult PutVolume(int32_t volume) = 0;
  virtual HResult GetVolume(int32_t* volume) = 0;
  virtual HResult PutAutoStart(bool autoStart) = 0;
  virtual HResult PutEnableErrorDialogs(bool enable) = 0;
  // The current playlist's items: the one being played is item 0.
  virtual HResult GetPlaylistCount(int32_t* count) = 0;
  virtual HResult GetItemDuration(int32_t item, double* seconds) = 0;
  // attribute: "Title", "Album" or "Artist"; empty when the item has none.
  virtual HResult GetItemInfo(int32_t item, U16View attribute, U16* value) = 0;
};

// Engines register themselves under the control's class id text; the host
// window creates the control from the class id its window text names. A
// factory may answer null (the control cannot be made).
using MediaControlFactory = std::function<std::unique_ptr<MediaControl>()>;
void RegisterMediaControl(U16View classId, MediaControlFactory factory);
std::unique_ptr<MediaControl> CreateMediaControl(U16View classId);

// Whether the device's OS version reports play states the newer way (5.2
// and later, see above).
bool NewerPlayStates();

}  // namespace plat
