// The stand-in panel in memory: the system calls of display.h and the setup
// of display_setup.h. Tests and headless runs see the display only through
// this file; the window back end adds a frame sink.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/display/display.h"
#include "platform/display/display_panel.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_window.h"
#include "platform/run/config.h"
#include "platform/text/ustring.h"

namespace plat {
namespace panel {
namespace {

std::recursive_mutex g_mutex;
Panel g_panel;
FrameSink g_sink = nullptr;
std::function<void()> g_watcher;

// Allocates memory covering every pixel of the native layout and finds the
// offset of pixel (0, 0) in it, whatever the signs of the strides.
void Build(Panel& p) {
  const Config& config = GetConfig();
  const DisplaySetup& setup = GetDisplaySetup();
  p = Panel{};
  p.built = true;
  p.width = std::clamp(config.screenWidth, 1, 4096);
  p.height = std::clamp(config.screenHeight, 1, 4096);
  p.strideX = setup.panelStrideX;
  p.strideY = setup.panelStrideY;
  if (p.strideX == 0 && p.strideY == 0) {
    p.strideX = 2;
    p.strideY = 2 * p.width;
  }
  p.format = setup.rawFormat;
  int64_t lowest = 0, highest = 0;
  for (int64_t corner : {int64_t(p.width - 1) * p.strideX, int64_t(p.height - 1) * p.strideY,
                         int64_t(p.width - 1) * p.strideX + int64_t(p.height - 1) * p.strideY}) {
    lowest = std::min(lowest, corner);
    highest = std::max(highest, corner);
  }
  p.originOffset = size_t(-lowest);
  p.memory.assign(size_t(highest - lowest) + 2, 0);
}

}  // namespace

Panel& Get() {
  if (!g_panel.built) Build(g_panel);
  return g_panel;
}

std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(g_mutex); }

Layout Native(Panel& p) {
  return Layout{p.memory.data() + p.originOffset, p.strideX, p.strideY, p.width, p.height};
}

Layout Turned(Panel& p, uint8_t orientation) {
  Layout n = Native(p);
  const int32_t w = n.width, h = n.height;
  auto at = [&](int32_t x, int32_t y) { return n.origin + intptr_t(x) * n.strideX + intptr_t(y) * n.strideY; };
  // Seen pixel (x, y) is native (y, H-1-x) at 90, (W-1-x, H-1-y) at 180 and
  // (W-1-y, x) at 270 degrees.
  switch (orientation) {
    case kOrientation90: return Layout{at(0, h - 1), -n.strideY, n.strideX, h, w};
    case kOrientation180: return Layout{at(w - 1, h - 1), -n.strideX, -n.strideY, w, h};
    case kOrientation270: return Layout{at(w - 1, 0), n.strideY, -n.strideX, h, w};
    default: return n;
  }
}

void MoveMemory(Panel& p) {
  std::vector<uint8_t> moved(p.memory);
  p.memory.swap(moved);  // the old block is freed when `moved` goes
}

void FrameShown() {
  FrameSink sink;
  std::function<void()> watcher;
  {
    auto lock = Lock();
    Get().frames++;
    sink = g_sink;
    watcher = g_watcher;
  }
  if (sink) sink();
  if (watcher) watcher();
}

void SetFrameSink(FrameSink sink) {
  auto lock = Lock();
  g_sink = sink;
}

}  // namespace panel

namespace {
DisplayChangeAnnouncer g_announcer = nullptr;
DisplayMessageSink g_messages = nullptr;
}  // namespace

DisplayMessageSink panel::MessageSink() {
  auto lock = panel::Lock();
  return g_messages;
}

void SetDisplayMessageSink(DisplayMessageSink sink) {
  auto lock = panel::Lock();
  g_messages = sink;
}

DisplaySetup& GetDisplaySetup() {
  static DisplaySetup setup;
  return setup;
}

void ResetDisplay() {
  auto lock = panel::Lock();
  panel::g_panel.built = false;
  panel::Get();
}

void LoseDisplaySurface() {
  auto lock = panel::Lock();
  panel::Get().surfaceLost = true;
}

uint8_t GetDisplayOrientation() {
  auto lock = panel::Lock();
  return panel::Get().orientation;
}

void SetDisplayOrientation(uint8_t orientation) {
  DisplayModeRecord mode;
  mode.dmSize = kDisplayModeRecordSize;
  mode.dmFields = kDmDisplayOrientation;
  mode.dmDisplayOrientation = orientation;
  ChangeDisplaySettings(&mode, 0);
}

namespace panel {
namespace {

// Row y of the display as seen: straight from the panel's memory when its
// rows are packed RGB565 in the direction seen, else converted into row.
const uint8_t* SeenRow(const Panel& p, const Layout& seen, int32_t y, uint16_t* row) {
  const uint8_t* start = seen.origin + intptr_t(y) * seen.strideY;
  if (seen.strideX == 2 && p.format != kRawFormatRgb555) return start;
  for (int32_t x = 0; x < seen.width; x++) {
    uint16_t v;
    std::memcpy(&v, start + intptr_t(x) * seen.strideX, 2);
    if (p.format == kRawFormatRgb555) {
      // Red and blue stay 5 bits; green widens from 5 to 6 bits.
      uint16_t g = (v >> 5) & 0x1F;
      v = uint16_t(((v & 0x7C00) << 1) | (((g << 1) | (g >> 4)) << 5) | (v & 0x1F));
    }
    row[x] = v;
  }
  return reinterpret_cast<const uint8_t*>(row);
}

}  // namespace

RowBand RefreshPicture(DisplayPicture& kept) {
  auto lock = Lock();
  Panel& p = Get();
  Layout seen = Turned(p, p.orientation);
  const size_t width = size_t(seen.width), rowBytes = width * 2;
  const bool resized =
      kept.width != seen.width || kept.height != seen.height || kept.pixels.size() != width * size_t(seen.height);
  if (resized) {
    kept.width = seen.width;
    kept.height = seen.height;
    kept.pixels.assign(width * size_t(seen.height), 0);
  }
  RowBand band{seen.height, 0};
  std::vector<uint16_t> row(p.poweredOn ? width : 0);
  const std::vector<uint16_t> dark(p.poweredOn ? 0 : width, 0);  // a dark panel shows black
  for (int32_t y = 0; y < seen.height; y++) {
    const uint8_t* now = p.poweredOn ? SeenRow(p, seen, y, row.data()) : reinterpret_cast<const uint8_t*>(dark.data());
    uint16_t* shown = kept.pixels.data() + size_t(y) * width;
    if (!resized && std::memcmp(shown, now, rowBytes) == 0) continue;
    std::memcpy(shown, now, rowBytes);
    band.first = std::min(band.first, y);
    band.end = y + 1;
  }
  if (resized) band = RowBand{0, seen.height};
  return band;
}

}  // namespace panel

