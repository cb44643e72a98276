/*
 * Builds WAV files in memory, opens them through the code under test and checks what it reports
 * for files it accepts and files it refuses. The chunk helpers make the bytes, Opened holds the
 * outcome in ok and info, and two tables run one set of checks over many layouts. The compression
 * manager's settings and its count of open streams outlive a test, so the fixture restores the
 * settings and checks the count after each one.
 */
#include <gtest/gtest.h>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/wave.h"
#include "platform/audio/acm.h"
#include "tests/support/audio_bytes.h"
#include "tests/support/memory_files.h"

using namespace audio_bytes;

namespace {

struct Opened : OpenedBytes {
  explicit Opened(const Bytes& bytes) : OpenedBytes(bytes, u"\\f.wav") {}
};

// At 44100 Hz with 4 bytes a frame, 176400 data bytes make one second; the sizes in the cases
// below build on this.
const Bytes kPcmFormat = WaveFormatBody(1, 2, 44100, 16);

class Wave : public ::testing::Test {
 protected:
  // Runs after the test body's locals are gone, so a stream still counted here has outlived the
  // Opened that asked for it.
  void TearDown() override {
    plat::AcmSetRefuseAll(false);
    plat::AcmResetAcceptedTags();
    EXPECT_EQ(plat::AcmOpenStreamCount(), 0);
  }
};

}  // namespace

TEST_F(Wave, AcceptedFiles) {
  struct Case {
    const char* name;
    Bytes bytes;
    uint32_t samples;
    int seconds, channels, rate, bitrate;
    uint32_t dataSize;
  };
  const Bytes adpcm = WaveFormatBody(2, 1, 22050, 4, 11155, 512, 32);
  // The first case has 1764000 / 4 = 441000 samples, so 10 seconds, and 1411200 bits a second,
  // given as 1411. With a fact chunk the count comes from there: 66150 / 22050 is 3 seconds.
  // Without one, 22810 bytes at 11155 a second count as 2 whole seconds, so 2 * 22050 = 44100
  // samples, and the last 500 bytes add none.
  std::vector<Case> cases = {
      {"PCM 44100 Hz stereo 16-bit", Riff({Chunk("fmt ", kPcmFormat), DataChunk(1764000, 1764000)}), 441000, 10, 2,
       44100, 1411, 1764000},
      {"PCM with chunks before and after the format",
       Riff({Chunk("JUNK", Bytes(27, 0)), Chunk("fmt ", kPcmFormat), Chunk("LIST", Bytes(30, 'x')),
             DataChunk(176400, 176400)}),
       44100, 1, 2, 44100, 1411, 176400},
      {"odd JUNK and LIST chunks with their pad bytes",
       Riff({Chunk("JUNK", Bytes(27, 0), true), Chunk("LIST", Bytes(31, 'x'), true), Chunk("fmt ", kPcmFormat),
             DataChunk(176400, 176400)}),
       44100, 1, 2, 44100, 1411, 176400},
      {"an odd LIST chunk whose pad byte is not 0",
       [] {
         // Nine bytes is an odd length and Chunk is not asked for a pad here, so the byte added by
         // hand is the pad. A reader that took it for the start of the next chunk would miss the
         // format.
         Bytes list = Chunk("LIST", Bytes(9, 'x'));
         list.push_back(0xFF);
         return Riff({list, Chunk("fmt ", kPcmFormat), DataChunk(176400, 176400)});
       }(),
       44100, 1, 2, 44100, 1411, 176400},
      {"PCM with an 18-byte format", Riff({Chunk("fmt ", WaveFormatBody(1, 1, 8000, 8, 0, 0, 0)), DataChunk(8000, 8000)}),
       8000, 1, 1, 8000, 64, 8000},
      {"data past the end is cut to the bytes present",
       Riff({Chunk("fmt ", kPcmFormat), DataChunk(1u << 30, 176400)}), 44100, 1, 2, 44100, 1411, 176400},
      {"an empty data chunk sends the search on",
       Riff({Chunk("fmt ", kPcmFormat), DataChunk(0, 0), DataChunk(17640, 17640)}), 4410, 0, 2, 44100, 1411, 17640},
      {"ADPCM with a fact sample count",
       Riff({Chunk("fmt ", adpcm), Chunk("fact", [] {
               Bytes b;
               PutLe32(b, 66150);
               return b;
             }()),
             DataChunk(33465, 33465)}),
       66150, 3, 1, 22050, 89, 33465},
      {"ADPCM without fact: whole seconds of data times the rate",
       Riff({Chunk("fmt ", adpcm), DataChunk(11155 * 2 + 500, 11155 * 2 + 500)}), 44100, 2, 1, 22050, 89,
       11155 * 2 + 500},
  };
  for (const Case& c : cases) {
    Opened f(c.bytes);
    ASSERT_EQ(f.ok, 1) << c.name;
    EXPECT_EQ(f.info.Type, kAudioWave) << c.name;
    EXPECT_EQ(f.info.TotalSamples, c.samples) << c.name;
    EXPECT_EQ(f.info.GetDurationSeconds(), c.seconds) << c.name;
    EXPECT_EQ(f.info.Channels, c.channels) << c.name;
    EXPECT_EQ(f.info.SampleRate, c.rate) << c.name;
    EXPECT_EQ(f.info.Bitrate, c.bitrate) << c.name;
    EXPECT_EQ(f.info.DataSize, c.dataSize) << c.name;
    EXPECT_EQ(f.info.MpegVersion, 0) << c.name;
    EXPECT_NE(f.info.AcmStream, 0u) << c.name;
    EXPECT_EQ(f.info.PcmFormat.size(), 18u) << c.name;
    EXPECT_GE(f.info.SourceFormat.size(), 16u) << c.name;
  }
}

