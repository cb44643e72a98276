// The DirectDraw-like display access: a library that may be missing, a
// DirectDraw object, driver capabilities, one primary surface that is locked
// to reach its memory and that can be lost and restored. Results are the
// usual 32-bit codes: 0 for success, a negative code otherwise.
//
// The primary surface reports the panel in the current system orientation:
// the address of the pixel the user sees top left and the two strides from
// there, which are negative where the panel's memory runs the other way.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

namespace plat {

using DdResult = int32_t;
constexpr DdResult kDdOk = 0;
constexpr DdResult kDdErrGeneric = int32_t(0x80004005u);
constexpr DdResult kDdErrSurfaceLost = int32_t(0x887601C2u);
constexpr DdResult kDdErrNoPrimary = int32_t(0x88760230u);
constexpr DdResult kDdErrOutOfMemory = int32_t(0x8007000Eu);

// Surface capability bits.
constexpr uint32_t kDdsCapsPrimarySurface = 0x40;
constexpr uint32_t kDdsCapsSystemMemory = 0x80;
constexpr uint32_t kDdsCapsVideoMemory = 0x100;
// Surface description flags and lock flags.
constexpr uint32_t kDdsdCaps = 1;
constexpr uint32_t kDdLockDiscardContents = 4;
constexpr uint32_t kDdLockWaitNotBusy = 8;
constexpr uint32_t kDdSurfaceDescSize = 108;

struct DdCaps {
  uint32_t surfaceCaps = 0;      // kDdsCaps* bits the driver supports
  uint32_t freeVideoMemory = 0;  // bytes
};

struct DdSurfaceDesc {
  uint32_t dwSize = 0;
  uint32_t dwFlags = 0;
  uint32_t caps = 0;
  uint32_t dwWidth = 0;
  uint32_t dwHeight = 0;
  int32_t lXPitch = 0;
  int32_t lPitch = 0;
  uint8_t* lpSurface = nullptr;
};

struct DdObject;
struct DdSurface;

// "ddraw.dll": false when the library is missing.
bool DirectDrawLoad();
void DirectDrawUnload();
DdResult DirectDrawCreate(DdObject** out);
DdResult DdSetCooperativeLevel(DdObject* dd, Hwnd window, uint32_t flags);
DdResult DdGetCaps(DdObject* dd, DdCaps* driver, DdCaps* emulation);
DdResult DdCreateSurface(DdObject* dd, const DdSurfaceDesc* desc, DdSurface** out);
DdResult DdLock(DdSurface* surface, DdSurfaceDesc* desc, uint32_t flags);
// Unlocking after a lock shows the surface's memory on the display.
DdResult DdUnlock(DdSurface* surface);
// kDdErrSurfaceLost when the surface's memory was lost, else kDdOk.
DdResult DdIsLost(DdSurface* surface);
DdResult DdRestoreAllSurfaces(DdObject* dd);
void DdReleaseSurface(DdSurface* surface);
void DdRelease(DdObject* dd);

}  // namespace plat
