// The real media-player control: a GStreamer playbin. Sound goes to the
// default audio sink, or to a clock-synchronised fakesink when the run is
// headless or ORVAN_AUDIO=none, so songs still take their real time.
//
// The pipeline's state changes run on the engine's own worker thread, so no
// call blocks the thread that makes it; bus messages are handled on
// GStreamer's threads, where they only update the engine's record and reach
// the advised sinks.
#pragma once

#include "platform/media/media_control.h"

namespace plat {

// Registers the engine under the class id (by default the one the device
// registry names for the media player control).
void UseGStreamerMediaControl(U16View classId = kMediaPlayerClassId);

// Whether the engine plays through a fakesink in this run.
bool GStreamerSilent();

}  // namespace plat
