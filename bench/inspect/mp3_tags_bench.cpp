// Tags and duration of 2,000 generated MP3 files (ID3v2.3 tags with a cover
// picture, a Xing frame, constant-bitrate frames), read by the audio file
// object and, in the same run, by TagLib (average read style) reading the
// same tags and audio properties. The counter files_per_second compares them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include "orvan/inspect/audio_file.h"
#include "platform/fs.h"
#include "tests/support/audio_bytes.h"

using namespace audio_bytes;

namespace {

constexpr int kFiles = 2000;

struct SongSet {
  std::filesystem::path folder;
  std::vector<std::string> hostPaths;
  std::vector<plat::U16> devicePaths;

  SongSet() {
    folder = std::filesystem::temp_directory_path() / "orvan-bench-inspect-mp3";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const uint32_t word = MpegWord(1, 3, 9, 0);  // 128 kbit/s, 44100 Hz
    for (int i = 0; i < kFiles; ++i) {
      std::string name = "song" + std::to_string(i) + ".mp3";
      size_t frames = 60 + size_t(i % 7) * 30;
      Bytes file = Id3Tag(3,
                          {Id3Frame(3, "TIT2", Latin1("Song number " + std::to_string(i))),
                           Id3Frame(3, "TPE1", Utf16Le(u"The Artist")), Id3Frame(3, "TALB", Latin1("The Album")),
                           Id3Frame(3, "TRCK", Latin1(std::to_string(i % 20 + 1) + "/20")),
                           Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, FakeJpeg(10000 + size_t(i % 5) * 8000, i)))},
                          512);
      Append(file, XingFrame(word, 417, 32, uint32_t(frames)));
      Append(file, Frames(word, 417, frames));
      std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
      hostPaths.push_back((folder / name).string());
      devicePaths.push_back(u"\\" + plat::FromUtf8(name));
    }
    plat::MountFolder(u"\\", folder.string());
  }
  ~SongSet() { std::filesystem::remove_all(folder); }
};

SongSet& Songs() {
  static SongSet songs;
  return songs;
}

void BM_OrvanMp3TagsAndDuration(benchmark::State& state) {
  SongSet& songs = Songs();
  AudioFileInfo info;
  int64_t seconds = 0;
  for (auto _ : state) {
    for (const plat::U16& path : songs.devicePaths) {
      AudioSession session(info);
      OpenAudioFile(session, path);
      seconds += GetAudioFileDuration(session);
      TagInfo tags{};
      ReadAudioFileTags(session, &tags, 1, u"");
      benchmark::DoNotOptimize(tags.Title[0] + tags.Track);
    }
  }
  state.counters["files_per_second"] = benchmark::Counter(double(state.iterations()) * kFiles, benchmark::Counter::kIsRate);
  state.counters["seconds_read"] = double(seconds) / double(state.iterations());
}

void BM_TagLibMp3TagsAndDuration(benchmark::State& state) {
  SongSet& songs = Songs();
  int64_t seconds = 0;
  for (auto _ : state) {
    for (const std::string& path : songs.hostPaths) {
      TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
      if (file.isNull()) continue;
      TagLib::Tag* tag = file.tag();
      benchmark::DoNotOptimize(tag->title().size() + tag->artist().size() + tag->album().size() + tag->track());
      if (file.audioProperties()) seconds += file.audioProperties()->lengthInSeconds();
    }
  }
  state.counters["files_per_second"] = benchmark::Counter(double(state.iterations()) * kFiles, benchmark::Counter::kIsRate);
  state.counters["seconds_read"] = double(seconds) / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_OrvanMp3TagsAndDuration)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TagLibMp3TagsAndDuration)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
