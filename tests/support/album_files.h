// Songs for album-folder fixtures: a few silent MP3 frames behind an ID3v2.3
// tag with title, artist, album and, when given, an embedded cover.
#pragma once

#include <string>

#include "tests/support/audio_bytes.h"

namespace test {

inline std::string TaggedMp3(std::string_view title, std::string_view artist, std::string_view album,
                             const audio_bytes::Bytes& cover = {}) {
  using namespace audio_bytes;
  std::vector<Bytes> frames;
  if (!title.empty()) frames.push_back(Id3Frame(3, "TIT2", Latin1(title)));
  if (!artist.empty()) frames.push_back(Id3Frame(3, "TPE1", Latin1(artist)));
  if (!album.empty()) frames.push_back(Id3Frame(3, "TALB", Latin1(album)));
  if (!cover.empty()) frames.push_back(Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, cover)));
  Bytes file = Id3Tag(3, frames);
  Append(file, Frames(MpegWord(1, 3, 9, 0), 417, 40));
  return std::string(file.begin(), file.end());
}


}  // namespace test
