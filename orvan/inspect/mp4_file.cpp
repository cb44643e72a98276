/*
 * Opens an MP4 stream in one of three modes, then answers queries from what the opening walk
 * stored. The open functions differ only in two flags, set before the walk fills the Mp4File.
 * Track queries share one bounds check, and the named tag getters share one search of the tag
 * list. Queries take the file as const, so their order does not matter.
 */
#include "orvan/inspect/mp4_file.h"

#include <new>

#include "orvan/inspect/mp4_atoms.h"
#include "orvan/inspect/mp4_source.h"

// Callbacks and flags must be in place before Mp4ReadTopAtoms, which is handed nothing but the
// file. Running out of memory during the walk frees the half-filled file and gives null instead of
// an exception.
static std::unique_ptr<Mp4File> OpenInMode(const Mp4Callbacks& callbacks, bool metadataOnly, bool audioOnly) {
  try {
    auto file = std::make_unique<Mp4File>();
    file->Callbacks = callbacks;
    file->MetadataOnly = metadataOnly;
    file->AudioOnly = audioOnly;
    Mp4ReadTopAtoms(*file);
    return file;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<Mp4File> Mp4Open(const Mp4Callbacks& callbacks) { return OpenInMode(callbacks, false, false); }

std::unique_ptr<Mp4File> Mp4OpenForAudio(const Mp4Callbacks& callbacks) { return OpenInMode(callbacks, false, true); }

std::unique_ptr<Mp4File> Mp4OpenMetadataOnly(const Mp4Callbacks& callbacks) {
  return OpenInMode(callbacks, true, false);
}

// A count equal to the cap already gives false: 99999 headers pass, 100000 do not.
bool Mp4TagsAsMetadataOnly(const Mp4File& file) { return file.AudioOnly && file.AtomCount < kMp4MaxAtoms; }

void Mp4Close(std::unique_ptr<Mp4File>& file) { file.reset(); }

int32_t Mp4GetTrackCount(const Mp4File& file) { return int32_t(file.Tracks.size()); }

static const Mp4Track* TrackAt(const Mp4File& file, int32_t track) {
  // An index of -1 or one equal to the track count gives null, which the callers turn into their
  // own failure values. The pointer belongs to the file and dies with it.
  return track >= 0 && track < Mp4GetTrackCount(file) ? file.Tracks[track].get() : nullptr;
}

uint32_t Mp4GetTimeScale(const Mp4File& file, int32_t track) {
  const Mp4Track* t = TrackAt(file, track);
  return t ? t->TimeScale : 0;
}

uint32_t Mp4GetAvgBitrate(const Mp4File& file, int32_t track) {
  const Mp4Track* t = TrackAt(file, track);
  return t ? t->AvgBitrate : 0;
}

uint64_t Mp4GetSampleCount(const Mp4File& file, int32_t track) {
  const Mp4Track* t = TrackAt(file, track);
  uint64_t total = 0;
  if (t)
    for (uint32_t count : t->SttsSampleCounts) total += count;
  return total;
}

int Mp4CopyDecoderConfig(const Mp4File& file, int32_t track, std::vector<uint8_t>* config) {
  config->clear();
  const Mp4Track* t = TrackAt(file, track);
  if (!t) return 1;
  try {
    *config = t->DecoderConfig;
  } catch (const std::bad_alloc&) {
    // A failed copy gives the same 1 as a bad index.
    return 1;
  }
  return 0;
}

uint64_t Mp4GetPlayDuration(const Mp4File& file, int32_t track) {
  const Mp4Track* t = TrackAt(file, track);
  if (!t || t->MediaDuration == kMp4NoDuration) return kMp4NoDuration;
  // The composition offset of the first run that holds any sample.
  uint64_t offset = 0, samples = 0;
  // Runs with a count of 0 are passed over: counts 0 and 5 with offsets 7 and 20 pick 20, so a
  // duration of 1000 becomes 980.
  for (size_t i = 0; i < t->CttsSampleCounts.size(); ++i) {
    samples += t->CttsSampleCounts[i];
    if (samples > 0) {
      offset = t->CttsOffsets[i];
      break;
    }
  }
  // Without the test, an offset past the duration would wrap the unsigned subtraction to a huge
  // value.
  return offset > t->MediaDuration ? 0 : t->MediaDuration - offset;
}

static bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x + 32);
    if (y >= 'A' && y <= 'Z') y = char(y + 32);
    if (x != y) return false;
  }
  return true;
}

// A tag with empty text still returns 1, so the result, not the text, tells whether the tag
// exists.
int Mp4FindTag(const Mp4File& file, std::string_view name, std::string* value) {
  value->clear();
  for (const Mp4Tag& tag : file.Tags) {
    if (SameNoCase(tag.Name, name)) {
      *value = tag.Value;
      return 1;
    }
  }
  return 0;
}

int Mp4GetTitle(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "title", value); }
int Mp4GetArtist(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "artist", value); }
int Mp4GetAlbum(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "album", value); }
int Mp4GetDate(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "date", value); }
int Mp4GetComment(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "comment", value); }
int Mp4GetGenre(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "genre", value); }
int Mp4GetTrack(const Mp4File& file, std::string* value) { return Mp4FindTag(file, "track", value); }

int FuzzMp4Reader(const uint8_t* data, size_t size) {
  for (int mode = 0; mode < 3; ++mode) {
    SpanSource source(data, size);
    // Each mode gets a fresh cursor starting at 0. The callbacks keep its address, so it is
    // declared before the file and outlives it.
    Mp4SourceCursor cursor{&source, 0};
    Mp4Callbacks callbacks = Mp4SourceCallbacks(&cursor);
    std::unique_ptr<Mp4File> file =
        mode == 0 ? Mp4Open(callbacks) : mode == 1 ? Mp4OpenForAudio(callbacks) : Mp4OpenMetadataOnly(callbacks);
    if (!file) continue;
    std::vector<uint8_t> config;
    // Runs from -1 to the count itself to reach both out-of-range sides.
    for (int32_t t = -1; t <= Mp4GetTrackCount(*file); ++t) {
      Mp4GetTimeScale(*file, t);
      Mp4GetAvgBitrate(*file, t);
      Mp4GetSampleCount(*file, t);
      Mp4GetPlayDuration(*file, t);
      Mp4CopyDecoderConfig(*file, t, &config);
    }
    std::string value;
    for (const char* name : {"title", "ARTIST", "album", "date", "comment", "genre", "track", "cover"})
      Mp4FindTag(*file, name, &value);
    Mp4Close(file);
  }
  return 0;
}
