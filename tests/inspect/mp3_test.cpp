/*
 * Checks the MPEG frame header decoder, the quick content test, the frame search and the complete
 * opening of MP3 data against byte strings built in memory. The expected figures follow from frame
 * sizes, sample counts and file lengths, so a change to a generated stream usually means working
 * its expectations out again. Most tests go through Opened and read the resulting info. The search
 * test attaches a memory source itself, because it also checks the file position left for the
 * parser.
 */
#include <gtest/gtest.h>

#include <limits>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/mp3.h"
#include "orvan/inspect/mpeg_header.h"
#include "tests/support/audio_bytes.h"
#include "tests/support/memory_files.h"

using namespace audio_bytes;

namespace {

struct HeaderCase {
  const char* name;
  uint32_t word;
  int version, layer, rate, bitrate, frameBytes, samples;
};

// Puts the bytes behind a name ending in .mp3 and opens them. The tests then read ok for the
// result and info for the parsed values.
struct Opened : OpenedBytes {
  explicit Opened(const Bytes& bytes) : OpenedBytes(bytes, u"\\f.mp3") {}
};

// Fills up with zeros, which hold no sync bits, so the file grows without gaining frames. A size
// below the current length would cut the data instead, so callers pass at least the length they
// built.
Bytes PadTo(Bytes bytes, size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

const uint32_t kMpeg1 = MpegWord(1, 3, 9, 0);  // 128 kbit/s, 44100 Hz, 417 bytes

}  // namespace

TEST(MpegHeader, DecodesSizesAndSamplesPerFrame) {
  const HeaderCase cases[] = {
      {"MPEG-1 Layer III 128k 44100", MpegWord(1, 3, 9, 0), 1, 3, 44100, 128, 417, 1152},
      {"padding adds a byte", MpegWord(1, 3, 9, 0, true), 1, 3, 44100, 128, 418, 1152},
      {"MPEG-2 Layer III 64k 22050", MpegWord(2, 3, 8, 0), 2, 3, 22050, 64, 208, 576},
      {"MPEG-2 Layer II 64k 24000", MpegWord(2, 2, 8, 1), 2, 2, 24000, 64, 384, 1152},
      {"Layer I 32k 32000", MpegWord(1, 1, 1, 2), 1, 1, 32000, 32, 48, 384},
      {"MPEG-2.5 Layer III 16k 8000", MpegWord(3, 3, 2, 2), 3, 3, 8000, 16, 144, 576},
      {"reserved version bits read as MPEG-2.5", MpegWord(3, 3, 2, 2) | 1u << 19, 3, 3, 8000, 16, 144, 576},
  };
  for (const HeaderCase& c : cases) {
    MpegFrameHeader h{};
    ASSERT_EQ(DecodeMpegHeader(c.word, &h), 1) << c.name;
    EXPECT_EQ(h.MpegVersion, c.version) << c.name;
    EXPECT_EQ(h.Layer, c.layer) << c.name;
    EXPECT_EQ(h.SampleRate, c.rate) << c.name;
    EXPECT_EQ(h.Bitrate, c.bitrate) << c.name;
    EXPECT_EQ(h.FrameBytes, c.frameBytes) << c.name;
    EXPECT_EQ(h.SamplesPerFrame, c.samples) << c.name;
  }
  // The table's words are not checked for channels, so the mono bit gets its own check.
  MpegFrameHeader mono{};
  ASSERT_EQ(DecodeMpegHeader(MpegWord(1, 3, 9, 0, false, true), &mono), 1);
  EXPECT_EQ(mono.Channels, 1);

  // Each word breaks one field of a valid header: bitrate index 0, bitrate index 15, sample rate
  // index 3, layer bits 0, and a cleared sync bit.
  const uint32_t invalid[] = {MpegWord(1, 3, 0, 0), MpegWord(1, 3, 15, 0), MpegWord(1, 3, 9, 3),
                              MpegWord(1, 3, 9, 0) & ~(3u << 17), MpegWord(1, 3, 9, 0) & ~(1u << 21)};
  for (uint32_t word : invalid) {
    MpegFrameHeader h{};
    // A marker no decoded layer can equal, which shows that a rejected word leaves the output
    // struct alone.
    h.Layer = 99;
    EXPECT_EQ(DecodeMpegHeader(word, &h), 0) << std::hex << word;
    EXPECT_EQ(h.Layer, 99);  // untouched
  }
}

// The quick test accepts a tag, a fitting RIFF form or a pair of matching frames. A lone frame is
// refused because four bytes that look like a header turn up easily in other data.
TEST(Mp3, QuickContentTest) {
  struct Case {
    const char* name;
    Bytes bytes;
    int expected;
  } cases[] = {
      {"three bytes", {0xFF, 0xFB, 0x90}, 0},
      {"ID3 tag", Id3Tag(3, {}), 1},
      {"RMP3", Riff({}, "RMP3"), 1},
      {"RIFF WAVE of MPEG layer 3", Riff({Chunk("fmt ", WaveFormatBody(0x55, 2, 44100, 0, 16000, 1, 12))}), 1},
      {"RIFF WAVE of MPEG", Riff({Chunk("fmt ", WaveFormatBody(0x50, 2, 44100, 0, 16000, 1, 22))}), 1},
      {"RIFF WAVE of PCM", Riff({Chunk("fmt ", WaveFormatBody(1, 2, 44100, 16))}), 0},
      {"RIFF of another form", Riff({}, "AVI "), 0},
      {"two matching frames", Frames(kMpeg1, 417, 2), 1},
      {"one frame", Frame(kMpeg1, 417), 0},
      {"pair of different layers",
       [] {
         // Both headers are valid and the second stands exactly where the first frame ends, so
         // only the differing layer can cause the refusal.
         Bytes b = Frame(kMpeg1, 417);
         Append(b, Frame(MpegWord(1, 2, 9, 0), 417));
         return b;
       }(),
       0},
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes);
    EXPECT_EQ(IsMp3File(source), c.expected) << c.name;
  }
}

