// Full-screen 480 x 640 graphics operations, ours beside pixman doing the
// same on r5g6b5 in the same run, and memcpy of the same bytes as the limit
// for a plain copy.
//
//   build/bench/bench_graphics
//
// Pairs: Orvan/<op> and Pixman/<op>. Pixman has no colour key and no 0..32
// alpha: the keyed and alpha blits are its OVER with an a8 mask (0/255 for
// the key, the plane scaled to 0..255), the alpha blit OVER with a solid
// mask, darken OVER of translucent black, warp and resize a nearest-filter
// transform.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <vector>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/graphics/transforms.h"
#include "platform/display/display_setup.h"
#include "platform/run/config.h"

using namespace orvan;

namespace {

constexpr int kW = 480, kH = 640;

struct Scene {
  Screen screen;
  Bitmap picture;  // full-screen source, no plane
  Bitmap keyed;    // the same with a quarter of the pixels equal to the key
  Bitmap planed;   // the same with a plane of mixed alphas
  Bitmap small;    // 320 x 427 source for the resize
  Bitmap scratch;
  std::vector<uint8_t> keyMask, planeMask;  // a8 masks for pixman
  pixman_image_t* pxDst = nullptr;
  pixman_image_t* pxSrc = nullptr;
  pixman_image_t* pxSmall = nullptr;
  pixman_image_t* pxKeyMask = nullptr;
  pixman_image_t* pxPlaneMask = nullptr;
  pixman_image_t* pxScratch = nullptr;
  std::vector<uint16_t> scratchBits;
};

Scene& TheScene() {
  static Scene* scene = [] {
    Scene* s = new Scene;
    plat::GetConfig().screenWidth = kW;
    plat::GetConfig().screenHeight = kH;
    plat::ResetDisplay();
    uint8_t access = kAccessRawFrameBuffer;
    ScreenOpen(s->screen, plat::Hwnd::None, access);
    std::mt19937 random(7);
    BitmapCreate(s->picture, s->screen, kW, kH, 0, false, 0);
    for (int i = 0; i < kW * kH; i++) s->picture.Pixels[i] = uint16_t(random());
    CopyBitmapRect(s->keyed, s->picture, 0, 0, 0, 0, 0);
    s->keyMask.resize(size_t(kW) * kH);
    for (int i = 0; i < kW * kH; i++) {
      const bool key = i == 0 || random() % 4 == 0;
      if (key) s->keyed.Pixels[i] = s->keyed.Pixels[0];
      s->keyMask[size_t(i)] = key ? 0 : 255;
    }
    BitmapCreate(s->planed, s->screen, kW, kH, 0, true, 0);
    std::memcpy(s->planed.Pixels, s->picture.Pixels, size_t(kW) * kH * 2);
    s->planeMask.resize(size_t(kW) * kH);
    for (int i = 0; i < kW * kH; i++) {
      const int r = int(random() % 3);
      const uint8_t a = uint8_t(r == 0 ? 0 : (r == 1 ? 32 : random() % 33));
      s->planed.Plane[i] = a;
      s->planeMask[size_t(i)] = uint8_t(a * 255 / 32);
    }
    BitmapCreate(s->small, s->screen, 320, 427, 0, false, 0);
    for (int i = 0; i < 320 * 427; i++) s->small.Pixels[i] = uint16_t(random());

    s->pxDst = pixman_image_create_bits(PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(s->screen.BackBuffer), kW * 2);
    s->pxSrc = pixman_image_create_bits(PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(s->picture.Pixels), kW * 2);
    s->pxSmall = pixman_image_create_bits(PIXMAN_r5g6b5, 320, 427, reinterpret_cast<uint32_t*>(s->small.Pixels), 320 * 2);
    s->pxKeyMask = pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(s->keyMask.data()), kW);
    s->pxPlaneMask = pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(s->planeMask.data()), kW);
    s->scratchBits.resize(size_t(kW) * (kH + kH / 2 + 2));
    s->pxScratch = pixman_image_create_bits(PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(s->scratchBits.data()), kW * 2);
    return s;
  }();
  return *scene;
}

