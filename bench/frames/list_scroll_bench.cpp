// The Songs page while its rows move: one frame of a fling through 500
// songs, 7 pixels a frame, so a new row is rendered every eighth frame as
// it comes into view.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frames/frame_scene.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/interface_texts.h"

namespace {

void ListScrollFrame(benchmark::State& state) {
  TheFrameScene();
  LibraryRoot = u"\\Storage Card";
  s_song = u"song", s_Songs = u"songs", s_Shuffle = u"Shuffle";
  LibrarySongs.clear();
  for (int i = 0; i < 500; ++i) {
    const plat::U16 n = plat::FromUtf8(std::to_string(i));
    LibrarySongs.push_back(u"\\Storage Card\\Artist " + n + u"\\Album\\" + n + u" A song title of some length.mp3");
  }
  BuildSongList();
  for (auto _ : state) {
    SongsList.offset -= 7;
    if (SongsList.offset < SongsList.minOffset) SongsList.offset = 0;
    DrawSongsPage();
    benchmark::DoNotOptimize(orvan::MainScreen.BackBuffer[0]);
  }
}
BENCHMARK(ListScrollFrame)->Name("Frames/ListScroll");

}  // namespace
