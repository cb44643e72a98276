// The album flow while a finger drags it: the view turned to 640 x 480,
// three loaded covers a side, an offset that changes every frame so the
// centre and the incoming cover are warped again each time.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/frames/frame_scene.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"

namespace {

void AlbumFlowDragFrame(benchmark::State& state) {
  TheFrameScene();
  // TheFrameScene sets the portrait sizes on its first call only, so the rotation and sizes
  // changed here last until the lines after the loop put them back.
  orvan::ScreenApplyRotation(orvan::MainScreen, orvan::kRotation90);
  ScreenWidth = 640;
  ScreenHeight = 480;
  FlowCoverSize = 300;
  // Works out to 40 + 150 = 190 for the side width and 480 - 90 = 390 for the baseline.
  FlowSideWidth = (20 << 1) + FlowCoverSize / 2;
  FlowBaseline = ScreenHeight - (45 << 1);
  AlbumFolders.clear();
  for (int i = 0; i < 8; ++i) AlbumFolders.push_back({u"\\Storage Card\\A" + plat::FromUtf8(std::to_string(i)), 0, 0});
  AssignAF(8);
  std::mt19937 random(3);
  // Flow items are numbered from 1 here. Each cover gets its pixels before its state says loaded.
  for (int n = 1; n <= 8; ++n) {
    AlbumFlowItem& item = *FlowItem(n);
    orvan::BitmapCreate(item.Cover, orvan::MainScreen, FlowCoverSize, FlowCoverSize, 0, false, 0);
    for (int i = 0; i < FlowCoverSize * FlowCoverSize; ++i) item.Cover.Pixels[i] = uint16_t(random());
    item.LoadState.store(kFlowLoadedByUi);
  }
  // Centre 4 of 8 leaves three covers before it and four after, enough for three on each side.
  SetFlowCenter(4);
  CenterFlowCover(4);
  for (int n : {FlowLeft1, FlowLeft2, FlowLeft3}) PlaceFlowCover(n, kFlowLeft, 0);
  for (int n : {FlowRight1, FlowRight2, FlowRight3}) PlaceFlowCover(n, kFlowRight, 0);
  float offset = 0;
  for (auto _ : state) {
    // Runs 7, 14 and on to 63, wraps to -60, then climbs by 7 to 66 and wraps again: 19 offsets a
    // cycle, with both signs.
    offset = offset >= 60 ? -60 : offset + 7;
    DrawAlbumFlowScreen(offset == 0 ? 1 : offset);
    benchmark::DoNotOptimize(orvan::MainScreen.BackBuffer[0]);
  }
  AssignAF(0);
  orvan::ScreenApplyRotation(orvan::MainScreen, orvan::kRotation0);
  ScreenWidth = 480;
  ScreenHeight = 640;
}
BENCHMARK(AlbumFlowDragFrame)->Name("Frames/AlbumFlowDrag");

}  // namespace
