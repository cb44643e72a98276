// Frame buffer layouts as the display accesses report them, and their
// normal form for the Screen: positive strides, packed rows, the pointer at
// the lowest address. Internal to the Screen.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace orvan {

struct Screen;

struct FrameLayout {
  uint8_t* frame = nullptr;  // address of pixel (0, 0)
  int32_t strideX = 0;
  int32_t strideY = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// One stride is one pixel and the other one whole packed row or column.
inline bool IsPackedLayout(int32_t strideX, int32_t strideY, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  const int64_t ax = std::llabs(strideX), ay = std::llabs(strideY);
  return (ax == 2 && ay == 2 * int64_t(width)) || (ay == 2 && ax == 2 * int64_t(height));
}

// Turns negative strides positive. A frame whose x stride runs backwards is
// stored by columns: it becomes rows of the other length, with the width and
// height exchanged. The pointer moves to the pixel at the lowest address,
// (W-1) x stride X + (H-1) x stride Y of the negative strides, which holds
// for rows and for columns alike.
inline FrameLayout NormalizeFrameLayout(FrameLayout in) {
  FrameLayout out = in;
  const intptr_t w = in.width, h = in.height;
  if (in.strideX < 0 && in.strideY < 0) {
    out.strideX = -in.strideX;
    out.strideY = -in.strideY;
    out.frame = in.frame + (w - 1) * in.strideX + (h - 1) * in.strideY;
  } else if (in.strideX < 0) {
    out.strideX = 2;
    out.strideY = -in.strideX;
    std::swap(out.width, out.height);
    out.frame = in.frame + (w - 1) * in.strideX;
  } else if (in.strideY < 0) {
    out.strideX = 2;
    out.strideY = in.strideX;
    std::swap(out.width, out.height);
    out.frame = in.frame + (h - 1) * in.strideY;
  }
  return out;
}

// Whether a reported layout can be shown by one block copy: packed as
// reported and still packed once normalised (a mirrored panel is not).
inline bool IsUsableLayout(const FrameLayout& in) {
  if (!IsPackedLayout(in.strideX, in.strideY, in.width, in.height)) return false;
  const FrameLayout n = NormalizeFrameLayout(in);
  return IsPackedLayout(n.strideX, n.strideY, n.width, n.height);
}

void CloseDirectDraw(Screen& screen);

}  // namespace orvan
