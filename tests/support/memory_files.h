// Files held in memory for the audio file object: a path maps to bytes.
#pragma once

#include <map>
#include <memory>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"
#include "tests/support/audio_bytes.h"

struct MemoryFiles {
  std::map<plat::U16, audio_bytes::Bytes> files;

  // Makes info read its files from here.
  void Serve(AudioFileInfo& info) {
    info.OpenSource = [this](plat::U16View path) -> std::shared_ptr<ByteSource> {
      auto it = files.find(plat::U16(path));
      if (it == files.end()) return nullptr;
      return std::make_shared<MemorySource>(it->second);
    };
  }
};

// One file in memory opened with the whole try order.
struct OpenedBytes {
  OpenedBytes(const audio_bytes::Bytes& bytes, plat::U16 path) {
    files.files[path] = bytes;
    files.Serve(info);
    ok = info.Open(path);
  }
  AudioFileInfo info;
  MemoryFiles files;
  int ok;
};
