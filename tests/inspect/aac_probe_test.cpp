#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "orvan/inspect/aac_probe.h"
#include "support/aac_builder.h"
#include "support/mp4_builder.h"

namespace {

using aacbuild::Bytes;
using mp4build::Cat;

struct Probe {
  int result;
  AacProbeState state;
};

Probe ProbeRaw(const Bytes& bytes) {
  Probe p;
  p.result = OpenRawAac(p.state, MakeMemorySource(bytes));
  return p;
}

Probe ProbeMp4(const Bytes& bytes) {
  Probe p;
  p.result = OpenMp4Audio(p.state, MakeMemorySource(bytes));
  return p;
}

Bytes SilentAdts(size_t frames, int rateIndex = 4, int channels = 1, size_t blockBytes = 0) {
  return aacbuild::Repeat(aacbuild::AdtsFrame(aacbuild::SilentBlock(channels, blockBytes), rateIndex, channels),
                          frames);
}

Bytes Id3v2Tag(size_t bodyBytes) {
  Bytes tag = {'I', 'D', '3', 3, 0, 0, uint8_t(bodyBytes >> 21 & 0x7F), uint8_t(bodyBytes >> 14 & 0x7F),
               uint8_t(bodyBytes >> 7 & 0x7F), uint8_t(bodyBytes & 0x7F)};
  tag.resize(10 + bodyBytes, 0);
  return tag;
}

}  // namespace

TEST(AacProbe, NamesThatAreProbed) {
  const std::pair<const char16_t*, bool> names[] = {
      {u"\\a\\song.m4a", true}, {u"\\a\\SONG.MP4", true}, {u"x.aac", true}, {u"x.3Gp", true},
      {u"x.m4b", false},        {u"x.mp3", false},        {u"aac", false},  {u".aac", true},
  };
  for (const auto& [name, probed] : names) EXPECT_EQ(IsAacFileName(name), probed) << plat::ToUtf8(name);
}

// Silent frames of the same size: the average-size rule then gives
// the stream's real length, frames x 1024 samples / rate.
TEST(AacProbe, AdtsDurationFromTheAverageFrame) {
  struct Case {
    const char* what;
    size_t frames;
    int rateIndex, rate, channels;
    size_t blockBytes;
  } cases[] = {
      {"mono 44.1 kHz, 1000 frames", 1000, 4, 44100, 1, 0},
      {"stereo 48 kHz, 3000 frames", 3000, 3, 48000, 2, 0},
      {"mono 22.05 kHz, padded frames, fewer than 128", 60, 7, 22050, 1, 300},
      {"two frames are enough", 2, 4, 44100, 1, 0},
  };
  for (const Case& c : cases) {
    Probe p = ProbeRaw(SilentAdts(c.frames, c.rateIndex, c.channels, c.blockBytes));
    ASSERT_EQ(p.result, 0) << c.what;
    EXPECT_EQ(p.state.HeaderType, kAacAdts) << c.what;
    double want = c.frames * 1024.0 / c.rate * 1000.0;
    EXPECT_NEAR(double(p.state.DurationMs), want, 1.0) << c.what;
  }
}

TEST(AacProbe, AdtsAfterAnId3TagAndBeforeTrailingTags) {
  const Bytes frames = SilentAdts(100);
  const double perByte = 1024.0 / 44100 * 1000.0 / 11;  // ms per byte at this frame size
  // The tag is skipped for decoding but counts in the file size.
  Probe tagged = ProbeRaw(Cat({Id3v2Tag(1000), frames}));
  ASSERT_EQ(tagged.result, 0);
  EXPECT_EQ(tagged.state.StreamOffset, 1010u);
  EXPECT_NEAR(double(tagged.state.DurationMs), (1010 + frames.size()) * perByte, 1.0);
  for (const char* trailer : {"TAG", "APETAGEX", "LYRICSBEGIN"}) {
    Bytes tail(trailer, trailer + std::strlen(trailer));
    tail.resize(128, 'x');
    Probe p = ProbeRaw(Cat({frames, tail}));
    ASSERT_EQ(p.result, 0) << trailer;
    EXPECT_NEAR(double(p.state.DurationMs), (frames.size() + 128) * perByte, 1.0) << trailer;
  }
}

TEST(AacProbe, AdtsScanRules) {
  auto scan = [](const Bytes& bytes, int* kbps) {
    AacProbeState state;
    state.File = MakeMemorySource(bytes);
    state.Buffer.assign(kAacBufferBytes + 64, 0);
    size_t got = 0;
    state.File->ReadAt(0, state.Buffer.data(), kAacBufferBytes, &got);
    state.FillCount = got;
    state.ReadPosition = got;
    state.EndFlag = got < kAacBufferBytes;
    double seconds = 0;
    ScanAdtsFrames(state, kbps, &seconds);
    return seconds;
  };
  int kbps = 0;
  // The documented example: 1,000,000 bytes of 372-byte frames at 44.1 kHz.
  Bytes big = aacbuild::Repeat(aacbuild::AdtsHeader(372), 1);
  big.resize(372, 0);
  big = aacbuild::Repeat(big, 1000000 / 372 + 1);
  big.resize(1000000);
  EXPECT_NEAR(scan(big, &kbps), 62.4, 0.05);
  EXPECT_EQ(kbps, 128);
  // A frame length below 7 ends the scan; with no frame counted the
  // 128 kbit/s rule applies instead of a division by zero.
  Bytes zero = aacbuild::AdtsHeader(0);
  zero.resize(16000, 0);
  EXPECT_DOUBLE_EQ(scan(zero, &kbps), 16000 * 8 / 128000.0 + 0.5);
  EXPECT_EQ(kbps, 0);
  // A frame longer than the file is counted in the sum but not as a frame.
  Bytes cut = aacbuild::AdtsHeader(5000);
  cut.resize(4000, 0);
  EXPECT_DOUBLE_EQ(scan(cut, &kbps), 4000 * 8 / 128000.0 + 0.5);
  // Sampling-frequency index 13 is reserved: one second, as the rule says.
  Bytes reserved = aacbuild::Repeat(aacbuild::AdtsHeader(20, 13), 1);
  reserved.resize(20, 0);
  EXPECT_DOUBLE_EQ(scan(aacbuild::Repeat(reserved, 50), &kbps), 1.0);
}

