// A forward slide between two full-screen snapshots, as a screen change
// draws it: 8 frames, each cleared, both pictures copied, the bars drawn
// and presented. On the virtual clock the 50 ms pacing costs nothing, so
// the time is the drawing's alone; the "frame" counter is one step of it.
#include <benchmark/benchmark.h>

#include "bench/frames/frame_scene.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/system/clock.h"

namespace {

void SlideFrame(benchmark::State& state) {
  FrameScene& scene = TheFrameScene();
  orvan::Bitmap incoming;
  orvan::MirrorBitmap(incoming, scene.snapshot);
  plat::UseVirtualClock(true);
  plat::BindClockToThisThread();
  for (auto _ : state) {
    SlideScreens(scene.snapshot, incoming, 0, 0, 0, 0, kSlideForward, kBarFixed);
    benchmark::DoNotOptimize(orvan::MainScreen.BackBuffer[0]);
  }
  plat::UseVirtualClock(false);
  state.counters["frame"] =
      benchmark::Counter(8, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SlideFrame)->Name("Frames/Slide")->Unit(benchmark::kMicrosecond);

}  // namespace
