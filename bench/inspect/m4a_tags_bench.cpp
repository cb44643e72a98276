// Tags and duration of 2,000 generated M4A files (an AAC track with its
// full sample tables for 2 to 5 minutes of audio, an iTunes item list with
// a cover, half of them with the movie atom after the media data), read by
// the audio file object and, in the same run, by TagLib (average read style)
// reading the same tags and audio properties.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/inspect/file_set.h"
#include "tests/support/mp4_builder.h"

using namespace mp4build;

namespace {

constexpr int kFiles = 2000;

Bytes SongFile(int i) {
  const uint32_t rate = 44100, frames = uint32_t((120 + i % 180) * rate / 1024);
  Bytes sizes = Cat({U32(0), U32(0), U32(frames)});
  for (uint32_t f = 0; f < frames; ++f) Append(sizes, U32(340 + (f * 2654435761u >> 25)));
  Bytes offsets = Cat({U32(0), U32(frames / 44)});
  for (uint32_t c = 0; c < frames / 44; ++c) Append(offsets, U32(4096 + c * 16384));
  Bytes tables = Cat({Box("stsz", sizes), Box("stco", offsets), Table("stsc", {{1, 44, 1}})});
  M4aTags tags;
  tags.title = "Song number " + std::to_string(i);
  tags.artist = "The Artist";
  tags.album = "The Album";
  tags.genre = "Electronic";
  tags.date = "2011-03-04";
  tags.track = i % 20 + 1;
  tags.totalTracks = 20;
  Bytes items = TagItems(tags);
  Bytes cover = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  cover.resize(12000 + size_t(i % 5) * 6000, uint8_t(i));
  Append(items, Box("covr", Data(13, cover)));
  Bytes moov = Box("moov", Cat({FullBox("mvhd", 0, 0, Zeros(96)),
                                AudioTrak(rate, frames * 1024, AudioSpecificConfig(), tables), Udta(items)}));
  Bytes mdat = Box("mdat", Zeros(32768));
  return i % 2 ? Cat({Ftyp(), moov, mdat}) : Cat({Ftyp(), mdat, moov});
}

const BenchFileSet& M4aSongs() {
  static BenchFileSet songs("m4a", kFiles, ".m4a", SongFile);
  return songs;
}

void BM_OrvanM4aTagsAndDuration(benchmark::State& state) { ReadWithOrvan(state, M4aSongs()); }
void BM_TagLibM4aTagsAndDuration(benchmark::State& state) { ReadWithTagLib(state, M4aSongs()); }

}  // namespace

BENCHMARK(BM_OrvanM4aTagsAndDuration)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TagLibM4aTagsAndDuration)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
