// What the inspection benchmarks share: a folder of generated music files
// mounted as a device folder, and the two timed loops over it, one through
// the audio file object and one through TagLib (average read style) reading
// the same tags and audio properties. The counter files_per_second compares
// them; seconds_read and titles_read show that both read the same. Each run
// makes its files in a folder of its own, so runs side by side never touch
// each other's files.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include "orvan/inspect/audio_file.h"
#include "platform/fs/fs.h"

struct BenchFileSet {
  std::filesystem::path folder;
  std::vector<std::string> hostPaths;
  std::vector<plat::U16> devicePaths;

  // count files named song<i><extension>, made by make(i), mounted at
  // \<name>. With distinct above 0 only the first distinct files are made and
  // the others are hard links to them (song<i> to song<i % distinct>): as
  // many paths to open, far fewer bytes on the disk.
  BenchFileSet(const std::string& name, int count, const std::string& extension,
               const std::function<std::vector<uint8_t>(int)>& make, int distinct = 0) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("orvan-bench-inspect-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    for (int i = 0; i < count; ++i) {
      std::string file = "song" + std::to_string(i) + extension;
      if (distinct > 0 && i >= distinct) {
        std::filesystem::create_hard_link(hostPaths[size_t(i % distinct)], folder / file);
      } else {
        std::vector<uint8_t> bytes = make(i);
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      }
      hostPaths.push_back((folder / file).string());
      devicePaths.push_back(u"\\" + plat::FromUtf8(name) + u"\\" + plat::FromUtf8(file));
    }
    plat::MountFolder(u"\\" + plat::FromUtf8(name), folder.string());
  }
  ~BenchFileSet() { std::filesystem::remove_all(folder); }
};

inline void SetCounters(benchmark::State& state, size_t files, int64_t seconds, int64_t titled) {
  state.counters["files_per_second"] =
      benchmark::Counter(double(state.iterations()) * double(files), benchmark::Counter::kIsRate);
  state.counters["seconds_read"] = double(seconds) / double(state.iterations());
  state.counters["titles_read"] = double(titled) / double(state.iterations());
}

inline void ReadWithOrvan(benchmark::State& state, const BenchFileSet& set) {
  AudioFileInfo info;
  int64_t seconds = 0, titled = 0;
  for (auto _ : state) {
    for (const plat::U16& path : set.devicePaths) {
      AudioSession session(info);
      OpenAudioFile(session, path);
      seconds += GetAudioFileDuration(session);
      TagInfo tags{};
      ReadAudioFileTags(session, &tags, 1, u"");
      titled += tags.Title[0] != 0;
      benchmark::DoNotOptimize(tags.Title[0] + tags.Track);
    }
  }
  SetCounters(state, set.devicePaths.size(), seconds, titled);
}

inline void ReadWithTagLib(benchmark::State& state, const BenchFileSet& set) {
  int64_t seconds = 0, titled = 0;
  for (auto _ : state) {
    for (const std::string& path : set.hostPaths) {
      TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
      if (file.isNull()) continue;
      TagLib::Tag* tag = file.tag();
      titled += !tag->title().isEmpty();
      benchmark::DoNotOptimize(tag->title().size() + tag->artist().size() + tag->album().size() + tag->track() +
                               tag->genre().size() + tag->comment().size() + tag->year());
      if (file.audioProperties()) seconds += file.audioProperties()->lengthInSeconds();
    }
  }
  SetCounters(state, set.hostPaths.size(), seconds, titled);
}
