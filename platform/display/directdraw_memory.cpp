// The DirectDraw-like access over the stand-in panel: every step can be made
// to fail through DisplaySetup, and the surface can be lost and restored.
#include "platform/display/directdraw.h"
#include "platform/display/display_panel.h"
#include "platform/display/display_setup.h"

namespace plat {

struct DdObject {
  bool cooperative = false;
};

// owner is borrowed: releasing the surface leaves the object alone, and releasing the object does
// not free its surfaces. locked pairs each DdLock with one DdUnlock.
struct DdSurface {
  DdObject* owner = nullptr;
  bool locked = false;
};

namespace {
// DirectDrawCreate refuses while this is false; objects made earlier are not touched by unloading.
bool g_loaded = false;
}

bool DirectDrawLoad() {
  g_loaded = GetDisplaySetup().ddLibrary;
  return g_loaded;
}

void DirectDrawUnload() { g_loaded = false; }

DdResult DirectDrawCreate(DdObject** out) {
  if (!out) return kDdErrGeneric;
  *out = nullptr;
  if (!g_loaded || GetDisplaySetup().ddCreateFails) return kDdErrGeneric;
  *out = new DdObject;
  return kDdOk;
}

DdResult DdSetCooperativeLevel(DdObject* dd, Hwnd, uint32_t) {
  if (!dd || GetDisplaySetup().ddCooperativeFails) return kDdErrGeneric;
  dd->cooperative = true;
  return kDdOk;
}

DdResult DdGetCaps(DdObject* dd, DdCaps* driver, DdCaps* emulation) {
  if (!dd || GetDisplaySetup().ddCapsFails) return kDdErrGeneric;
  if (driver) {
    driver->surfaceCaps = GetDisplaySetup().ddSurfaceCaps;
    driver->freeVideoMemory = GetDisplaySetup().ddFreeVideoMemory;
  }
  if (emulation) *emulation = DdCaps{};
  return kDdOk;
}

DdResult DdCreateSurface(DdObject* dd, const DdSurfaceDesc* desc, DdSurface** out) {
  if (!out) return kDdErrGeneric;
  *out = nullptr;
  // dwSize must be kDdSurfaceDescSize, 108; sizeof(DdSurfaceDesc) is smaller and would be
  // rejected.
  if (!dd || !desc || desc->dwSize != kDdSurfaceDescSize || !(desc->dwFlags & kDdsdCaps))
    return kDdErrGeneric;
  if (!(desc->caps & kDdsCapsPrimarySurface)) return kDdErrNoPrimary;
  const uint32_t memory = desc->caps & (kDdsCapsSystemMemory | kDdsCapsVideoMemory);
  // Asking for 0x140 (primary, video memory) leaves memory = 0x100; a driver offering only 0x80
  // lacks that bit, so creation fails. Naming neither kind of memory fails too.
  if (GetDisplaySetup().ddCreateSurfaceFails || !memory || (memory & ~GetDisplaySetup().ddSurfaceCaps))
    return kDdErrOutOfMemory;
  *out = new DdSurface{dd, false};
  return kDdOk;
}

DdResult DdLock(DdSurface* surface, DdSurfaceDesc* desc, uint32_t) {
  if (!surface || !desc || desc->dwSize != kDdSurfaceDescSize) return kDdErrGeneric;
  auto lock = panel::Lock();
  panel::Panel& p = panel::Get();
  // Tested before the other failures, so a caller learns that restoring is what it needs.
  if (p.surfaceLost) return kDdErrSurfaceLost;
  if (GetDisplaySetup().ddLockFails || surface->locked) return kDdErrGeneric;
  // For a 240x320 panel with strides 2 and 480, turning to 90 degrees gives 320x240, lXPitch -480
  // and lPitch 2, starting at native pixel (0, 319).
  panel::Layout seen = panel::Turned(p, p.orientation);
  desc->dwWidth = uint32_t(seen.width);
  desc->dwHeight = uint32_t(seen.height);
  desc->lXPitch = seen.strideX;
  desc->lPitch = seen.strideY;
  desc->lpSurface = seen.origin;
  surface->locked = true;
  return kDdOk;
}

DdResult DdUnlock(DdSurface* surface) {
  if (!surface || !surface->locked) return kDdErrGeneric;
  surface->locked = false;
  // Called without the panel mutex and after clearing locked, so the frame sink or watcher may
  // lock the surface again.
  panel::FrameShown();
  return kDdOk;
}

DdResult DdIsLost(DdSurface* surface) {
  if (!surface) return kDdErrGeneric;
  auto lock = panel::Lock();
  return panel::Get().surfaceLost ? kDdErrSurfaceLost : kDdOk;
}

DdResult DdRestoreAllSurfaces(DdObject* dd) {
  if (!dd || GetDisplaySetup().ddRestoreFails) return kDdErrGeneric;
  auto lock = panel::Lock();
  panel::Panel& p = panel::Get();
  // Moving the memory makes addresses from earlier locks stale, so callers must lock again to get
  // the new lpSurface. A surface that was not lost keeps its memory.
  if (p.surfaceLost && GetDisplaySetup().ddRestoreMovesMemory) panel::MoveMemory(p);
  p.surfaceLost = false;
  return kDdOk;
}

void DdReleaseSurface(DdSurface* surface) { delete surface; }

void DdRelease(DdObject* dd) { delete dd; }

}  // namespace plat
