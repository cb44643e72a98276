// The Screen's life: open, the view, the frame cycle, suspend and close.
#include "orvan/graphics/screen.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "orvan/graphics/display_layout.h"
#include "orvan/graphics/picture_factory.h"
#include "platform/display/directdraw.h"
#include "platform/display/display.h"

namespace orvan {

Screen MainScreen;

namespace {

void FreeBackBuffer(Screen& s) {
  std::free(s.BackBuffer);
  // The drawing functions test this pointer, so null turns them into no-ops, and freeing a second
  // time does nothing.
  s.BackBuffer = nullptr;
}

void CaptureKeys(Screen& s, bool capture) {
  // Capture and release must take the same route, so GxLoaded has to be settled before the first
  // capture.
  if (s.GxLoaded) {
    capture ? plat::GxOpenInput() : plat::GxCloseInput();
  } else {
    plat::AllKeys(capture);
  }
}

// With DirectDraw: a surface whose memory was lost is restored.
void CheckDirectDraw(Screen& s) {
  if (s.DisplayAccess != kAccessDirectDraw || !s.PrimarySurface) return;
  if (plat::DdIsLost(s.PrimarySurface) == plat::kDdErrSurfaceLost) plat::DdRestoreAllSurfaces(s.DirectDraw);
}

}  // namespace


void ScreenInit(Screen& s) {
  // Overwrites every field without releasing anything, so the Screen must not own a back buffer or
  // a surface at this point.
  s = Screen{};
}

void ScreenDestroy(Screen& s) {
  // A Screen destroyed without ScreenClose still lets go of DirectDraw.
  CloseDirectDraw(s);
  s.FramePointer = nullptr;
  FreeBackBuffer(s);
  s.GxLoaded = false;
}

int ScreenOpen(Screen& s, plat::Hwnd window, uint8_t& accessMode) {
  CloseDirectDraw(s);  // a Screen opened again lets go of its old surface first
  s.Window = window;
  const std::u16string oem = plat::GetOemInfo();
  uint8_t mode = ChooseDisplayAccess(oem.c_str(), accessMode);
  // Both DirectDraw codes are folded into one, so the code below and DisplayAccess deal with just
  // two accesses.
  if (mode == kAccessDirectDrawPreferred) mode = kAccessDirectDraw;
  if (mode == kAccessRawFrameBuffer) {
    // Each access falls back to the other one when it cannot be opened; mode 0 means that neither
    // worked.
    if (!OpenRawFrameBuffer(s, window)) {
      if (OpenDirectDraw(s, window)) {
        mode = kAccessDirectDraw;
      } else {
        mode = 0;
      }
    }
  } else if (mode == kAccessDirectDraw) {
    if (!OpenDirectDraw(s, window)) {
      if (OpenRawFrameBuffer(s, window)) {
        mode = kAccessRawFrameBuffer;
      } else {
        mode = 0;
      }
    }
  } else {
    mode = 0;
  }
  if (mode == 0) {
    s.LastError = kErrorNoDisplay;
    return 0;
  }
  // Written before the remaining steps, so the caller's byte may have changed even when the open
  // fails later.
  accessMode = mode;

  // The access opened above has to have set the physical size. A 240 x 320 display gives 76800
  // pixels and 153600 bytes.
  s.PixelCount = uint32_t(s.PhysicalWidth) * uint32_t(s.PhysicalHeight);
  s.ByteCount = 2 * s.PixelCount;
  FreeBackBuffer(s);
  // Zeroed memory makes the first frame black until something is drawn.
  s.BackBuffer = static_cast<uint16_t*>(std::calloc(s.PixelCount, 2));
  if (!s.BackBuffer) {
    s.LastError = kErrorNoBackBuffer;
    return 0;
  }
  s.DisplayAccess = mode;
  // The back buffer takes the device's strides, so that ScreenPresent can copy it as one block.
  s.StrideX = s.DeviceStrideX;
  s.StrideY = s.DeviceStrideY;

  // Loaded before the capture, since CaptureKeys chooses its route by GxLoaded; a Screen opened
  // again keeps the library it has.
  if (!s.GxLoaded) s.GxLoaded = plat::GxLoad();
  CaptureKeys(s, true);

  s.ImagingFactory = GetImagingFactory();
  if (!s.ImagingFactory) return 0;

  if (s.DisplayAccess == kAccessDirectDraw) {
    // Frame address, strides and sizes are replaced together because they describe one layout.
    // This must precede the origins below, which are computed from them.
    const FrameLayout n =
        NormalizeFrameLayout(FrameLayout{s.FramePointer, s.StrideX, s.StrideY, s.PhysicalWidth, s.PhysicalHeight});
    s.FramePointer = n.frame;
    s.StrideX = n.strideX;
    s.StrideY = n.strideY;
    s.PhysicalWidth = n.width;
    s.PhysicalHeight = n.height;
  }

  const uint8_t o = QueryDisplayOrientation();
  if (s.DisplayAccess == kAccessRawFrameBuffer) {
    // A sideways display has its two sides exchanged here: 320 x 240 becomes 240 x 320, with
    // StrideY 480. PixelCount stays right because the product is the same.
    if (o == kRotation90 || o == kRotation270) std::swap(s.PhysicalWidth, s.PhysicalHeight);
    if (o == kRotation90 || o == kRotation180 || o == kRotation270) {
      s.StrideX = 2;
      s.StrideY = 2 * s.PhysicalWidth;
    }
  }

  // Each turned view starts at the physical corner it shows top left; the
  // general form holds for buffers stored by rows and by columns.
  uint8_t* base = reinterpret_cast<uint8_t*>(s.BackBuffer);
  const intptr_t w = s.PhysicalWidth, h = s.PhysicalHeight;
  // With 240 x 320 and strides 2 and 480, Origin270 is base + 478 (top right), Origin90 is base +
  // 153120 (bottom left) and Origin180 is base + 153598, the last pixel.
  s.Origin270 = base + (w - 1) * s.StrideX;
  s.Origin90 = base + (h - 1) * s.StrideY;
  s.Origin180 = base + (w - 1) * s.StrideX + (h - 1) * s.StrideY;
  // Comes last because it copies one of the origins and the final strides into the view.
  ScreenApplyRotation(s, o);
  return 1;
}

// The back buffer stays allocated; ScreenDestroy or the next ScreenOpen frees it.
int ScreenClose(Screen& s) {
  CaptureKeys(s, false);
  CloseDirectDraw(s);
  return 1;
}

void ScreenApplyRotation(Screen& s, uint8_t r) {
  CheckDirectDraw(s);
  s.AxesSwapped = (r == kRotation90 || r == kRotation270) ? 1 : 0;
  s.Rotation = r;
  const int32_t w = s.PhysicalWidth, h = s.PhysicalHeight;
  switch (r) {
    // View x climbs the physical column from the bottom left corner and view y moves right. At
    // height 320, view pixel (10, 5) is physical column 5, row 309.
    case kRotation90:
      s.ViewOrigin = s.Origin90;
      s.ViewWidth = h;
      s.ViewHeight = w;
      s.ViewStepX = -s.StrideY;
      s.ViewStepY = s.StrideX;
      break;
    case kRotation180:
      s.ViewOrigin = s.Origin180;
      s.ViewWidth = w;
      s.ViewHeight = h;
      s.ViewStepX = -s.StrideX;
      s.ViewStepY = -s.StrideY;
      break;
    // The reverse of the 90-degree case: view x runs down from the top right corner and view y
    // moves left.
    case kRotation270:
      s.ViewOrigin = s.Origin270;
      s.ViewWidth = h;
      s.ViewHeight = w;
      s.ViewStepX = s.StrideY;
      s.ViewStepY = -s.StrideX;
      break;
    default:
      s.ViewOrigin = reinterpret_cast<uint8_t*>(s.BackBuffer);
      s.ViewWidth = w;
      s.ViewHeight = h;
      s.ViewStepX = s.StrideX;
      s.ViewStepY = s.StrideY;
      break;
  }
}

// ViewPixel keeps using the old origin and steps until ScreenApplyRotation is called.
void ScreenSetOrientation(Screen& s, uint8_t r) {
  CheckDirectDraw(s);
  s.AxesSwapped = (r == kRotation90 || r == kRotation270) ? 1 : 0;
  s.Rotation = r;
}

// Takes no lock and prepares nothing; it just refuses to draw while the Screen is suspended.
bool ScreenBeginDraw(Screen& s) {
  if (s.Suspended) {
    s.LastError = kErrorSuspended;
    return false;
  }
  return true;
}

// Repeats the test, so a suspend that came during drawing is noticed at the end as well.
bool ScreenEndDraw(Screen& s) { return ScreenBeginDraw(s); }

bool ScreenPresent(Screen& s) {
  if (s.Suspended) {
    s.LastError = kErrorSuspended;
    return false;
  }
  if (!s.BackBuffer || !s.FramePointer) return false;
  if (s.DisplayAccess == kAccessDirectDraw) {
    if (!s.PrimarySurface) return false;
    plat::DdResult r = plat::DdLock(s.PrimarySurface, &s.SurfaceDesc, plat::kDdLockDiscardContents);
    // A lost surface is restored and locked once more; a second failure gives up on this frame,
    // and the back buffer keeps its content.
    if (r == plat::kDdErrSurfaceLost) {
      if (plat::DdRestoreAllSurfaces(s.DirectDraw) != plat::kDdOk) return false;
      r = plat::DdLock(s.PrimarySurface, &s.SurfaceDesc, plat::kDdLockDiscardContents);
    }
    if (r != plat::kDdOk) return false;
    // The copy goes to the address fixed at open (the lock reports the
    // surface as the current orientation sees it). Only when the restored
    // surface's memory lies elsewhere does the frame pointer follow it.
    const FrameLayout locked{s.SurfaceDesc.lpSurface, s.SurfaceDesc.lXPitch, s.SurfaceDesc.lPitch,
                             int32_t(s.SurfaceDesc.dwWidth), int32_t(s.SurfaceDesc.dwHeight)};
    // The copy below writes ByteCount bytes, so the surface must hold exactly as many pixels. The
    // product is compared rather than the sides, which may be exchanged when the display is
    // turned. The surface is locked by now, so this exit has to unlock it.
    if (!IsUsableLayout(locked) || uint64_t(locked.width) * uint64_t(locked.height) != s.PixelCount) {
      plat::DdUnlock(s.PrimarySurface);
      return false;
    }
    s.FramePointer = NormalizeFrameLayout(locked).frame;
    std::memcpy(s.FramePointer, s.BackBuffer, s.ByteCount);
    plat::DdUnlock(s.PrimarySurface);
    return true;
  }
  std::memcpy(s.FramePointer, s.BackBuffer, s.ByteCount);
  // Called after the copy, once the whole frame has been written.
  plat::RawFrameBufferWritten();
  return true;
}

int ScreenSuspend(Screen& s) {
  CaptureKeys(s, false);
  // The flag makes ScreenBeginDraw, ScreenEndDraw and ScreenPresent fail with kErrorSuspended
  // until ScreenResume clears it.
  s.Suspended = 1;
  return 1;
}

int ScreenResume(Screen& s) {
  CaptureKeys(s, true);
  // A lost surface is restored before the flag is cleared, so presenting starts again after that
  // attempt.
  CheckDirectDraw(s);
  s.Suspended = 0;
  return 1;
}

}  // namespace orvan