constexpr int64_t kFrameBytes = int64_t(kW) * kH * 2;

void Done(benchmark::State& state) { state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes); }

// --- the limit -----------------------------------------------------------

void Memcpy(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    std::memcpy(s.screen.BackBuffer, s.picture.Pixels, size_t(kFrameBytes));
    benchmark::ClobberMemory();
  }
  Done(state);
}
BENCHMARK(Memcpy);

// --- copy ----------------------------------------------------------------

void OrvanCopy(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) BlitRectToView(s.picture, s.screen, 0, 0, 0, 0, 0, 0, SRCCOPY, 32);
  Done(state);
}
void PixmanCopy(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s.pxSrc, nullptr, s.pxDst, 0, 0, 0, 0, 0, 0, kW, kH);
  Done(state);
}
BENCHMARK(OrvanCopy)->Name("Orvan/copy");
BENCHMARK(PixmanCopy)->Name("Pixman/copy");

// --- alpha blit (one alpha for the whole picture) -------------------------

void OrvanAlpha(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) BlitRectToView(s.picture, s.screen, 0, 0, 0, 0, 0, 0, BLIT_ALPHA, 20);
  Done(state);
}
void PixmanAlpha(benchmark::State& state) {
  Scene& s = TheScene();
  pixman_color_t alpha{0, 0, 0, uint16_t(20 * 0xFFFF / 32)};
  pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s.pxSrc, mask, s.pxDst, 0, 0, 0, 0, 0, 0, kW, kH);
  pixman_image_unref(mask);
  Done(state);
}
BENCHMARK(OrvanAlpha)->Name("Orvan/alpha_blit");
BENCHMARK(PixmanAlpha)->Name("Pixman/alpha_blit");

// --- keyed blit -----------------------------------------------------------

void OrvanKeyed(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) BlitRectToView(s.keyed, s.screen, 0, 0, 0, 0, 0, 0, BLIT_KEYED, 32);
  Done(state);
}
void PixmanKeyed(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s.pxSrc, s.pxKeyMask, s.pxDst, 0, 0, 0, 0, 0, 0, kW, kH);
  Done(state);
}
BENCHMARK(OrvanKeyed)->Name("Orvan/keyed_blit");
BENCHMARK(PixmanKeyed)->Name("Pixman/keyed_blit");

// --- per-pixel alpha blit -------------------------------------------------

void OrvanPixelAlpha(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) BlitRectToView(s.planed, s.screen, 0, 0, 0, 0, 0, 0, BLIT_PIXEL_ALPHA, 32);
  Done(state);
}
void PixmanPixelAlpha(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s.pxSrc, s.pxPlaneMask, s.pxDst, 0, 0, 0, 0, 0, 0, kW, kH);
  Done(state);
}
BENCHMARK(OrvanPixelAlpha)->Name("Orvan/pixel_alpha_blit");
BENCHMARK(PixmanPixelAlpha)->Name("Pixman/pixel_alpha_blit");

// --- fill -----------------------------------------------------------------

void OrvanFill(benchmark::State& state) {
  Scene& s = TheScene();
  Brush brush;
  BrushSetColor(brush, 0x1234);
  ScreenSelectObject(s.screen, &brush);
  for (auto _ : state) ScreenFillRect(s.screen, 0, 0, kW, kH, 32);
  ScreenSelectObject(s.screen, nullptr);
  s.screen.SelectedBrush = nullptr;
  Done(state);
}
void PixmanFill(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state)
    pixman_fill(reinterpret_cast<uint32_t*>(s.screen.BackBuffer), kW * 2 / 4, 16, 0, 0, kW, kH, 0x1234);
  Done(state);
}
BENCHMARK(OrvanFill)->Name("Orvan/fill");
BENCHMARK(PixmanFill)->Name("Pixman/fill");

