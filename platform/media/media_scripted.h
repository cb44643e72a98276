// A media-player control for tests: it records every call, plays a song as
// a timeline on the clock (a virtual clock runs it instantly), and has hooks
// to refuse a URL, to raise an error, to fail its creation or to offer only
// one event interface. It reports the play states of the device's OS
// version exactly as the real engine does (see media_control.h).
//
// The timeline's end runs as scheduled work on the message loop of the
// thread that called Play, like every other event of this engine.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/media/media_control.h"
#include "platform/media/media_events.h"

namespace plat {

struct ScriptedMediaCall {
  std::string name;  // "url", "play", "pause", "stop", "position", "volume", "autoStart", "errorDialogs", "close"
  U16 text;          // the URL of "url"
  double number = 0; // the value of "position", "volume", "autoStart", "errorDialogs"
  uint64_t atMs = 0; // the clock when the call came
};

struct ScriptedSong {
  double duration = 0;  // seconds
  U16 title, album, artist;
};

// Shared by the test and the control it made.
struct ScriptedMedia {
  // Set by the test.
  std::map<U16, ScriptedSong> songs;  // by URL; unknown URLs play defaultSong
  ScriptedSong defaultSong{10, {}, {}, {}};
  std::set<U16> refusedUrls;  // PutUrl answers E_FAIL for these
  int failCreations = 0;      // this many creations answer null first
  bool offerDirect = true;    // connection point for the direct events
  bool offerDispatch = true;  // connection point for the dispatch events
  bool failAdvise = false;
  U16 version = u"12.0.7600 (scripted)";

  // What the control did.
  std::vector<ScriptedMediaCall> calls;
  int created = 0;

  // The control's state.
  MediaEventHub events;
  U16 url;
  bool hasItem = false;
  int32_t transport = kPlayStateStopped;  // stopped, paused or playing
  double position = 0;                    // seconds, while not playing
  uint64_t playStartMs = 0;               // clock when position was taken while playing
  uint64_t generation = 0;                // bumped whenever the timeline changes
  int32_t volume = 50;
  bool autoStart = true;
  bool errorDialogs = true;
  bool closed = false;

  // The names of the calls made, in order ("url", "play", ...).
  std::vector<std::string> CallNames() const;
  // The current item's song (defaultSong when its URL is unknown).
  const ScriptedSong& Song() const;
  double Position() const;
};

// Registers the scripted engine under the class id and returns the record
// its controls work on (a fresh one at every call).
std::shared_ptr<ScriptedMedia> UseScriptedMediaControl(U16View classId = kMediaPlayerClassId);

// Hook: the control reports a media error now and stops.
void RaiseScriptedMediaError(ScriptedMedia& media);

}  // namespace plat