TEST(Mp3, StreamParameters) {
  struct Case {
    const char* name;
    Bytes bytes;
    uint32_t totalSamples;
    int seconds, frameBytes, bitrate, version;
  };
  const uint32_t mpeg2 = MpegWord(2, 3, 8, 0);                     // 64k 22050 stereo, 208 bytes
  const uint32_t mpeg25Mono = MpegWord(3, 3, 2, 2, false, true);   // 16k 8000 mono, 144 bytes
  const uint32_t mpeg25 = MpegWord(3, 3, 2, 2);                    // stereo
  const uint32_t mpeg1Mono = MpegWord(1, 3, 9, 0, false, true);
  // Builds one header frame, three ordinary frames and zeros up to total. The side argument is the
  // distance from the frame header to the Xing mark, which depends on version and channels: 32 or
  // 17 bytes for MPEG-1 stereo or mono, 17 or 9 for the lower versions. The total must cover all
  // four frames, or PadTo cuts them.
  auto xingFile = [](uint32_t word, size_t frameBytes, int side, uint32_t frames, size_t total,
                     uint32_t flags = 0x0F, std::string_view id = "Xing") {
    Bytes b = XingFrame(word, frameBytes, side, frames, flags, id);
    Append(b, Frames(word, frameBytes, 3));
    return PadTo(b, total);
  };
  std::vector<Case> cases;
  // 4000000 / 417 gives 9592 whole frames, and 9592 * 1152 is 11049984 samples, or 250 whole
  // seconds at 44100 Hz.
  cases.push_back({"constant bitrate, estimate from the file size", PadTo(Frames(kMpeg1, 417, 9592), 4000000),
                   11049984, 250, 417, 128, 1});
  // The frame size is an average: 5000000 bytes / 10000 frames = 500. The 11520000 samples last
  // 261 whole seconds, and 40000000 bits over 261 s give 153 kbit/s.
  cases.push_back({"Xing", xingFile(kMpeg1, 417, 32, 10000, 5000000), 11520000, 261, 500, 153, 1});
  // With flags of 0 the expected values stay those of the case above, so the frame count is used
  // whatever the flags say.
  cases.push_back({"Xing without the frame flag", xingFile(kMpeg1, 417, 32, 10000, 5000000, 0), 11520000, 261, 500,
                   153, 1});
  // The rate is taken over whole seconds: 41700 * 8 bits over 2 s, not 2.6 s, round to 167 kbit/s
  // although the frames themselves are 128.
  cases.push_back({"Info as written into constant-bitrate files", xingFile(kMpeg1, 417, 32, 100, 41700, 0x0F, "Info"),
                   115200, 2, 417, 167, 1});
  // A count of 0 would give an empty song, so the figures must come from the frame header and the
  // file size, as with constant bitrate.
  cases.push_back({"Xing frame count 0 is no header", xingFile(kMpeg1, 417, 32, 0, 417 * 40), 40 * 1152, 1, 417,
                   128, 1});
  // 1668 bytes over 1000 claimed frames leave an average of 1 byte and a rate near zero. Those two
  // entries are therefore not compared, and the case rests on samples and duration.
  cases.push_back({"Xing in a mono MPEG-1 stream", xingFile(mpeg1Mono, 417, 17, 1000, 417 * 4), 1152000, 26, 1, 0, 1});
  cases.push_back({"MPEG-2 Xing after 17 bytes", xingFile(mpeg2, 208, 17, 2000, 208 * 2000), 1152000, 52, 208, 64,
                   2});
  cases.push_back({"MPEG-2.5 mono Xing after 9 bytes", xingFile(mpeg25Mono, 144, 9, 1000, 144 * 1000), 576000, 72,
                   144, 16, 3});
  cases.push_back({"MPEG-2.5 stereo Xing after 17 bytes", xingFile(mpeg25, 144, 17, 1000, 144 * 1000), 576000, 72,
                   144, 16, 3});
  {
    Bytes b = VbriFrame(kMpeg1, 417, 3000);
    Append(b, Frames(kMpeg1, 417, 3));
    // 1000000 / 3000 frames gives 333 bytes, and 8000000 bits over 78 whole seconds are 102.6,
    // rounded up to 103 kbit/s.
    cases.push_back({"VBRI", PadTo(b, 1000000), 3456000, 78, 333, 103, 1});
  }
  {
    Bytes b = VbriFrame(mpeg1Mono, 417, 3000);
    Append(b, Frames(mpeg1Mono, 417, 3));
    cases.push_back({"VBRI in a mono stream stands 32 bytes on", PadTo(b, 1000000), 3456000, 78, 333, 103, 1});
  }
  {
    Bytes b = XingFrame(kMpeg1, 417, 32, 10);  // a quarter second
    Append(b, Frames(kMpeg1, 417, 9));
    cases.push_back({"under a second with a Xing header", b, 11520, 0, 417, 0, 1});
  }
  {
    Bytes b = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Song"))}, 100);
    Append(b, Frames(kMpeg1, 417, 10));
    // Dividing the whole file length still gives ten frames, as long as the tag stays shorter than
    // the 417 bytes of one frame.
    cases.push_back({"frames behind an ID3v2 tag", b, uint32_t(b.size() / 417 * 1152), 0, 417, 128, 1});
  }
  {
    Bytes data = Frames(kMpeg1, 417, 30);
    Bytes b = Riff({Chunk("fmt ", WaveFormatBody(0x55, 2, 44100, 0, 16000, 1, 12)), Chunk("data", data)});
    cases.push_back({"RIFF with format tag 0x55", b, uint32_t(b.size() / 417 * 1152), 0, 417, 128, 1});
  }

  for (const Case& c : cases) {
    Opened f(c.bytes);
    ASSERT_EQ(f.ok, 1) << c.name;
    EXPECT_EQ(f.info.Type, kAudioMp3) << c.name;
    EXPECT_EQ(f.info.MpegVersion, c.version) << c.name;
    EXPECT_EQ(f.info.TotalSamples, c.totalSamples) << c.name;
    // A 0 in the table means that the value is not compared, here and for the bitrate below.
    if (c.seconds) {
      EXPECT_EQ(f.info.GetDurationSeconds(), c.seconds) << c.name;
    }
    if (c.frameBytes > 1) {
      EXPECT_EQ(f.info.FrameBytes, c.frameBytes) << c.name;
    }
    if (c.bitrate) {
      EXPECT_EQ(f.info.Bitrate, c.bitrate) << c.name;
    }
  }
}

