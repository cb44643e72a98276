// Frames of the interface beside the copy of one whole screen, in one run:
//
//   build/bench/bench_frames
//
// Frames/FullScreenCopy puts a full-screen picture into the 480 x 640 back
// buffer, what every frame costs at the least; each frame benchmark of this
// folder is read as a multiple of it.
#include <benchmark/benchmark.h>

#include "bench/frames/frame_scene.h"
#include "orvan/graphics/bitmap.h"

namespace {

void FullScreenCopy(benchmark::State& state) {
  FrameScene& scene = TheFrameScene();
  for (auto _ : state) {
    orvan::BitmapShowFullScreen(scene.snapshot, orvan::MainScreen, 32);
    benchmark::DoNotOptimize(orvan::MainScreen.BackBuffer[0]);
  }
}
BENCHMARK(FullScreenCopy)->Name("Frames/FullScreenCopy");

}  // namespace

BENCHMARK_MAIN();
