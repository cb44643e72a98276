// The library scan and the list-file read of a 10,000-song tree (1,000
// album folders under 100 artists), beside a bare walk of the same tree.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/lists/list_files.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs.h"
#include "platform/run/config.h"

namespace {

namespace fs = std::filesystem;

// 100 x 10 x 10 gives 10,000 songs in 1,000 album folders; the checks after the timed loops use
// the same products.
constexpr int kArtists = 100, kAlbumsPerArtist = 10, kSongsPerAlbum = 10;

// Made once for the whole run; removed at exit.
struct Tree {
  std::string root;
  Tree() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "orvan-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    for (int a = 0; a < kArtists; ++a)
      for (int b = 0; b < kAlbumsPerArtist; ++b) {
        fs::path album = fs::path(root) / "card" / ("Artist " + std::to_string(a)) / ("Album " + std::to_string(b));
        fs::create_directories(album);
        // Opening the stream is enough to create the file, which stays empty: the tree offers
        // names and folders but no audio data. The folder.jpg gives each album one entry that is
        // not a song.
        for (int s = 0; s < kSongsPerAlbum; ++s) std::ofstream(album / ("Track " + std::to_string(s) + ".mp3"));
        std::ofstream(album / "folder.jpg");
      }
    plat::GetConfig().deviceDir = root + "/device";
    plat::GetConfig().cardDir = root + "/card";
    if (!plat::MountDefaults()) std::abort();
    LibraryRoot = u"\\Storage Card";
  }
  ~Tree() {
    // With the error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

Tree& TheTree() {
  // Built on the first call, which each benchmark makes before its loop, so creating the files is
  // not timed.
  static Tree tree;
  return tree;
}

void BM_BareWalk(benchmark::State& state) {
  std::string card = TheTree().root + "/card";
  for (auto _ : state) {
    size_t songs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(card))
      if (entry.path().extension() == ".mp3") ++songs;
    benchmark::DoNotOptimize(songs);
  }
}

void BM_SearchLibrary(benchmark::State& state) {
  TheTree();
  for (auto _ : state) {
    // Each pass starts from an empty list, so the count checked after the loop is that of the last
    // scan alone.
    LibrarySongs.clear();
    benchmark::DoNotOptimize(SearchLibrary(LibraryRoot));
  }
  if (LibrarySongCount() != kArtists * kAlbumsPerArtist * kSongsPerAlbum) state.SkipWithError("wrong song count");
}

void BM_ReadListFiles(benchmark::State& state) {
  TheTree();
  LibrarySongs.clear();
  // One untimed scan fills the lists and SaveLists writes them out; the loop then clears the lists
  // and loads them again, so the clearing is timed too.
  SearchLibrary(LibraryRoot);
  PlayList.clear();
  NowPlayingAlpha = 10;
  SaveLists();
  for (auto _ : state) {
    ClearLibraryLists();
    LoadLibraryOnStart();
    benchmark::DoNotOptimize(LibrarySongs.data());
  }
  // The last load has to bring back 100 x 10 = 1,000 folders, or the run is reported as an error.
  if (FolderCount() != kArtists * kAlbumsPerArtist) state.SkipWithError("wrong folder count");
}

}  // namespace

BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadListFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
