// What a frame costs the window back end at 480 x 640, in one run:
//
//   xvfb-run -a build/bench/bench_display
//
// Each benchmark writes a whole picture into the panel (as a frame of the
// interface does) and hands the frame to the window. Present/Whole changes
// every row, Present/Band20 twenty rows, Present/Unchanged none (neither
// uploaded nor presented); Present/WriteOnly writes the picture without
// handing it over, what all three cost before the window's share. Needs a
// display to open the window on.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_window.h"
#include "platform/run/config.h"

namespace {

constexpr int kWidth = 480, kHeight = 640;

struct Window {
  bool open = false;
  std::string error;
  plat::RawFrameBufferRecord raw;
  std::vector<uint16_t> pictures[2];

  Window() {
    plat::GetConfig().screenWidth = kWidth;
    plat::GetConfig().screenHeight = kHeight;
    plat::GetConfig().zoom = 1;
    plat::ResetDisplay();
    open = plat::StartDisplayWindow(&error) && plat::GetRawFrameBuffer(&raw);
    for (int k = 0; k < 2; k++) {
      pictures[k].resize(size_t(kWidth) * kHeight);
      for (size_t i = 0; i < pictures[k].size(); i++) pictures[k][i] = uint16_t((i + size_t(k) * 977) * 2654435761u >> 9);
    }
  }
  void Write(const std::vector<uint16_t>& picture) {
    for (int y = 0; y < kHeight; y++)
      std::memcpy(raw.frame + y * raw.strideY, picture.data() + size_t(y) * kWidth, size_t(kWidth) * 2);
  }
};

Window& TheWindow() {
  static Window window;
  return window;
}

// Runs frames whose picture is the one pick(i) gives, counting presents.
template <typename Pick>
void Frames(benchmark::State& state, bool handOver, Pick pick) {
  Window& w = TheWindow();
  if (!w.open) {
    state.SkipWithError(("no window: " + w.error).c_str());
    return;
  }
  const plat::DisplayWindowCounts before = plat::GetDisplayWindowCounts();
  uint64_t i = 0;
  for (auto _ : state) {
    w.Write(pick(i++));
    if (handOver) plat::RawFrameBufferWritten();
  }
  const plat::DisplayWindowCounts after = plat::GetDisplayWindowCounts();
  state.counters["presents_per_frame"] = double(after.presents - before.presents) / double(state.iterations());
  state.counters["rows_per_frame"] = double(after.rowsUploaded - before.rowsUploaded) / double(state.iterations());
}

void Whole(benchmark::State& state) {
  Window& w = TheWindow();
  Frames(state, true, [&](uint64_t i) -> const std::vector<uint16_t>& { return w.pictures[i % 2]; });
}

void Band20(benchmark::State& state) {
  Window& w = TheWindow();
  static std::vector<uint16_t> banded;
  banded = w.pictures[0];
  Frames(state, true, [&](uint64_t i) -> const std::vector<uint16_t>& {
    for (size_t at = size_t(600) * kWidth; at < size_t(620) * kWidth; at++) banded[at] = uint16_t(i + at);
    return banded;
  });
}

void Unchanged(benchmark::State& state) {
  Window& w = TheWindow();
  Frames(state, true, [&](uint64_t) -> const std::vector<uint16_t>& { return w.pictures[0]; });
}

void WriteOnly(benchmark::State& state) {
  Window& w = TheWindow();
  Frames(state, false, [&](uint64_t) -> const std::vector<uint16_t>& { return w.pictures[0]; });
}

BENCHMARK(Whole)->Name("Present/Whole")->Unit(benchmark::kMicrosecond);
BENCHMARK(Band20)->Name("Present/Band20")->Unit(benchmark::kMicrosecond);
BENCHMARK(Unchanged)->Name("Present/Unchanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteOnly)->Name("Present/WriteOnly")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