void OrvanFillAlpha(benchmark::State& state) {
  Scene& s = TheScene();
  Brush brush;
  BrushSetColor(brush, 0x1234);
  ScreenSelectObject(s.screen, &brush);
  for (auto _ : state) ScreenFillRect(s.screen, 0, 0, kW, kH, 12);
  s.screen.SelectedBrush = nullptr;
  Done(state);
}
void PixmanFillAlpha(benchmark::State& state) {
  Scene& s = TheScene();
  pixman_color_t colour{0x1000, 0x4000, 0xA000, uint16_t(12 * 0xFFFF / 32)};
  pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, s.pxDst, 0, 0, 0, 0, 0, 0, kW, kH);
  pixman_image_unref(solid);
  Done(state);
}
BENCHMARK(OrvanFillAlpha)->Name("Orvan/fill_alpha");
BENCHMARK(PixmanFillAlpha)->Name("Pixman/fill_alpha");

// --- darken ---------------------------------------------------------------

void OrvanDarken(benchmark::State& state) {
  Scene& s = TheScene();
  // The work per pixel does not depend on its value, so the frame is not
  // restored between runs (the timer's pause would cost more than the copy).
  std::memcpy(s.screen.BackBuffer, s.picture.Pixels, size_t(kFrameBytes));
  for (auto _ : state) ScreenDarken(s.screen, 20);
  Done(state);
}
void PixmanDarken(benchmark::State& state) {
  Scene& s = TheScene();
  pixman_color_t shade{0, 0, 0, uint16_t(12 * 0xFFFF / 32)};
  pixman_image_t* solid = pixman_image_create_solid_fill(&shade);
  std::memcpy(s.screen.BackBuffer, s.picture.Pixels, size_t(kFrameBytes));
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, s.pxDst, 0, 0, 0, 0, 0, 0, kW, kH);
  pixman_image_unref(solid);
  Done(state);
}
BENCHMARK(OrvanDarken)->Name("Orvan/darken");
BENCHMARK(PixmanDarken)->Name("Pixman/darken");

// --- warp: the full picture onto a trapezoid as wide and tall as the screen

void OrvanWarp(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) WarpBitmapTrapezoid(s.scratch, s.screen, s.picture, 0, 0, kW, 80, 0, kH - 1, kW, kH - 81, 0, false);
  Done(state);
}
void PixmanWarp(benchmark::State& state) {
  Scene& s = TheScene();
  // The same side-cover shape as a projective transform: destination
  // column x shows source column x, its rows squeezed towards the middle
  // by 1 - (160/640) x / 480.
  pixman_transform_t t;
  const double k = (160.0 / 640.0) / kW;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(1.0);
  t.matrix[1][0] = pixman_double_to_fixed(0.0);
  t.matrix[1][1] = pixman_double_to_fixed(1.0);
  t.matrix[2][0] = pixman_double_to_fixed(-k);
  t.matrix[2][2] = pixman_double_to_fixed(1.0);
  pixman_image_set_transform(s.pxSrc, &t);
  pixman_image_set_filter(s.pxSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s.pxSrc, nullptr, s.pxScratch, 0, 0, 0, 0, 0, 0, kW, kH);
  pixman_image_set_transform(s.pxSrc, nullptr);
  Done(state);
}
BENCHMARK(OrvanWarp)->Name("Orvan/warp");
BENCHMARK(PixmanWarp)->Name("Pixman/warp");

// --- resize: 320 x 427 up to the screen ------------------------------------

void OrvanResize(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) ResizeBitmap(s.scratch, s.screen, s.small, kW, kH, false);
  Done(state);
}
void PixmanResize(benchmark::State& state) {
  Scene& s = TheScene();
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(320.0 / kW), pixman_double_to_fixed(427.0 / kH));
  pixman_image_set_transform(s.pxSmall, &t);
  pixman_image_set_filter(s.pxSmall, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s.pxSmall, nullptr, s.pxScratch, 0, 0, 0, 0, 0, 0, kW, kH);
  pixman_image_set_transform(s.pxSmall, nullptr);
  Done(state);
}
BENCHMARK(OrvanResize)->Name("Orvan/resize");
BENCHMARK(PixmanResize)->Name("Pixman/resize");

}  // namespace

BENCHMARK_MAIN();
