// Cover and thumbnail decoding: a 1000 x 1000 JPEG and PNG loaded as a
// 45 x 45 list thumbnail (fit 2) and a 162 x 162 cover (fit 4) through
// LoadPicture, beside a full-size decode followed by a resize of the
// decoded Bitmap, the way it would go without scaling in the decoder.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/screen_fixture.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/transforms.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

namespace {

using namespace orvan;

// A device with the two pictures on its card and an open Screen, made once.
struct Setup {
  test::TempDevice device;
  Screen screen;
  Setup() {
    const fixture::Bytes rgba = fixture::PatternRgba(1000, 1000, false);
    device.Write("card/cover.jpg", fixture::AsString(fixture::EncodeJpeg(rgba, 1000, 1000, {.quality = 90})));
    device.Write("card/cover.png", fixture::AsString(fixture::EncodePng(rgba, 1000, 1000)));
    if (!orvan::testing::OpenTestScreen(screen, {.width = 240, .height = 320})) std::abort();
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

const char16_t* PathOf(bool jpeg) { return jpeg ? u"\\Storage Card\\cover.jpg" : u"\\Storage Card\\cover.png"; }

// range(0): 1 JPEG, 0 PNG; range(1): the box side (45 thumbnail, 162 cover).
void LoadScaled(benchmark::State& state) {
  Setup& s = Shared();
  const bool jpeg = state.range(0) == 1;
  const int32_t side = int32_t(state.range(1));
  const int fit = side == 45 ? kFitThumbnail : kFitInside;
  Bitmap bitmap;
  for (auto _ : state) {
    if (!LoadPicture(bitmap, s.screen, PathOf(jpeg), fit, side, side)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(bitmap.Pixels);
  }
  state.SetLabel(jpeg ? "jpeg" : "png");
}

void LoadFullThenResize(benchmark::State& state) {
  Setup& s = Shared();
  const bool jpeg = state.range(0) == 1;
  const int32_t side = int32_t(state.range(1));
  Bitmap full, small;
  for (auto _ : state) {
    if (!LoadPicture(full, s.screen, PathOf(jpeg), kFitNatural, 0, 0) ||
        !ResizeBitmap(small, s.screen, full, side, side, false))
      state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(small.Pixels);
  }
  state.SetLabel(jpeg ? "jpeg" : "png");
}

BENCHMARK(LoadScaled)->ArgsProduct({{1, 0}, {45, 162}})->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFullThenResize)->ArgsProduct({{1, 0}, {45, 162}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