// Durations and rates count the audio alone: the file without a leading
// ID3v2 tag, a trailing ID3v1 tag and an APEv2 tag. And a cover whose bytes
// hold a frame pair is never taken for the stream.
TEST(Mp3, TagsAreNotAudio) {
  // At 128 kbit/s these 100000 bytes would pass for 6.25 s of sound, so counting the cover would
  // turn 30 s into 36.
  Bytes cover = FakeJpeg(100000, 3);
  Bytes tag = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Song")), Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, cover))},
                     300);
  // Builds an APEv2 tag with one item, with or without the optional leading header.
  auto ape = [](bool header) {
    Bytes items;
    PutLe32(items, 5);
    PutLe32(items, 0);
    Append(items, "Title");
    items.push_back(0);
    Append(items, "Songs");
    auto block = [&](uint32_t flags) {
      Bytes b;
      Append(b, "APETAGEX");
      PutLe32(b, 2000);
      // The size covers the items and the 32-byte footer but not the header: 19 + 32 = 51. A
      // reader has to take off another 32 bytes when a header is present.
      PutLe32(b, uint32_t(items.size() + 32));
      PutLe32(b, 1);
      PutLe32(b, flags);
      b.resize(b.size() + 8, 0);
      return b;
    };
    Bytes out = header ? block(0xA0000000u) : Bytes{};
    Append(out, items);
    // The top flag bit tells that the tag has a header. The header block above also sets bit 29,
    // which marks it as the header rather than the footer.
    Append(out, block(header ? 0x80000000u : 0));
    return out;
  };
  Bytes v1 = Id3v1("Title", "Artist", "Album", "1999", 3);
  // 1149 frames of 417 bytes at 44100 Hz: 30.01 s, 128 kbit/s.
  Bytes cbr = Frames(kMpeg1, 417, 1149);
  // The count of 1149 includes the Info frame itself, so 1148 more frames make the file as long as
  // the plain stream.
  Bytes info = XingFrame(kMpeg1, 417, 32, 1149, 0x0F, "Info");
  Append(info, Frames(kMpeg1, 417, 1148));
  // A picture holding two MPEG-1 Layer III headers of 48 kHz and 320 kbit/s,
  // one frame (960 bytes) apart.
  Bytes trap = FakeJpeg(5000, 4);
  const uint32_t fake = MpegWord(1, 3, 14, 1);
  // Writes the header big-endian at 1000 and again 960 bytes on, so a search starting inside the
  // picture would accept the pair and report 48000 Hz.
  for (size_t at : {size_t(1000), size_t(1960)})
    for (int k = 0; k < 4; ++k) trap[at + size_t(k)] = uint8_t(fake >> (24 - 8 * k));
  Bytes trapTag = Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, trap))});

  auto cat = [](std::vector<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) Append(out, p);
    return out;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    uint32_t totalSamples;
    int bitrate;
  } cases[] = {
      {"constant bitrate behind a cover", cat({tag, cbr}), 1149 * 1152, 128},
      {"and an ID3v1 tag", cat({tag, cbr, v1}), 1149 * 1152, 128},
      {"and an APEv2 tag with its header", cat({tag, cbr, ape(true), v1}), 1149 * 1152, 128},
      {"an APEv2 tag without header, no ID3v1", cat({cbr, ape(false)}), 1149 * 1152, 128},
      {"Info header behind a cover", cat({tag, info, ape(true), v1}), 1149 * 1152, 128},
      {"a cover holding a frame pair", cat({trapTag, cbr}), 1149 * 1152, 128},
  };
  for (const Case& c : cases) {
    Opened f(c.bytes);
    ASSERT_EQ(f.ok, 1) << c.name;
    EXPECT_EQ(f.info.SampleRate, 44100) << c.name;
    EXPECT_EQ(f.info.TotalSamples, c.totalSamples) << c.name;
    EXPECT_EQ(f.info.GetDurationSeconds(), 30) << c.name;
    EXPECT_EQ(f.info.Bitrate, c.bitrate) << c.name;
  }

  // A tag whose size runs over the frames: nothing behind it, so the tag is
  // searched through and the stream counts from where it was found.
  Bytes damaged = cat({Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Song"))}), Frames(kMpeg1, 417, 100)});
  // Lets the helper encode a size close to the whole file's length, then copies just the four size
  // bytes into the damaged tag.
  Bytes whole = Id3Tag(3, {Bytes(damaged.size() - 20, 0)});
  std::copy(whole.begin() + 6, whole.begin() + 10, damaged.begin() + 6);
  Opened f(damaged);
  ASSERT_EQ(f.ok, 1);
  EXPECT_EQ(f.info.SampleRate, 44100);
  EXPECT_EQ(f.info.TotalSamples, 100u * 1152);
}

// The header claims one frame, so the duration in whole seconds is 0 and cannot serve as the
// divisor for the bitrate.
TEST(Mp3, ShortStreamsNeverDivideByZero) {
  Bytes b = XingFrame(kMpeg1, 417, 32, 1);
  Append(b, Frame(kMpeg1, 417));
  Opened f(b);
  ASSERT_EQ(f.ok, 1);
  EXPECT_EQ(f.info.TotalSamples, 1152u);
  EXPECT_EQ(f.info.GetDurationSeconds(), 0);
  EXPECT_EQ(f.info.Bitrate, 255);  // 834 bytes in 26.1 ms
}

// 0xFFFFFFFF frames of 1152 samples do not fit 32 bits. The total has to stop at the maximum,
// because a wrapped product would look like a plausible shorter song.
TEST(Mp3, TotalSamplesSaturate) {
  Bytes b = XingFrame(kMpeg1, 417, 32, 0xFFFFFFFFu);
  Append(b, Frames(kMpeg1, 417, 2));
  Opened f(b);
  ASSERT_EQ(f.ok, 1);
  EXPECT_EQ(f.info.TotalSamples, std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(f.info.GetDurationSeconds(), int(0xFFFFFFFFu / 44100));
}

TEST(Mp3, FirstPairAtTheVeryEndFailsAsAWhole) {
  // The quick test sees two headers, but the second frame's header is cut:
  // bytes 0..416 are one frame and only 3 bytes of the next remain.
  Bytes b = Frames(kMpeg1, 417, 2);
  b.resize(417 + 3);
  Bytes head = Frame(MpegWord(2, 3, 8, 0), 208);  // a lone frame of another stream before it
  Append(head, b);
  Opened f(head);
  EXPECT_EQ(f.ok, 0);
  EXPECT_EQ(f.info.Type, kAudioNone);
  // A failed open must also let go of the file, not just report no type.
  EXPECT_FALSE(LockedFileIsOpen(f.info.File));
}

TEST(Mp3, FalseSyncBytesAreSearchedPast) {
  Bytes b;
  // Candidates (an MPEG-2.5 header each) whose frame length never lands on
  // another header.
  for (int i = 0; i < 40; ++i) Append(b, Bytes{0xFF, 0xE2, 0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The 40 false candidates fill 560 bytes, so the real frames start beyond the first 512-byte
  // window.
  Append(b, Frames(kMpeg1, 417, 4));
  Opened f(b);
  ASSERT_EQ(f.ok, 1);
  EXPECT_EQ(f.info.SampleRate, 44100);
  EXPECT_EQ(f.info.Bitrate, 128);
}

TEST(Mp3, FrameSyncIsFoundAcrossSearchWindows) {
  // The search reads 512-byte windows; a header may straddle two of them.
  for (size_t lead : {507u, 508u, 509u, 510u, 511u, 512u, 1021u, 1530u}) {
    Bytes b(lead, 0);
    Append(b, Frames(kMpeg1, 417, 3));
    AudioFileInfo info;
    LockedFileAttach(info.File, std::make_shared<MemorySource>(b));
    EXPECT_EQ(FindFrameSync(info), lead) << lead;
    // ParseMp3 is called next without a seek, so the search has to leave the file at the frame it
    // found.
    EXPECT_EQ(LockedFileSeek(info.File, 0, SeekFrom::Current), lead) << lead;
    EXPECT_EQ(ParseMp3(info), 1) << lead;
  }
  AudioFileInfo none;
  // Every position has the sync bits set, but bitrate index 15 is invalid, so the search must run
  // to the end and report no position.
  LockedFileAttach(none.File, std::make_shared<MemorySource>(Bytes(2000, 0xFF)));
  EXPECT_EQ(FindFrameSync(none), kNoPosition);
}
