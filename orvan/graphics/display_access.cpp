// The two ways the Screen reaches the display, the device table that chooses
// between them, and the orientation query.
//
// Both accesses must end with a frame buffer of packed rows and positive
// strides whose lowest address is FramePointer, because a frame reaches the
// display as one block copy of ByteCount bytes. A layout that cannot be put
// in that form (padded rows, a mirrored panel) counts as a failed access, so
// the other access is tried.
#include <cstring>
#include <string_view>

#include "orvan/graphics/display_layout.h"
#include "orvan/graphics/screen.h"
#include "platform/display/directdraw.h"
#include "platform/display/display.h"
#include "platform/text/ustring.h"

namespace orvan {
namespace {

struct DeviceEntry {
  std::u16string_view prefix;
  uint8_t mode;  // 0: keep the caller's preference
};

// The first entry whose text starts the OEM name (any case) decides.
constexpr DeviceEntry kDeviceTable[] = {
    {u"HTC Touch HD", 0}, {u"HTC", 1},     {u"ELF", 1},     {u"MDA", 1},
    {u"Xda", 1},          {u"TITA", 1},    {u"VOGU", 1},    {u"NIKI", 1},
    {u"Kaiser", 1},       {u"Polaris", 1}, {u"P3050", 1},   {u"DIA", 1},
    {u"RAPH", 1},         {u"BLACK", 1},   {u"T7380", 1},   {u"X1", 1},
    {u"Palm Treo 800w", 3}, {u"Asus CANNES", 2}, {u"PM300", 1},
    {u"SAMSUNG SCH-i770", 2}, {u"SAMSUNG", 1}, {u"SEDN100", 1},
};

void SetFormat(Screen& s, const PixelFormat& f) {
  s.FormatCode = f.formatCode;
  s.BlendShift = f.blendShift;
  s.RedShift = f.redShift;
  s.GreenShift = f.greenShift;
  s.BlendMask = f.blendMask;
  s.GreenMask = f.greenMask;
  s.DecodeFormat = f.decodeFormat;
}

void ReleaseDirectDraw(Screen& s) {
  if (s.PrimarySurface) plat::DdReleaseSurface(s.PrimarySurface);
  if (s.DirectDraw) plat::DdRelease(s.DirectDraw);
  if (s.DirectDrawLoaded) plat::DirectDrawUnload();
  s.PrimarySurface = nullptr;
  s.DirectDraw = nullptr;
  s.DirectDrawLoaded = false;
}

}  // namespace

uint8_t ChooseDisplayAccess(const char16_t* oemName, uint8_t preferred) {
  const std::u16string_view name = oemName ? std::u16string_view(oemName) : std::u16string_view();
  for (const DeviceEntry& entry : kDeviceTable) {
    if (plat::StartsWithNoCase(name, entry.prefix)) return entry.mode ? entry.mode : preferred;
  }
  return preferred;
}

uint8_t QueryDisplayOrientation() {
  plat::DisplayModeRecord mode;
  mode.dmSize = plat::kDisplayModeRecordSize;
  mode.dmFields = plat::kDmDisplayOrientation;
  plat::ChangeDisplaySettings(&mode, plat::kCdsTest);
  return uint8_t(mode.dmDisplayOrientation & 0xFF);
}

bool OpenRawFrameBuffer(Screen& s, plat::Hwnd) {
  plat::RawFrameBufferRecord record;
  if (!plat::GetRawFrameBuffer(&record)) return false;
  const plat::ScreenMetrics metrics = plat::GetScreenMetrics();
  if (record.format == plat::kRawFormatRgb565) {
    SetFormat(s, kRgb565);
  } else if (record.format == plat::kRawFormatRgb555) {
    SetFormat(s, kRgb555);
  } else {
    return false;
  }
  // The strides describe the panel natively; with a turned display the
  // system's size is the swapped one, so either orientation may match. The
  // raw frame buffer is copied to as it is reported, so its strides must
  // also be positive.
  if (record.strideX <= 0 || record.strideY <= 0) return false;
  if (!IsPackedLayout(record.strideX, record.strideY, metrics.width, metrics.height) &&
      !IsPackedLayout(record.strideX, record.strideY, metrics.height, metrics.width))
    return false;
  s.PhysicalWidth = metrics.width;
  s.PhysicalHeight = metrics.height;
  s.DeviceStrideX = record.strideX;
  s.DeviceStrideY = record.strideY;
  s.FramePointer = record.frame;
  return true;
}

bool OpenDirectDraw(Screen& s, plat::Hwnd window) {
  const plat::ScreenMetrics metrics = plat::GetScreenMetrics();
  const int32_t w = metrics.width, h = metrics.height;
  if (!plat::DirectDrawLoad()) return false;
  s.DirectDrawLoaded = true;
  if (plat::DirectDrawCreate(&s.DirectDraw) != plat::kDdOk ||
      plat::DdSetCooperativeLevel(s.DirectDraw, window, 0) != plat::kDdOk) {
    ReleaseDirectDraw(s);
    return false;
  }
  s.SurfaceDesc = plat::DdSurfaceDesc{};
  s.SurfaceDesc.dwSize = plat::kDdSurfaceDescSize;
  plat::DdCaps driver, emulation;
  if (plat::DdGetCaps(s.DirectDraw, &driver, &emulation) != plat::kDdOk) {
    ReleaseDirectDraw(s);
    return false;
  }
  uint32_t memory;
  if ((driver.surfaceCaps & plat::kDdsCapsVideoMemory) && uint64_t(driver.freeVideoMemory) >= uint64_t(w) * h * 2) {
    memory = plat::kDdsCapsVideoMemory;
  } else if (driver.surfaceCaps & plat::kDdsCapsSystemMemory) {
    memory = plat::kDdsCapsSystemMemory;
  } else {
    ReleaseDirectDraw(s);
    return false;
  }
  if (!(driver.surfaceCaps & plat::kDdsCapsPrimarySurface)) {
    ReleaseDirectDraw(s);
    return false;
  }
  s.SurfaceDesc.dwFlags = plat::kDdsdCaps;
  s.SurfaceDesc.caps = memory | plat::kDdsCapsPrimarySurface;
  if (plat::DdCreateSurface(s.DirectDraw, &s.SurfaceDesc, &s.PrimarySurface) != plat::kDdOk) {
    ReleaseDirectDraw(s);
    return false;
  }
  if (plat::DdLock(s.PrimarySurface, &s.SurfaceDesc, plat::kDdLockWaitNotBusy) != plat::kDdOk) {
    ReleaseDirectDraw(s);
    return false;
  }
  plat::DdUnlock(s.PrimarySurface);
  if (!IsUsableLayout(FrameLayout{s.SurfaceDesc.lpSurface, s.SurfaceDesc.lXPitch, s.SurfaceDesc.lPitch, w, h})) {
    ReleaseDirectDraw(s);
    return false;
  }
  s.DeviceStrideX = s.SurfaceDesc.lXPitch;
  s.DeviceStrideY = s.SurfaceDesc.lPitch;
  s.FramePointer = s.SurfaceDesc.lpSurface;
  SetFormat(s, kRgb565);  // whatever the surface reports
  s.PhysicalWidth = w;
  s.PhysicalHeight = h;
  return true;
}

void CloseDirectDraw(Screen& s) { ReleaseDirectDraw(s); }

}  // namespace orvan
