#include "orvan/inspect/mp3.h"

#include <cstring>
#include <limits>

#include "orvan/inspect/id3v2.h"
#include "orvan/inspect/mpeg_header.h"
#include "orvan/inspect/tag_spans.h"

namespace {

constexpr size_t kSyncWindow = 512;
// A Fraunhofer VBRI header always stands 32 bytes after the frame header.
constexpr int kVbriOffset = 4 + 32;

bool StartsWith(const uint8_t* bytes, const char* text) { return std::memcmp(bytes, text, std::strlen(text)) == 0; }

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

uint32_t Saturate32(uint64_t value) {
  return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(value);
}

int32_t SaturateInt(uint64_t value) {
  return value > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                 : int32_t(value);
}

bool QualifiesAsSync(const uint8_t* b) {
  return b[0] == 0xFF && b[1] >= 0xE0 && (b[1] & 0x06) != 0 && b[2] < 0xF0 && b[2] > 0x0F && (b[2] & 0x0C) != 0x0C;
}

bool ReadAt(AudioFileInfo& info, uint64_t offset, uint8_t* buffer, size_t count) {
  if (offset >= kNoPosition || LockedFileSeek(info.File, int64_t(offset), SeekFrom::Start) == kNoPosition) return false;
  return LockedFileReadAll(info.File, buffer, count);
}

// The frame count of a Xing (or Info) header at the spot, or of a VBRI
// header; 0 for none. False when the bytes cannot be read.
bool ReadVbrFrameCount(AudioFileInfo& info, uint64_t at, uint32_t* frames) {
  uint8_t id[4];
  if (!ReadAt(info, at, id, 4)) return false;
  uint8_t count[4];
  // "Info" is the same header as written into constant-bitrate streams.
  if (StartsWith(id, "Xing") || StartsWith(id, "Info")) {
    if (LockedFileSeek(info.File, 4, SeekFrom::Current) == kNoPosition || !LockedFileReadAll(info.File, count, 4))
      return false;
    *frames = Be32(count);
  } else if (StartsWith(id, "VBRI")) {
    if (LockedFileSeek(info.File, 10, SeekFrom::Current) == kNoPosition || !LockedFileReadAll(info.File, count, 4))
      return false;
    *frames = Be32(count);
  } else {
    *frames = 0;
  }
  return true;
}

// True when an ADTS header stands at the offset.
bool AdtsHeaderAt(ByteSource& source, uint64_t offset) {
  uint8_t bytes[2];
  size_t got = 0;
  return source.ReadAt(offset, bytes, 2, &got) && got == 2 && IsAdtsHeader(bytes);
}

// The first accepted frame at or after start: a plausible sync whose header
// decodes and whose successor, one frame length on, is a header of the same
// stream. kNoPosition when there is none or a read fails.
uint64_t FindFramePair(AudioFileInfo& info, uint64_t start, MpegFrameHeader* first) {
  if (LockedFileSeek(info.File, int64_t(start), SeekFrom::Start) == kNoPosition) return kNoPosition;
  for (uint64_t offset = FindFrameSync(info); offset != kNoPosition; offset = FindFrameSync(info)) {
    uint8_t bytes[4];
    if (!ReadAt(info, offset, bytes, 4)) return kNoPosition;
    if (DecodeMpegHeaderBytes(bytes, first)) {
      MpegFrameHeader second;
      if (!ReadAt(info, offset + uint64_t(first->FrameBytes), bytes, 4)) return kNoPosition;
      if (DecodeMpegHeaderBytes(bytes, &second) && SameMpegStream(*first, second)) return offset;
    }
    if (LockedFileSeek(info.File, int64_t(offset + 1), SeekFrom::Start) == kNoPosition) return kNoPosition;
  }
  return kNoPosition;
}

}  // namespace

int IsMp3File(ByteSource& source, uint64_t* id3v2End) {
  if (id3v2End != nullptr) *id3v2End = 0;
  uint8_t head[kMp3ProbeBytes];
  size_t n = 0;
  if (!source.ReadAt(0, head, sizeof head, &n) || n < 4) return 0;
  // An AAC ADTS stream is no MPEG audio (for one behind an ID3v2 tag, see
  // OpenMp3).
  if (IsAdtsHeader(head)) return 0;
  if (StartsWith(head, "ID3")) {
    if (id3v2End != nullptr && n >= kId3v2HeaderBytes) *id3v2End = Id3v2TagBytes(head);
    return 1;
  }
  if (StartsWith(head, "RIFF")) {
    if (n < 12) return 0;
    if (StartsWith(head + 8, "RMP3")) return 1;
    if (StartsWith(head + 8, "WAVE")) {
      if (n < 16 || !StartsWith(head + 12, "fmt ") || n <= 21) return 0;
      uint16_t tag = uint16_t(head[20] | head[21] << 8);
      return tag == 0x55 || tag == 0x50;
    }
    return 0;
  }
  for (size_t i = 0; i + 4 < n; ++i) {
    // A header begins with 11 set bits: jump to the next 0xFF first.
    const void* ff = std::memchr(head + i, 0xFF, n - 4 - i);
    if (ff == nullptr) break;
    i = size_t(static_cast<const uint8_t*>(ff) - head);
    MpegFrameHeader a, b;
    if ((head[i + 1] & 0xE0) != 0xE0 || !DecodeMpegHeaderBytes(head + i, &a)) continue;
    size_t next = i + size_t(a.FrameBytes);
    if (next + 4 >= n) continue;
    if (DecodeMpegHeaderBytes(head + next, &b) && SameMpegStream(a, b)) return 1;
  }
  return 0;
}

