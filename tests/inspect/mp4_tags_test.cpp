/*
 * Follows AAC files from their name to the duration and tags a caller receives. Files are served
 * from memory to an AudioFileInfo, a session opens one by path, and the tag record is then filled
 * from the MP4 container or, for raw AAC, from an ID3 tag. An inspector can be used for many files
 * in turn, so results kept from one must not leak into the next. The closing tests check the text
 * conversion and the number parsing behind the tag fields directly.
 */
#include <gtest/gtest.h>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/mp4_tags.h"
#include "tests/support/aac_builder.h"
#include "tests/support/memory_files.h"
#include "tests/support/mp4_builder.h"

using namespace mp4build;

namespace {

class AacFiles : public ::testing::Test {
 protected:
  // Has to happen before a path is opened, since this connects the inspector to the in-memory
  // files.
  void SetUp() override { files.Serve(info); }
  AudioFileInfo info;
  MemoryFiles files;
};

M4aTags FullTags() {
  M4aTags tags;
  // The accented letter is two bytes of UTF-8, so a bytewise copy into the 16-bit field would not
  // match.
  tags.title = "Caf\xC3\xA9 Song";
  tags.artist = "The Artist";
  tags.album = "The Album";
  tags.comment = "A comment";
  tags.genre = "Trip-Hop";
  tags.date = "2004-05-12";
  tags.track = 7;
  tags.totalTracks = 12;
  return tags;
}

Bytes Id3Title(const std::string& title) {
  // The frame size counts the encoding byte as well, hence the + 1; the 0 before the title selects
  // Latin-1.
  Bytes frame = Cat({Text("TIT2"), U32(uint32_t(title.size() + 1)), U16(0), U8(0), Text(title)});
  // The tag size is written into a single byte, of which ID3 uses seven bits, so the frame has to
  // stay below 128 bytes and the title at 116 or less.
  return Cat({Text("ID3"), Bytes{3, 0, 0, 0, 0, 0, uint8_t(frame.size())}, frame});
}

}  // namespace

// The inspector keeps what it learnt of one file for the next (the
// decoder's word on a configuration, the tags of the probe's walk): a series
// read by one object reads as each file does in a fresh one.
TEST_F(AacFiles, OneInspectorReadsASeriesAsFreshOnesDo) {
  auto song = [](uint32_t rate, uint32_t duration, const Bytes& config, const std::string& title) {
    M4aTags tags;
    tags.title = title;
    tags.track = 3;
    return Cat({Ftyp(), Box("moov", Cat({AudioTrak(rate, duration, config), Udta(TagItems(tags))})), Box("mdat", Zeros(64))});
  };
  // The order matters. Files with equal configurations but different tags and durations follow
  // each other, two refused configurations stand in the middle, and accepted ones return after
  // them, so a stale result would surface as another file's values.
  const std::pair<const char16_t*, Bytes> series[] = {
      {u"\\a.m4a", song(44100, 441000, AudioSpecificConfig(), "A")},
      {u"\\b.m4a", song(44100, 882000, AudioSpecificConfig(), "B")},
      {u"\\refused.m4a", song(44100, 441000, AudioSpecificConfig(2, 15, 2), "Refused")},
      {u"\\no-channels.m4a", song(44100, 441000, AudioSpecificConfig(2, 4, 0), "None")},
      {u"\\a-again.m4a", song(44100, 441000, AudioSpecificConfig(), "A again")},
      {u"\\mono.m4a", song(22050, 220500, AudioSpecificConfig(2, 7, 1), "Mono")},
      {u"\\b-again.m4a", song(44100, 882000, AudioSpecificConfig(), "B again")},
  };
  // Puts all results into one string, so a mismatch prints both sides in full. Tags are requested
  // even when opening failed; the zeroed record then reads as an empty title and track 0.
  auto read = [](AudioFileInfo& inspector, plat::U16View path) {
    AudioSession session(inspector);
    int opened = OpenAudioFile(session, path);
    TagInfo tags{};
    int tagged = ReadAudioFileTags(session, &tags, 1, u"");
    return std::to_string(opened) + " type " + std::to_string(inspector.Type) + " " +
           std::to_string(inspector.TotalSamples) + " ms, tags " + std::to_string(tagged) + " " +
           plat::ToUtf8(tags.Title) + " #" + std::to_string(tags.Track);
  };
  for (const auto& [path, bytes] : series) files.files[path] = bytes;
  for (const auto& [path, bytes] : series) {
    // A new inspector for each file is the reference: it has nothing kept from earlier files.
    AudioFileInfo fresh;
    files.Serve(fresh);
    EXPECT_EQ(read(info, path), read(fresh, path)) << plat::ToUtf8(path);
  }
  // By now the shared inspector has read the whole series; going back to the first file must give
  // its own 441000 / 44100 = 10 seconds again.
  EXPECT_EQ(read(info, u"\\a.m4a"), "1 type 4 10000 ms, tags 1 A #3");
  // Configurations the decoder refuses stay refused after accepted ones.
  EXPECT_EQ(read(info, u"\\refused.m4a"), "0 type 0 0 ms, tags 0  #0");
  EXPECT_EQ(read(info, u"\\no-channels.m4a"), "0 type 0 0 ms, tags 0  #0");
}

