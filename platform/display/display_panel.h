// The stand-in panel shared by the display accesses and the back ends:
// its memory, native layout, orientation and the frames shown. Internal to
// platform/display.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/display/display_setup.h"
#include "platform/display/display_window.h"

namespace plat::panel {

// An addressing of the panel's pixels: pixel (x, y), 0 <= x < width,
// 0 <= y < height, lies at origin + x * strideX + y * strideY.
struct Layout {
  uint8_t* origin = nullptr;
  int32_t strideX = 0;
  int32_t strideY = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct Panel {
  bool built = false;
  int32_t width = 0;   // native size
  int32_t height = 0;
  int32_t strideX = 0;  // native layout
  int32_t strideY = 0;
  std::vector<uint8_t> memory;
  size_t originOffset = 0;  // of native pixel (0, 0) in memory
  uint8_t orientation = 0;
  uint16_t format = 1;      // 1 RGB565, 2 RGB555 (as the raw escape reports it)
  uint32_t frames = 0;
  bool surfaceLost = false;
  bool keysCaptured = false;
  bool poweredOn = true;
};

// The panel, built on first use; callers hold Lock() while they touch it.
Panel& Get();
std::unique_lock<std::recursive_mutex> Lock();

// The native layout, and the layout seen in the given orientation.
Layout Native(Panel& panel);
Layout Turned(Panel& panel, uint8_t orientation);

// Moves the panel's memory to a new block (a restored surface elsewhere).
void MoveMemory(Panel& panel);

// Rows [first, end) of the display as seen; empty when first >= end.
struct RowBand {
  int32_t first = 0;
  int32_t end = 0;
  bool Empty() const { return first >= end; }
};

// Brings kept up to date with what the display shows (as ReadDisplayPicture
// gives it), in one pass that converts each row and compares it with the
// kept one, writing only rows that differ. Returns the band from the first
// changed row to the last; every row when the size changed (a turn).
RowBand RefreshPicture(DisplayPicture& kept);

// A frame reached the display: counts it and hands it to the back end.
void FrameShown();

// The window back end's hook: called on each frame, on the UI thread.
using FrameSink = void (*)();
void SetFrameSink(FrameSink sink);

// Where the display's own messages (pen, keys, display changes) go.
DisplayMessageSink MessageSink();

}  // namespace plat::panel