TEST_F(Wave, DataOffsetAndPcmFormOfACompressedFile) {
  Opened f(Riff({Chunk("fmt ", WaveFormatBody(0x11, 2, 44100, 4, 44359, 2048, 2)), DataChunk(1000, 1000)}));
  ASSERT_EQ(f.ok, 1);
  // The RIFF header is 12 bytes, each chunk header 8, and the format body 18 plus its 2 extra
  // bytes, so the data begins at byte 48.
  EXPECT_EQ(f.info.DataOffset, 12 + 8 + 20 + 8);
  plat::WaveFormat pcm;
  ASSERT_TRUE(plat::DecodeWaveFormat(f.info.PcmFormat.data(), f.info.PcmFormat.size(), &pcm));
  EXPECT_EQ(pcm.formatTag, 1);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.samplesPerSec, 44100u);
  EXPECT_EQ(pcm.bitsPerSample, 16);
}

TEST_F(Wave, RefusedFiles) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes fact5 = Chunk("fact", Bytes(5, 0));
  std::vector<Case> cases = {
      {"a format tag the device cannot decode", Riff({Chunk("fmt ", WaveFormatBody(0x1234, 2, 44100, 16)), DataChunk(4, 4)})},
      {"a format chunk of 14 bytes", Riff({Chunk("fmt ", Bytes(kPcmFormat.begin(), kPcmFormat.begin() + 14)), DataChunk(4, 4)})},
      {"a format chunk over 64 KiB", Riff({Chunk("fmt ", WaveFormatBody(1, 2, 44100, 16, 0, 0, 70000)), DataChunk(4, 4)})},
      {"a block alignment over 4096", Riff({Chunk("fmt ", WaveFormatBody(2, 2, 44100, 4, 1000, 8192)), DataChunk(4, 4)})},
      {"a fact chunk not of 4 bytes", Riff({Chunk("fmt ", WaveFormatBody(2, 1, 22050, 4, 11155, 512)), fact5, DataChunk(4, 4)})},
      {"no data chunk", Riff({Chunk("fmt ", kPcmFormat), Chunk("LIST", Bytes(100, 'x'))})},
      {"no format chunk", Riff({DataChunk(100, 100)})},
      {"not WAVE", Riff({Chunk("fmt ", kPcmFormat), DataChunk(4, 4)}, "AVI ")},
      {"compressed, no fact, no average rate", Riff({Chunk("fmt ", [] {
         // The rate is little-endian in bytes 8 to 11 and starts as 1, so clearing the low byte
         // makes it 0. With no fact chunk either, nothing is left to work out a length from.
         Bytes f = WaveFormatBody(2, 1, 22050, 4, 1, 512);
         f[8] = 0;  // average bytes per second 0
         return f;
       }()), DataChunk(4, 4)})},
      {"cut inside the format chunk", [] {
         Bytes b = Riff({Chunk("fmt ", kPcmFormat)});
         b.erase(b.end() - 4, b.end());
         return b;
       }()},
  };
  for (const Case& c : cases) {
    Opened f(c.bytes);
    // A refused file must leave nothing half open: the stream, the source format and the file
    // itself are all given up, wherever in the parse the refusal came.
    EXPECT_EQ(f.ok, 0) << c.name;
    EXPECT_EQ(f.info.Type, kAudioNone) << c.name;
    EXPECT_EQ(f.info.AcmStream, 0u) << c.name;
    EXPECT_TRUE(f.info.SourceFormat.empty()) << c.name;
    EXPECT_FALSE(LockedFileIsOpen(f.info.File)) << c.name;
    EXPECT_EQ(f.info.Path, u"\\f.wav") << c.name;  // the file could be opened
  }
}

TEST_F(Wave, TheCompressionManagerDecides) {
  Bytes gsm = Riff({Chunk("fmt ", WaveFormatBody(0x31, 1, 8000, 0, 1625, 65, 2)), DataChunk(3250, 3250)});
  Bytes pcm = Riff({Chunk("fmt ", kPcmFormat), DataChunk(400, 400)});
  EXPECT_EQ(Opened(gsm).ok, 1);
  plat::AcmSetAcceptedTags({0x0002});
  // Tag 0x31 is not in the list just set, so the same bytes that opened before are now refused.
  EXPECT_EQ(Opened(gsm).ok, 0);
  EXPECT_EQ(Opened(pcm).ok, 1);  // PCM is always decodable
  // Refusing everything outranks the exemption PCM has from the tag list.
  plat::AcmSetRefuseAll(true);
  EXPECT_EQ(Opened(pcm).ok, 0);
}
