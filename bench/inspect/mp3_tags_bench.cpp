// Tags and duration of 2,000 generated MP3 files (ID3v2.3 tags with a cover
// picture, a Xing frame, constant-bitrate frames), read by the audio file
// object and, in the same run, by TagLib (average read style) reading the
// same tags and audio properties; and of 1,000 paths to MP3s whose tag holds
// a 2.4 MB cover (20 files, each under 50 names), the cover after the texts
// as most taggers write it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/inspect/file_set.h"
#include "tests/support/audio_bytes.h"

using namespace audio_bytes;

namespace {

constexpr int kFiles = 2000;

constexpr int kLargeCoverPaths = 1000;
constexpr int kLargeCoverFiles = 20;
constexpr size_t kLargeCoverBytes = 2400 * 1000;

Bytes SongFile(int i, size_t coverBytes) {
  const uint32_t word = MpegWord(1, 3, 9, 0);  // 128 kbit/s, 44100 Hz
  size_t frames = 60 + size_t(i % 7) * 30;
  Bytes file = Id3Tag(3,
                      {Id3Frame(3, "TIT2", Latin1("Song number " + std::to_string(i))),
                       Id3Frame(3, "TPE1", Utf16Le(u"The Artist")), Id3Frame(3, "TALB", Latin1("The Album")),
                       Id3Frame(3, "TRCK", Latin1(std::to_string(i % 20 + 1) + "/20")),
                       Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, FakeJpeg(coverBytes, uint32_t(i))))},
                      512);
  Append(file, XingFrame(word, 417, 32, uint32_t(frames)));
  Append(file, Frames(word, 417, frames));
  return file;
}

const BenchFileSet& Songs() {
  static BenchFileSet songs("mp3", kFiles, ".mp3", [](int i) { return SongFile(i, 10000 + size_t(i % 5) * 8000); });
  return songs;
}

const BenchFileSet& LargeCoverSongs() {
  static BenchFileSet songs(
      "mp3-large-cover", kLargeCoverPaths, ".mp3", [](int i) { return SongFile(i, kLargeCoverBytes); },
      kLargeCoverFiles);
  return songs;
}

void BM_OrvanMp3TagsAndDuration(benchmark::State& state) { ReadWithOrvan(state, Songs()); }
void BM_TagLibMp3TagsAndDuration(benchmark::State& state) { ReadWithTagLib(state, Songs()); }
void BM_OrvanMp3LargeCover(benchmark::State& state) { ReadWithOrvan(state, LargeCoverSongs()); }
void BM_TagLibMp3LargeCover(benchmark::State& state) { ReadWithTagLib(state, LargeCoverSongs()); }

}  // namespace

BENCHMARK(BM_OrvanMp3TagsAndDuration)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TagLibMp3TagsAndDuration)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OrvanMp3LargeCover)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TagLibMp3LargeCover)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