TEST(AacProbe, AdifAndUnknownStreams) {
  // 1,600,000 bytes announcing 128,000 bit/s: 100.5 s.
  Bytes adif = Cat({aacbuild::AdifHeader(128000), aacbuild::Repeat(aacbuild::SilentBlock(1), 8)});
  adif.resize(1600000, 0);
  Probe p = ProbeRaw(adif);
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(p.state.HeaderType, kAacAdif);
  EXPECT_EQ(p.state.DurationMs, 100500u);
  // The same with a copyright id before the bitrate.
  Bytes withId = Cat({aacbuild::AdifHeader(64000, 4, true), aacbuild::Repeat(aacbuild::SilentBlock(1), 8)});
  withId.resize(800000, 0);
  Probe q = ProbeRaw(withId);
  ASSERT_EQ(q.result, 0);
  EXPECT_EQ(q.state.DurationMs, 100500u);
  // A bitrate of 0 tells nothing: 128 kbit/s is assumed.
  Bytes noRate = Cat({aacbuild::AdifHeader(0), aacbuild::Repeat(aacbuild::SilentBlock(1), 8)});
  noRate.resize(1600000, 0);
  Probe r = ProbeRaw(noRate);
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.state.DurationMs, 100500u);
  // Raw data blocks with no header at all: 128 kbit/s assumed.
  Bytes raw = aacbuild::Repeat(aacbuild::SilentBlock(1), 400000);
  Probe s = ProbeRaw(raw);
  ASSERT_EQ(s.result, 0);
  EXPECT_EQ(s.state.HeaderType, kAacRaw);
  EXPECT_EQ(s.state.DurationMs, 100500u);
}

TEST(AacProbe, RefusedStreams) {
  EXPECT_EQ(ProbeRaw(Bytes(9, 0xFF)).result, -1);  // fewer than 10 bytes
  EXPECT_EQ(ProbeRaw({}).result, -1);
  EXPECT_EQ(ProbeRaw(Bytes(5000, 0x55)).result, -1);
  Bytes garbage(20000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919 >> 3);
  EXPECT_EQ(ProbeRaw(garbage).result, -1);
  // A tag that claims the whole file leaves no audio.
  EXPECT_EQ(ProbeRaw(Cat({Id3v2Tag(2000), Bytes(10, 0)})).result, -1);
  // The decoder's output lags one frame: a single frame never gives samples.
  EXPECT_EQ(ProbeRaw(SilentAdts(1)).result, -1);
  // One frame header and nothing decodable.
  EXPECT_EQ(ProbeRaw(aacbuild::AdtsHeader(7)).result, -1);
}

TEST(AacProbe, Mp4Durations) {
  using namespace mp4build;
  struct Case {
    const char* what;
    Bytes file;
    int result;
    uint32_t ms;
  } cases[] = {
      {"44.1 kHz time scale", M4a(44100, 8820000), 0, 200000},
      {"duration all ones", M4a(44100, 0xFFFFFFFFu), 0, 0},
      {"time scale 0", M4a(0, 1000), 0, 0},
      {"HE-AAC configuration", Cat({Ftyp(), Box("moov", AudioTrak(48000, 480000, Bytes{0x2B, 0x11, 0x88, 0x00}))}), 0,
       10000},
      {"second track is the audio", Cat({Ftyp(), Box("moov", Cat({Box("trak", Mdhd(90000, 900000)), AudioTrak(8000, 16000)}))}),
       0, 2000},
      {"64-bit duration in ms", Cat({Ftyp(), Box("moov", Box("trak", Box("mdia", Cat({Mdhd64(1000, 0x1'0000'0000ull + 5),
           Box("minf", Box("stbl", Stsd({Mp4a(Esds(AudioSpecificConfig()))})))}))))}), 0, 0xFFFFFFFFu},
      {"no audio track", Cat({Ftyp(), Box("moov", Box("trak", Mdhd(1000, 1000)))}), -1, 0},
      {"configuration that is not AAC", Cat({Ftyp(), Box("moov", AudioTrak(1000, 1000, Bytes{0xF8}))}), -1, 0},
      {"no ftyp", Cat({Box("moov", AudioTrak(44100, 44100))}), -1, 0},
  };
  for (const Case& c : cases) {
    Probe p = ProbeMp4(c.file);
    EXPECT_EQ(p.result, c.result) << c.what;
    EXPECT_EQ(p.state.DurationMs, c.ms) << c.what;
    EXPECT_EQ(p.state.File != nullptr, c.result == 0) << c.what;  // a failure releases everything
  }
}