TEST_F(AacFiles, M4aDurationAndTagsComeFromItsContainer) {
  files.files[u"\\a\\song.m4a"] = M4a(44100, 8820000, FullTags());
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, u"\\a\\song.m4a"), 1);
  EXPECT_EQ(info.Type, kAudioAac);
  // For AAC this field holds milliseconds: 8820000 / 44100 = 200 seconds. Sample rate and bitrate
  // stay 0 on this path.
  EXPECT_EQ(info.TotalSamples, 200000u);
  EXPECT_EQ(GetAudioFileDuration(session), 200);
  EXPECT_EQ(info.Path, u"\\a\\song.m4a");
  EXPECT_EQ(info.SampleRate, 0);
  EXPECT_EQ(info.Bitrate, 0);
  TagInfo tags{};
  EXPECT_EQ(ReadAudioFileTags(session, &tags, 1, u"\\a\\cover.jpg"), 1);
  EXPECT_EQ(plat::U16(tags.Title), u"Caf\u00e9 Song");
  EXPECT_EQ(plat::U16(tags.Artist), u"The Artist");
  EXPECT_EQ(plat::U16(tags.Album), u"The Album");
  EXPECT_EQ(plat::U16(tags.Comment), u"A comment");
  EXPECT_EQ(plat::U16(tags.Genre), u"Trip-Hop");
  EXPECT_EQ(tags.Year, 2004);
  EXPECT_EQ(tags.Track, 7);
  CloseAudioFile(session);
  // Closing must also let go of the probe, not only of the file.
  EXPECT_EQ(info.AacProbe, nullptr);
}

TEST_F(AacFiles, Mp4TagsReplaceTheWholeRecord) {
  // The MP4 path clears the record itself: fields the file lacks are emptied.
  M4aTags few;
  few.title = "Only";
  few.genreNumber = 18;
  files.files[u"\\x.mp4"] = M4a(1000, 1000, few);
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, u"\\x.mp4"), 1);
  TagInfo tags{};
  // Old values are planted in fields the file does not supply, so leftovers would show.
  SetTagText(tags.Comment, u"stale");
  SetTagText(tags.Artist, u"stale");
  tags.Year = 1999;
  EXPECT_EQ(ReadAudioFileTags(session, &tags, 0, u""), 1);
  EXPECT_EQ(plat::U16(tags.Title), u"Only");
  EXPECT_EQ(plat::U16(tags.Genre), u"Rock");
  EXPECT_EQ(tags.Comment[0], 0);
  EXPECT_EQ(tags.Artist[0], 0);
  EXPECT_EQ(tags.Year, 0);
}

TEST_F(AacFiles, RawAacTagsComeFromId3) {
  // Each frame carries 1024 samples: 4307 * 1024 / 44100 is just over 100 seconds.
  Bytes stream = aacbuild::Repeat(aacbuild::AdtsFrame(aacbuild::SilentBlock(1)), 4307);  // 100 s at 44.1 kHz
  files.files[u"\\t.AAC"] = Cat({Id3Title("Raw"), stream});
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, u"\\t.AAC"), 1);
  EXPECT_EQ(info.Type, kAudioAac);
  EXPECT_EQ(GetAudioFileDuration(session), 100);
  TagInfo tags{};
  EXPECT_EQ(ReadAudioFileTags(session, &tags, 1, u""), 1);
  EXPECT_EQ(plat::U16(tags.Title), u"Raw");
}

