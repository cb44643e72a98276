/*
 * Decides whether a file holds AAC that libfaad accepts and works out its duration, either through
 * the MP4 reader or from a raw stream. The raw path looks at the stream through a sliding window
 * in AacProbeState: ReadBuffer loads it, Consume marks bytes at its front as used, and
 * FillAacBuffer shifts them out and tops it up. Parsers and decoder read from the start of Buffer,
 * so a fill must come between a Consume and the next look. Every failure after the file is stored
 * goes through Fail, which resets the whole state.
 */
#include "orvan/inspect/aac_probe.h"

#include <cstring>
#include <limits>

#include "orvan/inspect/id3v2.h"
#include "orvan/inspect/mp4_source.h"
#include "orvan/inspect/mpeg_header.h"

// The decoder may look a little past the bytes it is given; the buffer
// carries a zeroed tail so that it never reads outside it.
static constexpr size_t kBufferTail = 64;

bool IsAacFileName(plat::U16View path) {
  if (path.size() < 4) return false;
  for (plat::U16View extension : {u".mp4", u".m4a", u".aac", u".3gp"})
    if (plat::EndsWithNoCase(path, extension)) return true;
  return false;
}

uint32_t SecondsToMs(double seconds) {
  double ms = seconds * 1000.0;
  if (!(ms > 0)) return 0;  // also NaN
  // Converting a double beyond the 32-bit range is undefined, so the limit is tested before the
  // cast.
  if (ms >= double(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return uint32_t(ms);
}

void CloseAacState(AacProbeState& state) { state = AacProbeState(); }

static size_t ReadFile(AacProbeState& state, uint8_t* out, size_t count) {
  size_t got = 0;
  // A failed read counts as no bytes, so callers see it as the end of the file.
  if (!state.File->ReadAt(state.ReadPosition, out, count, &got)) got = 0;
  state.ReadPosition += got;
  return got;
}

// Clears the buffer and reads it full from the current position.
static void ReadBuffer(AacProbeState& state) {
  std::fill(state.Buffer.begin(), state.Buffer.end(), 0);
  state.FillCount = ReadFile(state, state.Buffer.data(), kAacBufferBytes);
  state.Consumed = 0;
  state.EndFlag = state.FillCount < kAacBufferBytes;
}

static void Consume(AacProbeState& state, size_t count) {
  // Clamped so that the unsigned FillCount cannot wrap when a count exceeds what is left.
  if (count > state.FillCount) count = state.FillCount;
  state.Consumed += count;
  state.FillCount -= count;
}

static bool StartsWith(const AacProbeState& state, const char* text) {
  size_t n = std::strlen(text);
  return state.FillCount > n && std::memcmp(state.Buffer.data(), text, n) == 0;
}

void FillAacBuffer(AacProbeState& state) {
  // With nothing consumed there is no room to refill, so a call right after ReadBuffer returns at
  // once.
  if (state.Consumed == 0) return;
  uint8_t* buffer = state.Buffer.data();
  // Used and unused bytes together never exceed kAacBufferBytes, so the refill fits exactly: with
  // 1000 of 4608 bytes used, 3608 move to the front and up to 1000 are read behind them.
  std::memmove(buffer, buffer + state.Consumed, state.FillCount);
  if (!state.EndFlag) {
    size_t got = ReadFile(state, buffer + state.FillCount, state.Consumed);
    if (got < state.Consumed) state.EndFlag = true;
    state.FillCount += got;
  }
  // Clears what the shift left behind, so neither the decoder nor a header check sees old bytes
  // past the end.
  std::memset(buffer + state.FillCount, 0, state.Buffer.size() - state.FillCount);
  state.Consumed = 0;
  // Tags at the end of the file end the audio data; their contents are
  // never read here.
  if (StartsWith(state, "TAG") || StartsWith(state, "LYRICSBEGIN") || StartsWith(state, "APETAGEX"))
    state.FillCount = 0;
}

// The 128 kbit/s estimate for a stream that tells nothing better, rounded
// to the nearest whole second.
static double AssumedSeconds(uint64_t fileSize) {
  return double(fileSize) * 8.0 / (kAacAssumedKbps * 1000.0) + 0.5;
}

void ScanAdtsFrames(AacProbeState& state, int* bitrateKbps, double* seconds) {
  static const int kRates[16] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050,
                                 16000, 12000, 11025, 8000,  0,     0,     0,     0};
  const uint64_t fileSize = state.File->Size();
  int sampleRate = 0, frames = 0;
  uint64_t byteSum = 0;
  for (int i = 0; i < kAacMaxAdtsFrames; ++i) {
    FillAacBuffer(state);
    const uint8_t* b = state.Buffer.data();
    if (state.FillCount < 8 || !IsAdtsHeader(b)) break;
    if (i == 0) sampleRate = kRates[(b[2] >> 2) & 0x0F];
    // The 13-bit frame length, header included, spans three bytes: low bits 0, then 0x30 and 0x1F
    // give 0x30 << 3 = 384. It can reach 8191, more than the buffer holds, and such a frame ends
    // the scan below.
    size_t length = size_t(b[3] & 3) << 11 | size_t(b[4]) << 3 | b[5] >> 5;
    if (length < 7) break;  // shorter than its own header: not a frame
    byteSum += length;
    if (length > state.FillCount) break;  // counted in the sum, not as a frame
    Consume(state, length);
    ++frames;
  }
  if (frames == 0) {
    *bitrateKbps = 0;
    *seconds = AssumedSeconds(fileSize);
    return;
  }
  // Mean frame size times frames per second, at 1024 samples a frame, in kbit/s: 384 bytes at
  // 48000 Hz give 0.384 * 46.875 * 8 = 144. One kbit/s is 125 bytes a second, so 1,800,000 bytes
  // last 100 seconds. A rate index without a rate would make the bitrate 0, so the duration is
  // then set to 1 second.
  double bitrate = (double(byteSum) / (frames * 1000.0)) * (sampleRate / 1024.0) * 8.0;
  *bitrateKbps = int(bitrate);
  *seconds = sampleRate != 0 ? double(fileSize) / (bitrate * 125.0) : 1.0;
}

int64_t SkipId3v2Tag(AacProbeState& state) {
  uint8_t header[10];
  state.ReadPosition = 0;
  if (ReadFile(state, header, 10) < 10) return -1;
  uint64_t offset = 0;
  if (std::memcmp(header, "ID3", 3) == 0) offset = Id3v2TagBytes(header);
  state.ReadPosition = offset;
  return int64_t(offset);
}

int32_t FindAacTrack(const Mp4File& mp4) {
  std::vector<uint8_t> config;
  for (int32_t track = 0; track < Mp4GetTrackCount(mp4); ++track) {
    Mp4CopyDecoderConfig(mp4, track, &config);
    if (!config.empty() && IsAudioSpecificConfig(config)) return track;
  }
  return -1;
}

static int Fail(AacProbeState& state) {
  // Leaves a default state, so the caller can try OpenRawAac on the same object after OpenMp4Audio
  // has failed.
  CloseAacState(state);
  return -1;
}

int OpenMp4Audio(AacProbeState& state, std::shared_ptr<ByteSource> file, AacConfigMemo* memo) {
  state.File = std::move(file);
  uint8_t head[8];
  state.ReadPosition = 0;
  if (ReadFile(state, head, 8) < 8 || std::memcmp(head + 4, "ftyp", 4) != 0) return Fail(state);

  Mp4SourceCursor cursor{state.File.get(), 0};
  state.Mp4 = Mp4OpenForAudio(Mp4SourceCallbacks(&cursor));
  if (!state.Mp4) return Fail(state);
  int32_t track = FindAacTrack(*state.Mp4);
  if (track < 0) return Fail(state);
  std::vector<uint8_t> config;
  if (Mp4CopyDecoderConfig(*state.Mp4, track, &config) != 0 || config.empty()) return Fail(state);
  // An empty memo never matches, since an empty configuration was refused just above.
  if (memo != nullptr && config == memo->Config) {
    state.SampleRate = memo->SampleRate;
    state.Channels = memo->Channels;
  } else {
    if (!state.Decoder.Open()) return Fail(state);
    if (state.Decoder.InitFromConfig(config, &state.SampleRate, &state.Channels) < 0) return Fail(state);
    state.Decoder.ResetAfterSeek();
    // A configuration with no channels is not remembered, because the check at the end refuses it.
    if (memo != nullptr && state.Channels != 0) {
      memo->Config = std::move(config);
      memo->SampleRate = state.SampleRate;
      memo->Channels = state.Channels;
    }
  }

  const uint64_t duration = Mp4GetPlayDuration(*state.Mp4, track);
  const uint32_t timeScale = Mp4GetTimeScale(*state.Mp4, track);
  state.DurationMs = 0;
  // A track without a usable duration still opens, with DurationMs left at 0.
  if (duration != kMp4NoDuration && timeScale != 0)
    state.DurationMs = SecondsToMs((1.0 / timeScale) * double(duration));
  if (state.Channels == 0) return Fail(state);
  return 0;
}

int OpenRawAac(AacProbeState& state, std::shared_ptr<ByteSource> file) {
  state.File = std::move(file);
  int64_t offset = SkipId3v2Tag(state);
  if (offset < 0) return Fail(state);
  state.StreamOffset = uint64_t(offset);
  state.Buffer.assign(kAacBufferBytes + kBufferTail, 0);

  // First pass: the decoder must set up on the stream and decode a frame.
  // Its output lags one frame, so the first frame gives no samples.
  if (!state.Decoder.Open()) return Fail(state);
  ReadBuffer(state);
  FillAacBuffer(state);
  long used = state.Decoder.InitFromStream(state.Buffer.data(), state.FillCount, &state.SampleRate, &state.Channels);
  if (used < 0) return Fail(state);
  Consume(state, size_t(used));
  bool decoded = false;
  // An error ends the probe at once, and so does running out of data, which Decode reports as an
  // error. Frames that decode without samples are passed over, up to the limit.
  for (int attempt = 0; attempt < kAacMaxProbeDecodes && !decoded; ++attempt) {
    FillAacBuffer(state);
    AacDecoder::Frame frame = state.Decoder.Decode(state.Buffer.data(), state.FillCount);
    if (frame.Error != 0) return Fail(state);
    Consume(state, frame.Consumed);
    decoded = frame.Samples > 0;
  }
  if (!decoded) return Fail(state);
  state.Decoder.Close();

  // Second pass: a fresh decoder at the start of the audio.
  state.ReadPosition = state.StreamOffset;
  if (!state.Decoder.Open()) return Fail(state);
  ReadBuffer(state);
  const uint8_t* b = state.Buffer.data();
  double seconds = 0;
  if (IsAdtsHeader(b)) {
    int bitrate = 0;
    ScanAdtsFrames(state, &bitrate, &seconds);
    // The scan has moved the window on by up to 128 frames, so the buffer is loaded again from the
    // start of the audio.
    state.ReadPosition = state.StreamOffset;
    ReadBuffer(state);
    state.HeaderType = kAacAdts;
  } else if (std::memcmp(b, "ADIF", 4) == 0) {
    const uint8_t* f = b + ((b[4] & 0x80) ? 9 : 0);  // after the copyright id when there is one
    uint32_t bitsPerSecond = uint32_t(f[4] & 0x0F) << 19 | uint32_t(f[5]) << 11 | uint32_t(f[6]) << 3 | f[7] >> 5;
    uint64_t fileSize = state.File->Size();
    // A bitrate of 0 tells nothing: the assumed rate applies.
    seconds = bitsPerSecond ? double(fileSize) * 8.0 / bitsPerSecond + 0.5 : AssumedSeconds(fileSize);
    state.HeaderType = kAacAdif;
  } else {
    seconds = AssumedSeconds(state.File->Size());
    state.HeaderType = kAacRaw;
  }
  state.DurationMs = SecondsToMs(seconds);

  FillAacBuffer(state);
  // The bytes the header took are not consumed here, so Buffer still begins at StreamOffset when
  // the probe succeeds.
  if (state.Decoder.InitFromStream(state.Buffer.data(), state.FillCount, &state.SampleRate, &state.Channels) < 0)
    return Fail(state);
  state.Decoder.ResetAfterSeek();
  return 0;
}

int FuzzAacProbe(const uint8_t* data, size_t size) {
  auto source = std::make_shared<SpanSource>(data, size);
  AacProbeState state;
  // A failed open has already reset the state, so only a successful one needs closing before the
  // raw path reuses it.
  if (OpenMp4Audio(state, source) == 0) CloseAacState(state);
  if (OpenRawAac(state, source) == 0) CloseAacState(state);
  return 0;
}