uint64_t FindFrameSync(AudioFileInfo& info) {
  std::lock_guard<std::recursive_mutex> hold(info.File.FileLock);
  uint8_t window[kSyncWindow];
  uint64_t base = LockedFileSeek(info.File, 0, SeekFrom::Current);
  if (base == kNoPosition) return kNoPosition;
  size_t n = 0;
  if (!LockedFileRead(info.File, window, kSyncWindow, &n)) return kNoPosition;
  while (n >= 4) {
    for (size_t i = 0; i + 4 <= n; ++i) {
      const void* ff = std::memchr(window + i, 0xFF, n - 3 - i);
      if (ff == nullptr) break;
      i = size_t(static_cast<const uint8_t*>(ff) - window);
      if (QualifiesAsSync(window + i)) {
        LockedFileSeek(info.File, int64_t(base + i), SeekFrom::Start);
        return base + i;
      }
    }
    std::memmove(window, window + n - 3, 3);
    base += n - 3;
    size_t got = 0;
    if (!LockedFileRead(info.File, window + 3, kSyncWindow - 3, &got)) return kNoPosition;
    n = 3 + got;
  }
  return kNoPosition;
}

int ParseMp3(AudioFileInfo& info) {
  ClearStreamFields(info);
  uint64_t fileSize = GetFileSize64(info.File);
  if (LockedFileSeek(info.File, 0, SeekFrom::Start) == kNoPosition) return 0;

  // The first frame whose successor, one frame length on, is a header of the
  // same stream. Behind a well-formed ID3v2 tag the search starts at the
  // tag's end, so a cover's bytes are neither walked nor taken for audio;
  // only when nothing is found there is the tag searched through from the
  // start, for tags whose size is wrong.
  uint64_t tagEnd = LeadingId3v2Bytes(info.File, fileSize);
  MpegFrameHeader first;
  uint64_t offset = tagEnd != 0 ? FindFramePair(info, tagEnd, &first) : kNoPosition;
  if (offset == kNoPosition) offset = FindFramePair(info, 0, &first);
  if (offset == kNoPosition) return 0;

  info.MpegVersion = first.MpegVersion;
  info.Layer = first.Layer;
  info.Channels = first.Channels;
  info.SampleRate = first.SampleRate;
  info.Bitrate = first.Bitrate;
  info.FrameBytes = first.FrameBytes;
  info.SamplesPerFrame = first.SamplesPerFrame;

  // A Xing header stands where the side information ends; a VBRI header
  // 32 bytes after the frame header whatever the stream's layout. A count
  // of 0 frames says nothing and is read as no header.
  int sideInfo = MpegSideInfoBytes(first);
  uint32_t frames = 0;
  if (!ReadVbrFrameCount(info, offset + 4 + uint64_t(sideInfo), &frames)) return 0;
  if (frames == 0 && 4 + sideInfo != kVbriOffset) {
    uint8_t id[4];
    if (ReadAt(info, offset + kVbriOffset, id, 4) && StartsWith(id, "VBRI") &&
        !ReadVbrFrameCount(info, offset + kVbriOffset, &frames))
      return 0;
  }

  // Durations and rates count the audio alone: the file without its tags.
  // A stream found inside a tag whose size is wrong starts where it was found.
  uint64_t audioStart = tagEnd < offset ? tagEnd : offset;
  uint64_t audioBytes = fileSize - audioStart - TrailingTagBytes(info.File, fileSize, audioStart);

  if (frames == 0) {
    info.TotalSamples = Saturate32(audioBytes / uint64_t(first.FrameBytes) * uint64_t(first.SamplesPerFrame));
  } else {
    uint64_t samples = uint64_t(frames) * uint64_t(first.SamplesPerFrame);
    info.TotalSamples = Saturate32(samples);
    info.FrameBytes = SaturateInt(audioBytes / frames);
    uint64_t seconds = uint64_t(info.TotalSamples) / uint64_t(first.SampleRate);
    if (seconds > 0 && audioBytes < (uint64_t(1) << 60)) {
      info.Bitrate = SaturateInt((audioBytes * 8 / seconds + 500) / 1000);
    } else {
      // Less than a second of sound: the rate from the exact duration.
      double exact = double(info.TotalSamples) / double(first.SampleRate);
      double kbits = double(audioBytes) * 8.0 / exact / 1000.0 + 0.5;
      info.Bitrate = kbits >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : int32_t(kbits);
    }
  }
  LockedFileSeek(info.File, 0, SeekFrom::Start);
  return 1;
}

int OpenMp3(AudioFileInfo& info, const std::shared_ptr<ByteSource>& source) {
  uint64_t tagEnd = 0;
  if (!IsMp3File(*source, &tagEnd)) return 0;
  LockedFileAttach(info.File, source);
  // An AAC ADTS stream behind an ID3v2 tag passes the quick test and may
  // hold a pair of bytes that look like frame headers. Asked after the parse,
  // whose search has just read the bytes at the end of the tag.
  if (!ParseMp3(info) || (tagEnd != 0 && AdtsHeaderAt(*source, tagEnd))) {
    info.CloseFile();
    return 0;
  }
  info.Type = kAudioMp3;
  return 1;
}

int FuzzMp3(const uint8_t* data, size_t size) {
  auto source = std::make_shared<SpanSource>(data, size);
  AudioFileInfo info;
  info.OpenSource = [&](plat::U16View) { return source; };
  // The whole try order, then the parser alone on bytes the quick test refused.
  if (info.Open(u"fuzz.mp3")) {
    volatile int seconds = info.GetDurationSeconds();
    (void)seconds;
  }
  info.Close();
  LockedFileAttach(info.File, source);
  ParseMp3(info);
  info.Close();
  return 0;
}
