/*
 * Takes the audio reader through open, duration, tags and close on files held in memory, and
 * checks what each step leaves in the shared info object. A session wraps one AudioFileInfo for
 * the length of its scope; the free functions take the session, while the tests read the info's
 * fields directly. Failed opens are followed by further calls, so that the state after a refusal
 * is pinned down too. The last tests cover a read that throws, the lock between two threads and
 * the global default object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>

#include "orvan/inspect/audio_file.h"
#include "platform/audio/acm.h"
#include "tests/support/aac_builder.h"
#include "tests/support/audio_bytes.h"
#include "tests/support/memory_files.h"

using namespace audio_bytes;

namespace {

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz: 417-byte frames.
const uint32_t kMp3Word = MpegWord(1, 3, 9, 0);

// A frame at this rate is 144 * 128000 / 44100 = 417.96 bytes, cut to 417 when unpadded. It holds
// 1152 samples, so 400 frames last about 10.4 s and are reported as 10.
Bytes SilentMp3(size_t frames) { return Frames(kMp3Word, 417, frames); }

// 8000 Hz mono 8-bit PCM of the given number of samples.
Bytes PcmWave(uint32_t samples) {
  // One channel of 8 bits makes one byte per sample, so the same number serves as byte count and
  // sample count.
  return Riff({Chunk("fmt ", WaveFormatBody(1, 1, 8000, 8)), DataChunk(samples, samples)});
}

// Each test gets a fresh info whose paths resolve in the files map. Tests fill the map after
// SetUp, so an entry has to be there before the open that names it, not before the fixture starts.
class AudioFile : public ::testing::Test {
 protected:
  void SetUp() override { files.Serve(info); }
  AudioFileInfo info;
  MemoryFiles files;
};

}  // namespace

TEST_F(AudioFile, MissingFileLeavesNothing) {
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\Storage Card\\missing.mp3"), 0);
  EXPECT_TRUE(info.Path.empty());
  EXPECT_EQ(info.Type, kAudioNone);
  EXPECT_EQ(GetAudioFileDuration(session), 0);
  TagInfo tags{};
  EXPECT_EQ(ReadAudioFileTags(session, &tags, 1, u""), 0);
}

TEST_F(AudioFile, UnrecognisedFileKeepsPathAndItsTags) {
  // An ASF-like body behind an ID3v2 tag: the MP3 test passes on "ID3", the
  // parse finds no frames, WAV and AAC refuse it.
  Bytes wma = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Hidden"))});
  // Neither these eight bytes nor the 0x11 fill contains FF, so no frame sync can turn up by
  // chance. The 3000 bytes include the tag.
  Append(wma, Bytes{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11});
  wma.resize(3000, 0x11);
  files.files[u"\\a.wma"] = wma;
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\a.wma"), 0);
  EXPECT_EQ(info.Path, u"\\a.wma");
  EXPECT_EQ(info.Type, kAudioNone);
  EXPECT_EQ(GetAudioFileDuration(session), 0);
  TagInfo tags{};
  // A refused file still gives its tags, whereas the missing file above gives 0: the return value
  // of the open alone does not tell the two apart.
  EXPECT_EQ(ReadAudioFileTags(session, &tags, 1, u""), 1);
  EXPECT_EQ(plat::U16(tags.Title), u"Hidden");
}

TEST_F(AudioFile, TryOrderAndTypes) {
  files.files[u"\\s.mp3"] = SilentMp3(100);
  files.files[u"\\s.wav"] = PcmWave(8000 * 3);
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\s.mp3"), 1);
  EXPECT_EQ(info.Type, kAudioMp3);
  EXPECT_TRUE(LockedFileIsOpen(info.File));
  // The second open comes without a close in between, so opening has to drop the previous file's
  // state itself.
  EXPECT_EQ(OpenAudioFile(session, u"\\s.wav"), 1);
  EXPECT_EQ(info.Type, kAudioWave);
  EXPECT_EQ(info.MpegVersion, 0);  // nothing of the MP3 is left
  EXPECT_EQ(GetAudioFileDuration(session), 3);
}

// No MPEG audio frame has the layer bits 00 and every ADTS header has: an
// AAC stream, bare or behind an ID3v2 tag, goes on to the AAC reader, while
// MPEG audio behind a tag stays MP3.
TEST_F(AudioFile, AdtsIsNeverTakenForMp3) {
  // 216 frames of 1024 samples at 44100 Hz: 5.02 s. Each frame is as long as
  // an MPEG-1 Layer III frame of 80 kbit/s and carries such a header in its
  // fill bytes, as real AAC data now and then does: a frame search finds a
  // matching pair of headers in it.
  Bytes frame = aacbuild::AdtsFrame(aacbuild::SilentBlock(1, 255));
  // The false headers must chain: 144 * 80000 / 44100 is 261 after truncation, so the header at
  // offset 120 points exactly at the one in the next frame. With another frame size the search
  // would find no pair and the test would prove nothing.
  ASSERT_EQ(frame.size(), 261u);
  const uint8_t falseHeader[] = {0xFF, 0xFB, 0x60, 0x00};
  std::copy(std::begin(falseHeader), std::end(falseHeader), frame.begin() + 120);
  const Bytes adts = aacbuild::Repeat(frame, 216);
  const Bytes title = Id3Frame(4, "TIT2", Latin1("Tagged"));
  const Bytes bigCover = Id3Frame(4, "APIC", ApicData(0, "image/jpeg", {0}, FakeJpeg(6000)));
  auto cat = [](Bytes a, const Bytes& b) {
    Append(a, b);
    return a;
  };
  Bytes footer = Id3Tag(4, {title}, 0, 0x10);
  // An ID3v2.4 footer repeats the 10 header bytes with the identifier reversed. The tag's size
  // field does not count it, so a reader that adds only header and size lands 10 bytes before the
  // audio.
  Bytes footerBytes(footer.begin(), footer.begin() + 10);
  footerBytes[0] = '3', footerBytes[1] = 'D', footerBytes[2] = 'I';
  struct Case {
    const char* name;
    const char16_t* path;
    Bytes bytes;
    int type, seconds;
    const char16_t* title;
  } cases[] = {
      {"bare ADTS", u"\\a.aac", adts, kAudioAac, 5, u""},
      {"ADTS behind an ID3v2.4 tag", u"\\b.aac", cat(Id3Tag(4, {title}, 100), adts), kAudioAac, 5, u"Tagged"},
      {"ADTS behind a tag longer than the quick test reads", u"\\c.aac", cat(Id3Tag(4, {bigCover, title}), adts),
       kAudioAac, 5, u"Tagged"},
      {"ADTS behind a tag with a footer", u"\\d.aac", cat(cat(footer, footerBytes), adts), kAudioAac, 5, u"Tagged"},
      {"ADTS named .mp3 is no MP3", u"\\e.mp3", cat(Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Tagged"))}), adts),
       kAudioNone, 0, u"Tagged"},
      {"MP3 behind an ID3v2 tag", u"\\f.mp3", cat(Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Tagged"))}, 50), SilentMp3(400)),
       kAudioMp3, 10, u"Tagged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.files[c.path] = c.bytes;
    AudioSession session(info);
    // The open returns 1 or 0, which the comparison yields as a bool. Type and title are checked
    // for refused files too, since tags are read whatever the audio turned out to be.
    EXPECT_EQ(OpenAudioFile(session, c.path), c.type != kAudioNone);
    EXPECT_EQ(info.Type, c.type);
    EXPECT_EQ(GetAudioFileDuration(session), c.seconds);
    TagInfo tags{};
    ReadAudioFileTags(session, &tags, 1, u"");
    EXPECT_EQ(plat::U16(tags.Title), c.title);
  }
}

TEST_F(AudioFile, DurationIsTruncatedToWholeSeconds) {
  files.files[u"\\59.9.wav"] = PcmWave(8000 * 599 / 10);
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, u"\\59.9.wav"), 1);
  EXPECT_EQ(info.TotalSamples, 479200u);
  EXPECT_EQ(GetAudioFileDuration(session), 59);
  // The fields are overwritten by hand to reach the other units without building such files: 59999
  // ms has to give 59, not 60.
  info.Type = kAudioAac;
  info.TotalSamples = 59999;  // milliseconds for AAC and MP4
  EXPECT_EQ(GetAudioFileDuration(session), 59);
  info.Type = kAudioMp3;
  // A rate of 0 would otherwise be the divisor; the duration is then 0.
  info.SampleRate = 0;
  EXPECT_EQ(GetAudioFileDuration(session), 0);
}

TEST_F(AudioFile, TagsReadTwiceKeepFieldsTheSecondFileLacks) {
  Bytes first = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("One")), Id3Frame(3, "TPE1", Latin1("Band"))});
  Append(first, SilentMp3(20));
  Bytes second = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Two"))});
  Append(second, SilentMp3(20));
  files.files[u"\\1.mp3"] = first;
  files.files[u"\\2.mp3"] = second;
  TagInfo tags{};
  {
    AudioSession session(info);
    OpenAudioFile(session, u"\\1.mp3");
    ReadAudioFileTags(session, &tags, 1, u"");
  }
  {
    AudioSession session(info);
    OpenAudioFile(session, u"\\2.mp3");
    ReadAudioFileTags(session, &tags, 1, u"");
  }
  EXPECT_EQ(plat::U16(tags.Title), u"Two");
  // The second tag has no TPE1, and reading writes just the fields it finds. A caller that reuses
  // a TagInfo must zero it first if values from the previous file are unwanted.
  EXPECT_EQ(plat::U16(tags.Artist), u"Band");
}

TEST_F(AudioFile, CloseIsHarmlessAfterFailureAndTwice) {
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\none"), 0);
  CloseAudioFile(session);
  CloseAudioFile(session);
  files.files[u"\\s.wav"] = PcmWave(8000);
  ASSERT_EQ(OpenAudioFile(session, u"\\s.wav"), 1);
  // An open wave file holds one ACM stream. The count after two closes shows that it is released,
  // and released once.
  EXPECT_EQ(plat::AcmOpenStreamCount(), 1);
  CloseAudioFile(session);
  CloseAudioFile(session);
  EXPECT_EQ(plat::AcmOpenStreamCount(), 0);
  EXPECT_TRUE(info.Path.empty());
  EXPECT_EQ(info.Type, kAudioNone);
  EXPECT_EQ(info.TotalSamples, 0u);
}

TEST_F(AudioFile, TheEndOfASessionClosesTheFile) {
  files.files[u"\\s.wav"] = PcmWave(8000);
  {
    AudioSession session(info);
    ASSERT_EQ(OpenAudioFile(session, u"\\s.wav"), 1);
  }
  // The info outlives the session, so the result of the session's destructor can be examined here.
  EXPECT_FALSE(LockedFileIsOpen(info.File));
  EXPECT_EQ(plat::AcmOpenStreamCount(), 0);
  EXPECT_TRUE(info.Path.empty());
}

TEST_F(AudioFile, PathsLongerThan260UnitsAreKeptWhole) {
  // The path has 14 + 300 + 4 = 318 units.
  plat::U16 path = u"\\Storage Card\\" + plat::U16(300, u'x') + u".wav";
  files.files[path] = PcmWave(8000);
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, path), 1);
  EXPECT_EQ(info.Path, path);
}

TEST_F(AudioFile, RunningOutOfMemoryInAReaderMovesOnToTheNext) {
  // The first read (the MP3 reader's quick test) fails as an allocation would.
  struct FailingOnce : MemorySource {
    using MemorySource::MemorySource;
    bool failed = false;
    bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) override {
      // The flag is set before the throw, so the next read on this source reaches the real data.
      if (!failed) {
        failed = true;
        throw std::bad_alloc();
      }
      return MemorySource::ReadAt(offset, buffer, count, got);
    }
  };
  Bytes wave = PcmWave(16000);
  // The path is ignored and the source is built from wave, which is captured by reference and so
  // must outlive the open.
  info.OpenSource = [&](plat::U16View) { return std::make_shared<FailingOnce>(wave); };
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\s.wav"), 1);
  EXPECT_EQ(info.Type, kAudioWave);
  EXPECT_EQ(GetAudioFileDuration(session), 2);
}

TEST(AudioSessionLock, SessionsOfTwoThreadsNeverOverlap) {
  AudioFileInfo info;
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  auto worker = [&]() {
    for (int i = 0; i < 200; ++i) {
      AudioSession session(info);
      // fetch_add returns the previous value: anything but 0 means the other thread is inside its
      // session at this moment. Overlaps are counted and checked after the joins.
      if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
      OpenAudioFile(session, u"\\nothing");
      std::this_thread::yield();
      // The count must drop before the session ends at the closing brace. Were it lowered after
      // the lock is released, the other thread could enter first and be counted as an overlap.
      inside.fetch_sub(1);
    }
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
  EXPECT_EQ(overlaps.load(), 0);
}

TEST(AudioSessionLock, TheGlobalInspectorIsTheDefault) {
  ASSERT_EQ(AudioInspector, nullptr);
  AudioInspector = CreateAudioFileInfo();
  ASSERT_NE(AudioInspector, nullptr);
  {
    AudioSession session;
    EXPECT_EQ(&session.Info(), AudioInspector);
  }
  // The inner block has ended the session by now; destroying the object while a session still
  // refers to it would leave that session dangling. The pointer then goes back to null, the state
  // this test asserts at its start.
  DestroyAudioFileInfo(AudioInspector);
  AudioInspector = nullptr;
}