DisplayPicture ReadDisplayPicture() {
  DisplayPicture picture;
  panel::RefreshPicture(picture);
  return picture;
}

uint32_t DisplayFrameCount() {
  auto lock = panel::Lock();
  return panel::Get().frames;
}

void SetFrameWatcher(std::function<void()> watcher) {
  auto lock = panel::Lock();
  panel::g_watcher = std::move(watcher);
}

std::u16string GetOemInfo() {
  // The device's name is outside text: cut at 255 units, like the system's
  // 256-unit buffer with its terminator.
  std::u16string name = FromUtf8(GetConfig().oemName);
  if (name.size() > 255) name.resize(255);
  return name;
}

ScreenMetrics GetScreenMetrics() {
  auto lock = panel::Lock();
  panel::Panel& p = panel::Get();
  panel::Layout seen = panel::Turned(p, p.orientation);
  return ScreenMetrics{seen.width, seen.height};
}

int32_t ChangeDisplaySettings(DisplayModeRecord* mode, uint32_t flags) {
  if (!mode || mode->dmSize != kDisplayModeRecordSize || !(mode->dmFields & kDmDisplayOrientation))
    return kDispChangeBadMode;
  DisplayChangeAnnouncer announce;
  DisplayMessageSink messages;
  {
    auto lock = panel::Lock();
    panel::Panel& p = panel::Get();
    if (flags & kCdsTest) {
      mode->dmDisplayOrientation = p.orientation;
      return kDispChangeSuccessful;
    }
    uint32_t o = mode->dmDisplayOrientation;
    if (GetDisplaySetup().orientationChangeFails) return kDispChangeBadMode;
    if (o != kOrientation0 && o != kOrientation90 && o != kOrientation180 && o != kOrientation270)
      return kDispChangeBadMode;
    p.orientation = uint8_t(o);
    announce = g_announcer;
    messages = g_messages;
  }
  // The window layer announces the change to every window; without it the
  // message goes where the display's other messages go.
  if (announce) {
    announce();
  } else if (messages) {
    messages(kMsgSettingChange, kSettingChangeDisplay, 0);
  }
  return kDispChangeSuccessful;
}

void SetDisplayChangeAnnouncer(DisplayChangeAnnouncer announcer) {
  auto lock = panel::Lock();
  g_announcer = announcer;
}

bool GxLoad() { return GetDisplaySetup().gxLibrary; }

int GxOpenInput() {
  auto lock = panel::Lock();
  panel::Get().keysCaptured = true;
  return 1;
}

int GxCloseInput() {
  auto lock = panel::Lock();
  panel::Get().keysCaptured = false;
  return 1;
}

void AllKeys(bool capture) {
  auto lock = panel::Lock();
  panel::Get().keysCaptured = capture;
}

bool HardwareKeysCaptured() {
  auto lock = panel::Lock();
  return panel::Get().keysCaptured;
}

bool GetRawFrameBuffer(RawFrameBufferRecord* out) {
  if (!out || !GetDisplaySetup().rawFrameBuffer) return false;
  auto lock = panel::Lock();
  panel::Panel& p = panel::Get();
  panel::Layout n = panel::Native(p);
  out->format = p.format;
  out->bitsPerPixel = 16;
  out->frame = n.origin;
  out->strideX = n.strideX;
  out->strideY = n.strideY;
  out->width = n.width;
  out->height = n.height;
  return true;
}

void RawFrameBufferWritten() { panel::FrameShown(); }

void SwitchDisplayPower(bool on) {
  panel::FrameSink sink;
  {
    auto lock = panel::Lock();
    panel::Panel& p = panel::Get();
    if (p.poweredOn == on) return;
    p.poweredOn = on;
    sink = panel::g_sink;
  }
  // The window shows the panel as it is now (not a frame of the program's).
  if (sink) sink();
}

bool DisplayPoweredOn() {
  auto lock = panel::Lock();
  return panel::Get().poweredOn;
}

int32_t ExtEscapeVideoPower(const VideoPowerManagement& record) {
  const DisplaySetup& setup = GetDisplaySetup();
  if (!setup.powerEscape) return 0;
  if (setup.powerEscapeFails || record.length != sizeof(record) || record.dpmsVersion != 1) return -1;
  switch (record.powerState) {
    case kVideoPowerOn: SwitchDisplayPower(true); return 1;
    case kVideoPowerStandBy:
    case kVideoPowerSuspend:
    case kVideoPowerOff: SwitchDisplayPower(false); return 1;
    default: return -1;
  }
}

}  // namespace plat
