// The MP4 container reader.
//
// MP4, M4A and 3GP files are ISO base media files: a tree of atoms (boxes).
// The reader never touches a file itself; it pulls bytes through two
// callbacks, so the same code reads a file, a memory span or a fuzzer's input.
// The whole tree is read while the file is opened: later queries do no input.
//
// Three modes:
//   full           every track with its sample description, decoder
//                  configuration, time scale, duration and sample tables;
//   audio          the same without the sample tables that give no
//                  duration ("stts", "stsz", "stco", "stsc"; the composition
//                  offsets stay), and the item list exactly as the
//                  metadata-only mode reads it (the AAC probe, whose file's
//                  tags then need no second walk);
//   metadata-only  skips the sample tables and protection atoms and keeps
//                  the iTunes-style item list ("ilst") as name/value pairs
//                  (the tag reader).
//
// Outside bytes are never trusted: an atom smaller than its header or
// reaching past its parent ends the walk of its level, table counts are
// limited by the bytes the atom can hold and by the bytes actually present,
// and the number of atoms, the nesting depth and the track count are capped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads up to `length` bytes at the current position; returns how many came.
using Mp4ReadFunction = size_t (*)(void* user, void* buffer, size_t length);
// Positions the stream `position` bytes from its start.
using Mp4SeekFunction = void (*)(void* user, uint64_t position);

struct Mp4Callbacks {
  Mp4ReadFunction Read = nullptr;
  Mp4SeekFunction Seek = nullptr;
  void* User = nullptr;
};

// The reader's limits: beyond them a file is not a music file but an attack.
constexpr int kMp4MaxTracks = 1024;        // a further "trak" is skipped whole
constexpr int kMp4MaxDepth = 16;           // containers below this are skipped
constexpr uint32_t kMp4MaxAtoms = 100000;  // the walk ends after this many headers
constexpr size_t kMp4MaxValueBytes = 1 << 20;  // an item's text beyond this is cut

// `MediaDuration` when the media header gives none.
constexpr uint64_t kMp4NoDuration = ~uint64_t(0);

enum Mp4TrackKind : int32_t {
  kMp4KindOther = 0,
  kMp4KindAudio = 1,   // "mp4a"
  kMp4KindVideo = 2,   // "mp4v"
  kMp4KindSystem = 3,  // "mp4s"
};

// One "trak" atom. Table counts are the sizes of their vectors, set from the
// entries actually read.
struct Mp4Track {
  int32_t Kind = kMp4KindOther;
  int32_t ChannelCount = 0;   // "mp4a"
  int32_t SampleSize = 0;     // bits per sample
  int32_t SampleRate16 = 0;   // integer part of the 16.16 sample rate
  int32_t ObjectType = 0;     // "esds": object type indication
  uint32_t StsdCount = 0;     // sample entries announced by "stsd"
  uint32_t StszSampleSize = 0;                // common sample size, 0: per sample
  uint32_t StszCount = 0;                     // sample count
  std::vector<uint32_t> StszTable;            // only when the common size is 0
  std::vector<uint32_t> SttsSampleCounts, SttsDeltas;  // time-to-sample runs
  std::vector<uint32_t> StscFirstChunk, StscSamplesPerChunk, StscDescriptionIndex;
  std::vector<uint32_t> StcoOffsets;          // chunk offsets
  std::vector<uint32_t> CttsSampleCounts, CttsOffsets;  // composition offsets
  std::vector<uint8_t> DecoderConfig;         // decoder-specific info (AudioSpecificConfig)
  uint32_t MaxBitrate = 0, AvgBitrate = 0;    // bits per second
  uint32_t TimeScale = 0;                     // "mdhd": units per second
  uint64_t MediaDuration = kMp4NoDuration;    // "mdhd", in TimeScale units
  bool SttsRead = false, CttsRead = false;    // only the first of each counts
};

struct Mp4Tag {
  std::string Name, Value;  // 8-bit text as stored (UTF-8 in practice)
};
using Mp4TagList = std::vector<Mp4Tag>;

struct Mp4File {
  Mp4Callbacks Callbacks;
  uint64_t Position = 0;  // advanced by every read by the bytes asked for
  std::vector<std::unique_ptr<Mp4Track>> Tracks;
  Mp4TagList Tags;
  bool MetadataOnly = false;
  bool AudioOnly = false;
  uint32_t AtomCount = 0;  // headers read so far, against kMp4MaxAtoms
  int MetadataHidden = 0;  // audio mode: depth inside atoms the metadata-only mode skips
};

// Both read the whole tree. A stream that is not MP4 at all still gives a file
// with no tracks and no tags (callers check "ftyp" first). Null only when
// memory runs out.
std::unique_ptr<Mp4File> Mp4Open(const Mp4Callbacks& callbacks);
std::unique_ptr<Mp4File> Mp4OpenForAudio(const Mp4Callbacks& callbacks);
std::unique_ptr<Mp4File> Mp4OpenMetadataOnly(const Mp4Callbacks& callbacks);
// True when the tags of a file opened for audio are those a metadata-only
// open gives: the walk stayed below the atom cap, so it saw every atom the
// metadata-only walk sees.
bool Mp4TagsAsMetadataOnly(const Mp4File& file);
void Mp4Close(std::unique_ptr<Mp4File>& file);

int32_t Mp4GetTrackCount(const Mp4File& file);
// Each of these gives 0 for a track index out of range.
uint32_t Mp4GetTimeScale(const Mp4File& file, int32_t track);
uint32_t Mp4GetAvgBitrate(const Mp4File& file, int32_t track);
uint64_t Mp4GetSampleCount(const Mp4File& file, int32_t track);  // sum of "stts" counts
// A copy of the decoder configuration: 0 with the bytes (empty when the track
// has none); 1 with nothing for a track index out of range.
int Mp4CopyDecoderConfig(const Mp4File& file, int32_t track, std::vector<uint8_t>* config);
// The media duration less the first composition offset, in TimeScale units;
// kMp4NoDuration when the media header gave none (or the track is unknown).
uint64_t Mp4GetPlayDuration(const Mp4File& file, int32_t track);

// The value of the first tag whose name equals `name` without regard to ASCII
// case: 1 with the value, 0 when there is none.
int Mp4FindTag(const Mp4File& file, std::string_view name, std::string* value);
int Mp4GetTitle(const Mp4File& file, std::string* value);
int Mp4GetArtist(const Mp4File& file, std::string* value);
int Mp4GetAlbum(const Mp4File& file, std::string* value);
int Mp4GetDate(const Mp4File& file, std::string* value);
int Mp4GetComment(const Mp4File& file, std::string* value);
int Mp4GetGenre(const Mp4File& file, std::string* value);
int Mp4GetTrack(const Mp4File& file, std::string* value);

// Fuzz entry: opens the bytes in both modes and asks every query.
int FuzzMp4Reader(const uint8_t* data, size_t size);