// The extension decides: the .m4b file has sound AAC content and is still refused, while .3GP is
// accepted in upper case. The second open reuses the session whose first open failed.
TEST_F(AacFiles, OnlyAacNamesAreProbed) {
  files.files[u"\\book.m4b"] = M4a(44100, 441000, FullTags());
  files.files[u"\\3gp.3GP"] = Cat({Ftyp("3gp5"), Box("moov", AudioTrak(8000, 80000))});
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\book.m4b"), 0);
  EXPECT_EQ(info.Type, kAudioNone);
  EXPECT_EQ(OpenAudioFile(session, u"\\3gp.3GP"), 1);
  EXPECT_EQ(GetAudioFileDuration(session), 10);
}

TEST_F(AacFiles, ContainersWithoutAacAudioAreRefused) {
  // Video only: no track has an AudioSpecificConfig, and the container is
  // not taken for a raw stream.
  Bytes video = Cat({Ftyp("isom"), Box("moov", Box("trak", Box("mdia", Cat({Mdhd(90000, 900000),
                    Box("minf", Box("stbl", Stsd({Box("mp4v", Zeros(78))})))})))), Box("mdat", Zeros(5000))});
  files.files[u"\\v.mp4"] = video;
  AudioSession session(info);
  EXPECT_EQ(OpenAudioFile(session, u"\\v.mp4"), 0);
  EXPECT_EQ(info.Type, kAudioNone);
  EXPECT_EQ(info.AacProbe, nullptr);
}

TEST(Mp4Text, Utf8IntoATagField) {
  struct Case {
    const char* what;
    std::string in;
    std::u16string want;
  } cases[] = {
      {"two-byte form", "Caf\xC3\xA9", u"Caf\u00e9"},
      {"three-byte form", "\xE2\x82\xAC" "5", u"\u20ac5"},
      {"beyond U+FFFF", "a\xF0\x9F\x8E\xB5" "b", u"a?b"},
      {"stray continuation skipped", "a\x80" "b", u"ab"},
      {"0xFE and 0xFF skipped", "a\xFE\xFF" "b", u"ab"},
      {"broken sequence ends the text", "ab\xC3" "c", u"ab"},
      {"cut sequence ends the text", "ab\xE2\x82", u"ab"},
      {"zero code point ends the text", std::string("ab\0cd", 5), u"ab"},
  };
  for (const Case& c : cases) {
    char16_t out[kTagTextUnits];
    size_t n = Utf8ToWideLimited(c.in, out);
    EXPECT_EQ(std::u16string(out), c.want) << c.what;
    // The returned length counts 16-bit units without the closing zero. A character beyond U+FFFF
    // becomes a single question mark, so it counts as one unit.
    EXPECT_EQ(n, c.want.size()) << c.what;
  }
  char16_t out[kTagTextUnits];
  EXPECT_EQ(Utf8ToWideLimited(std::string(300, 'x'), out), 254u);
  EXPECT_EQ(out[254], 0);
  // The byte limit counts input bytes: 200 two-byte characters stop at 127.
  std::string wide;
  // The limit is 254 input bytes, and at two bytes per character that makes 127.
  for (int i = 0; i < 200; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(Utf8ToWideLimited(wide, out), 127u);
}

// Only the first four characters of the date are used, so "20041" gives 2004. Leading spaces and a
// minus sign are accepted, and text without digits gives 0.
TEST(Mp4Text, YearAndTrackNumbers) {
  struct Case {
    const char* date;
    int year;
  } cases[] = {{"2004-05-12", 2004}, {"1999", 1999}, {"20041", 2004}, {"  87", 87}, {"abcd", 0}, {"-12", -12}};
  for (const Case& c : cases) {
    // There is no track in this file; reading tags alone must succeed without one.
    Bytes file = Cat({Ftyp(), Box("moov", Udta(Cat({TextItem("\xA9" "day", c.date), TextItem("trkn", "x")})))});
    MemorySource source(file);
    TagInfo tags{};
    ASSERT_EQ(OpenMp4ForTags(source, &tags), 1);
    EXPECT_EQ(tags.Year, c.year) << c.date;
    EXPECT_EQ(tags.Track, 0) << c.date;  // a "trkn" with text is no number
  }
}
