/*
 * Exercises the MP4 atom walk on files assembled from nested boxes, in its full, metadata-only and
 * audio modes. A byte source is wrapped in a cursor and callbacks, the walk turns it into an
 * Mp4File holding tracks and tags, and the tests query that object by track index or tag name. The
 * first half covers what well-formed atoms yield: named tags, durations, decoder configurations
 * and sample tables. The second half covers limits and damage, where the walk keeps what it read
 * before the trouble and still returns an object.
 */
#include <gtest/gtest.h>

#include <map>

#include "orvan/inspect/mp4_file.h"
#include "orvan/inspect/mp4_genres.h"
#include "orvan/inspect/mp4_source.h"
#include "support/mp4_builder.h"

using namespace mp4build;

namespace {

// Source and cursor live only as long as this call, so the walk has to finish its reading here and
// the returned object must hold its own copies.
std::unique_ptr<Mp4File> Open(const Bytes& bytes, bool metadataOnly = false) {
  SpanSource source(bytes.data(), bytes.size());
  Mp4SourceCursor cursor{&source, 0};
  Mp4Callbacks callbacks = Mp4SourceCallbacks(&cursor);
  return metadataOnly ? Mp4OpenMetadataOnly(callbacks) : Mp4Open(callbacks);
}

// Joins the tags in stored order, so a comparison also checks order and duplicates; a file without
// tags gives an empty string.
std::string TagsOf(const Mp4File& file) {
  std::string out;
  for (const Mp4Tag& tag : file.Tags) out += (out.empty() ? "" : ";") + tag.Name + "=" + tag.Value;
  return out;
}

// A file with the given "ilst" items and nothing else of note.
Bytes WithItems(const Bytes& items) { return Cat({Ftyp(), Box("moov", Udta(items))}); }

// Bytes at chosen offsets of a source that is zero everywhere else, so
// files of several gigabytes cost nothing.
class SparseSource : public ByteSource {
 public:
  // Keyed by absolute offset. Size does not follow from the pieces, so a test has to set it; bytes
  // of a piece lying beyond it are never delivered.
  std::map<uint64_t, Bytes> pieces;
  uint64_t size = 0;
  uint64_t Size() override { return size; }
  // A read at or past the end succeeds with 0 bytes, and one that crosses the end is shortened.
  // Testing the offset first keeps size - offset from wrapping below zero.
  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    *got = offset >= size ? 0 : size_t(std::min<uint64_t>(count, size - offset));
    auto* out = static_cast<uint8_t*>(buffer);
    std::fill(out, out + *got, 0);
    // A piece may begin before the requested range or run past it; only the overlapping bytes are
    // copied, and the rest of the buffer stays zero.
    for (const auto& [at, bytes] : pieces)
      for (size_t i = 0; i < bytes.size(); ++i)
        if (at + i >= offset && at + i < offset + *got) out[at + i - offset] = bytes[i];
    return true;
  }
};

}  // namespace

TEST(Mp4Items, ItemsBecomeNamedPairs) {
  // The first zero is at index 4, so the cover value ends after FF D8 FF E0.
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'};
  // One item list and the tags it must give, where an empty want means the item yields nothing.
  // Genre numbers count from 1 while the name list counts from 0: 18 gives entry 17, Rock, and 149
  // falls just past the last entry. Text items are matched by their last three letters, which is
  // why both "Xnam" and "aART" find a name.
  struct Case {
    const char* what;
    Bytes items;
    std::string want;
  } cases[] = {
      {"track with total", NumberPairItem("trkn", 3, 12), "track=3;totaltracks=12"},
      {"track without total", NumberPairItem("trkn", 7, 0), "track=7"},
      {"disc pair", NumberPairItem("disk", 1, 2), "disc=1;totaldiscs=2"},
      {"disc of 6 bytes", Box("disk", Data(0, Cat({U16(0), U16(1), U16(2)}))), ""},
      {"tempo", ShortItem("tmpo", 120), "tempo=00120 BPM"},
      {"genre number", ShortItem("gnre", 18), "genre=Rock"},
      {"genre 0", ShortItem("gnre", 0), ""},
      {"genre 149", ShortItem("gnre", 149), ""},
      {"genre 148", ShortItem("gnre", 148), "genre=SynthPop"},
      {"text genre", TextItem("\xA9gen", "Ambient Dub"), "genre=Ambient Dub"},
      {"free-form with a name", Box("----", Cat({FullBox("mean", 0, 0, Text("com.apple.iTunes")),
                                                FullBox("name", 0, 0, Text("MOOD")), Data(1, Text("calm"))})),
       "MOOD=calm"},
      {"second data child wins", Box("\xA9nam", Cat({Data(1, Text("first")), Data(1, Text("second"))})),
       "title=second"},
      {"first letter not compared", TextItem("Xnam", "Plain"), "title=Plain"},
      {"trkn with a child after data",
       Cat({Box("trkn", Cat({Data(0, Cat({U16(0), U16(3), U16(12), U16(0)})), Box("free", Zeros(4))})),
            TextItem("\xA9nam", "Next")}),
       "track=3;totaltracks=12;title=Next"},
      {"cover kept up to its first zero", Box("covr", Data(13, jpeg)), "cover=\xFF\xD8\xFF\xE0"},
      {"unknown item", TextItem("desc", "About"), "unknown=About"},
      {"album artist reads as artist by its last letters", TextItem("aART", "Band"), "artist=Band"},
      {"every default name",
       Cat({TextItem("\xA9" "ART", "a"), TextItem("\xA9wrt", "w"), TextItem("\xA9" "alb", "b"),
            TextItem("\xA9" "day", "2004-05-12"), TextItem("\xA9too", "t"), TextItem("\xA9" "cmt", "c"),
            TextItem("cpil", "1")}),
       "artist=a;writer=w;album=b;date=2004-05-12;tool=t;comment=c;compilation=1"},
      {"data child too small is skipped", Cat({Box("\xA9nam", Box("data", U32(1))), TextItem("\xA9" "alb", "B")}),
       "album=B"},
      {"value with a zero ends there", Box("\xA9nam", Data(1, Cat({Text("ab"), U8(0), Text("cd")}))), "title=ab"},
      {"item past the list ends it", Cat({TextItem("\xA9" "alb", "B"), BoxSized(200, "\xA9nam", Data(1, Text("x")))}),
       "album=B"},
      {"item smaller than a header ends it", Cat({TextItem("\xA9" "alb", "B"), BoxSized(4, "\xA9nam"), TextItem("\xA9" "ART", "A")}),
       "album=B"},
  };
  for (const Case& c : cases) {
    // The files hold no track at all; tags have to be found without one.
    auto file = Open(WithItems(c.items), true);
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ(TagsOf(*file), c.want) << c.what;
    EXPECT_EQ(Mp4GetTrackCount(*file), 0) << c.what;
  }
}

TEST(Mp4Items, LastItemOfTheListIsKept) {
  // The title comes last and fills the list exactly to its end.
  auto file = Open(WithItems(Cat({TextItem("\xA9" "ART", "Artist"), TextItem("\xA9nam", "Last")})), true);
  std::string value;
  EXPECT_EQ(Mp4GetTitle(*file, &value), 1);
  EXPECT_EQ(value, "Last");
  EXPECT_EQ(Mp4FindTag(*file, "ARTIST", &value), 1);  // names match without case
  EXPECT_EQ(value, "Artist");
  // The value still holds "Artist" from the lookup before; a failed lookup has to empty it.
  EXPECT_EQ(Mp4GetComment(*file, &value), 0);
  EXPECT_EQ(value, "");
}

// Names are compared letter by letter, so the unusual spellings here are part of the expected
// output.
TEST(Mp4Items, GenreListSpellings) {
  const std::pair<int, const char*> entries[] = {
      {0, "Blues"},         {17, "Rock"},         {40, "AlternRock"}, {67, "Psychadelic"}, {79, "Hard Rock"},
      {80, "Folk"},         {85, "Bebob"},        {123, "A capella"}, {140, "Contemporary C"},
      {146, "JPop"},        {147, "SynthPop"},
  };
  for (const auto& [index, name] : entries) EXPECT_STREQ(GenreName(index), name) << index;
  // The list may have no gaps: each index below kGenreCount has a name, and the indexes just
  // outside return null.
  for (int i = 0; i < kGenreCount; ++i) EXPECT_NE(GenreName(i), nullptr) << i;
  EXPECT_EQ(GenreName(-1), nullptr);
  EXPECT_EQ(GenreName(kGenreCount), nullptr);
}

TEST(Mp4Tracks, DurationsAndTables) {
  // Object type 2, sampling index 4 (44100 Hz) and two channels.
  const Bytes config = AudioSpecificConfig(2, 4, 2);
  // Builds a one-track file in which only the media header and the additional sample tables vary.
  // Of the two bitrates in the descriptor, 96000 is the average that the loop below expects.
  auto trakWith = [&](const Bytes& mdhd, const Bytes& extraStbl = {}) {
    Bytes stbl = Box("stbl", Cat({Stsd({Mp4a(Esds(config, 96000, 128000))}), extraStbl}));
    return Cat({Ftyp(), Box("moov", Box("trak", Box("mdia", Cat({mdhd, Box("minf", stbl)}))))});
  };
  // The play duration is the media duration less the offset of the first ctts run that has
  // samples. With runs {0, 7} and {5, 1024} the first is passed over, giving 10000 - 1024 = 8976.
  // An offset larger than the duration gives 0 instead of wrapping.
  struct Case {
    const char* what;
    Bytes file;
    uint32_t timeScale;
    uint64_t playDuration;
  } cases[] = {
      {"version 0", trakWith(Mdhd(44100, 8820000)), 44100, 8820000},
      {"version 1, 64-bit duration", trakWith(Mdhd64(48000, 0x123456789ull)), 48000, 0x123456789ull},
      {"duration all ones is absent", trakWith(Mdhd(44100, 0xFFFFFFFFu)), 44100, kMp4NoDuration},
      {"ctts: first run with samples", trakWith(Mdhd(44100, 10000), Table("ctts", {{0, 7}, {5, 1024}})), 44100,
       10000 - 1024},
      {"ctts offset beyond the duration", trakWith(Mdhd(44100, 1000), Table("ctts", {{1, 2048}})), 44100, 0},
      {"ctts without samples", trakWith(Mdhd(44100, 1000), Table("ctts", {{0, 5}})), 44100, 1000},
      {"only the first ctts counts",
       trakWith(Mdhd(44100, 5000), Cat({Table("ctts", {{1, 100}}), Table("ctts", {{1, 900}})})), 44100, 4900},
      {"mdhd cut short", trakWith(FullBox("mdhd", 0, 0, U32(0))), 0, kMp4NoDuration},
  };
  for (const Case& c : cases) {
    auto file = Open(c.file);
    ASSERT_EQ(Mp4GetTrackCount(*file), 1) << c.what;
    EXPECT_EQ(Mp4GetTimeScale(*file, 0), c.timeScale) << c.what;
    EXPECT_EQ(Mp4GetPlayDuration(*file, 0), c.playDuration) << c.what;
    EXPECT_EQ(Mp4GetAvgBitrate(*file, 0), 96000u) << c.what;
    std::vector<uint8_t> copy;
    // Returns 0 on success, the reverse of Mp4GetTitle and Mp4FindTag, which return 1 when they
    // find something.
    EXPECT_EQ(Mp4CopyDecoderConfig(*file, 0, &copy), 0) << c.what;
    EXPECT_EQ(copy, config) << c.what;
    const Mp4Track& track = *file->Tracks[0];
    EXPECT_EQ(track.Kind, kMp4KindAudio);
    EXPECT_EQ(track.ChannelCount, 2);
    EXPECT_EQ(track.SampleSize, 16);
    // Stays 44100 even in the row with a time scale of 48000, so the two values must come from
    // different atoms.
    EXPECT_EQ(track.SampleRate16, 44100);
    EXPECT_EQ(track.ObjectType, 0x40);
  }
  // Starts non-empty, so the check shows that a track index out of range clears the output as well
  // as returning 1.
  std::vector<uint8_t> copy{1};
  auto file = Open(trakWith(Mdhd(1, 1)));
  EXPECT_EQ(Mp4CopyDecoderConfig(*file, 1, &copy), 1);
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(Mp4GetPlayDuration(*file, -1), kMp4NoDuration);
}

TEST(Mp4Tracks, SampleTablesInFullModeOnly) {
  // The leading size of 0 in "stsz" means that sizes vary, so a list of three follows it.
  Bytes extra = Cat({FullBox("stsz", 0, 0, Cat({U32(0), U32(3), U32(100), U32(200), U32(300)})), Table("stco", {{40}, {4000}})});
  Bytes bytes = Cat({Ftyp(), Box("moov", AudioTrak(44100, 44100 * 3, AudioSpecificConfig(), extra))});
  auto full = Open(bytes);
  ASSERT_EQ(Mp4GetTrackCount(*full), 1);
  const Mp4Track& t = *full->Tracks[0];
  EXPECT_EQ(t.StszCount, 3u);
  EXPECT_EQ(t.StszTable, (std::vector<uint32_t>{100, 200, 300}));
  EXPECT_EQ(t.StcoOffsets, (std::vector<uint32_t>{40, 4000}));
  EXPECT_EQ(t.StscSamplesPerChunk, (std::vector<uint32_t>{1}));
  // 132300 / 1024 gives 129, not the 3 entries of "stsz", so the sample count cannot be taken from
  // StszCount.
  EXPECT_EQ(Mp4GetSampleCount(*full, 0), 44100u * 3 / 1024);
  auto meta = Open(bytes, true);
  ASSERT_EQ(Mp4GetTrackCount(*meta), 1);
  EXPECT_TRUE(meta->Tracks[0]->StszTable.empty());
  EXPECT_TRUE(meta->Tracks[0]->StcoOffsets.empty());
  EXPECT_EQ(Mp4GetSampleCount(*meta, 0), 0u);
  EXPECT_EQ(Mp4GetTimeScale(*meta, 0), 44100u);  // the media header is still read
}

// The audio mode reads what the AAC probe uses as the full mode does, skips
// the other sample tables, and holds the tags a metadata-only walk gives,
// which it says only when it saw every atom that walk sees.
TEST(Mp4Tracks, AudioModeKeepsTheProbesFieldsAndTheMetadataTags) {
  auto openAudio = [](const Bytes& bytes) {
    SpanSource source(bytes.data(), bytes.size());
    Mp4SourceCursor cursor{&source, 0};
    return Mp4OpenForAudio(Mp4SourceCallbacks(&cursor));
  };
  // The first run covers no samples, so the second one's 2112 is subtracted from the duration at
  // the end of the test.
  Bytes ctts = Table("ctts", {{0, 0}, {5, 2112}});
  Bytes tables = Cat({FullBox("stsz", 0, 0, Cat({U32(0), U32(2), U32(100), U32(200)})), Table("stco", {{40}}), ctts});
  // Tags placed below "edts" and "sinf", which the metadata-only walk does not enter. If the audio
  // mode reported them, its tags would differ from that walk's.
  Bytes hiddenItems = Box("edts", Udta(TextItem("\xA9" "cmt", "under an edit list")));
  Bytes protectedTrak = Box("trak", Box("sinf", Udta(TextItem("\xA9" "ART", "under protection"))));
  Bytes crowd;
  // Leaves 30 atoms of the allowance. The movie atom, its track and the 40 empty atoms below
  // "sinf" exceed that in the audio walk, while a walk that passes over the contents of "sinf"
  // still reaches the items.
  for (uint32_t i = 0; i + 30 < kMp4MaxAtoms; ++i) Append(crowd, Box("free"));
  struct Case {
    const char* name;
    Bytes file;
    // Whether the audio walk may claim that its tags equal those of a metadata-only walk.
    bool tagsAsMetadataOnly;
  } cases[] = {
      {"plain", Cat({Ftyp(), Box("moov", Cat({AudioTrak(44100, 441000, AudioSpecificConfig(), tables),
                                                Udta(TagItems({"Title", "Artist", "Album"}))}))}),
       true},
      {"items below atoms the metadata-only walk skips",
       Cat({Ftyp(), Box("moov", Cat({AudioTrak(48000, 96000, AudioSpecificConfig(2, 3, 1), Cat({hiddenItems, ctts})),
                                       protectedTrak, Udta(TagItems({"Shown"}))}))}),
       true},
      // Headers below "sinf" count in the audio walk only: it reaches the cap
      // before the items, the metadata-only walk does not.
      {"the atom cap reached on the way",
       Cat({Ftyp(), crowd,
            Box("moov", Cat({AudioTrak(8000, 80000, AudioSpecificConfig(2, 11, 1)),
                             Box("sinf", Bytes(crowd.begin(), crowd.begin() + 8 * 40)), Udta(TagItems({"Late"}))}))}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto full = Open(c.file);
    auto audio = openAudio(c.file);
    auto meta = Open(c.file, true);
    EXPECT_EQ(Mp4TagsAsMetadataOnly(*audio), c.tagsAsMetadataOnly);
    // Compared only where the claim is made; without it the audio mode's tags may be incomplete.
    if (c.tagsAsMetadataOnly) EXPECT_EQ(TagsOf(*audio), TagsOf(*meta));
    // Guards the comparison above from passing merely because both sides are empty.
    EXPECT_NE(TagsOf(*meta), "");
    ASSERT_EQ(Mp4GetTrackCount(*audio), Mp4GetTrackCount(*full));
    for (int32_t t = 0; t < Mp4GetTrackCount(*full); ++t) {
      std::vector<uint8_t> a, b;
      // Return codes are compared along with the data, so a track that has no configuration must
      // fail alike in both modes.
      EXPECT_EQ(Mp4CopyDecoderConfig(*audio, t, &a), Mp4CopyDecoderConfig(*full, t, &b));
      EXPECT_EQ(a, b);
      EXPECT_EQ(Mp4GetTimeScale(*audio, t), Mp4GetTimeScale(*full, t));
      EXPECT_EQ(Mp4GetAvgBitrate(*audio, t), Mp4GetAvgBitrate(*full, t));
      EXPECT_EQ(Mp4GetPlayDuration(*audio, t), Mp4GetPlayDuration(*full, t));
      EXPECT_TRUE(audio->Tracks[t]->StszTable.empty());
      EXPECT_TRUE(audio->Tracks[t]->StcoOffsets.empty());
      EXPECT_TRUE(audio->Tracks[t]->SttsSampleCounts.empty());
    }
  }
  EXPECT_EQ(Mp4GetPlayDuration(*openAudio(cases[0].file), 0), 441000u - 2112u);
}

// A bad size ends the level it stands on, since the start of the next atom is then unknown. The
// track before it is kept and a second one after it is lost, hence 1 and not 2. At the top level
// the same rule loses the whole movie atom. A 32-bit size of 1 announces a 64-bit size behind the
// name, which makes the header 16 bytes long, so a size of 12 is too small.
TEST(Mp4Walk, MalformedSizesEndTheirLevel) {
  const Bytes trak = AudioTrak(1000, 5000);
  const Bytes tags = Udta(TextItem("\xA9nam", "T"));
  struct Case {
    const char* what;
    Bytes file;
    int tracks;
    std::string tags;
  } cases[] = {
      {"plain", Cat({Ftyp(), Box("moov", Cat({trak, tags}))}), 1, "title=T"},
      {"child smaller than a header", Cat({Ftyp(), Box("moov", Cat({trak, BoxSized(7, "free", Zeros(4)), trak}))}), 1,
       ""},
      {"child of size 0", Cat({Ftyp(), Box("moov", Cat({trak, BoxSized(0, "free"), trak}))}), 1, ""},
      {"child past its parent", Cat({Ftyp(), Box("moov", Cat({trak, BoxSized(0x7FFFFFF0, "trak")}))}), 1, ""},
      {"64-bit sizes", Cat({Ftyp(), Box64("mdat", Zeros(10)), Box64("moov", Cat({trak, tags}))}), 1, "title=T"},
      {"64-bit size past the parent", Cat({Ftyp(), Box("moov", Cat({trak, Cat({U32(1), Name("trak"), U64(1ull << 40)})}))}),
       1, ""},
      {"64-bit size smaller than its header", Cat({Ftyp(), Box("moov", Cat({trak, Cat({U32(1), Name("free"), U64(12)}), trak}))}),
       1, ""},
      {"top level ends on a short atom", Cat({Ftyp(), BoxSized(3, "free"), Box("moov", trak)}), 0, ""},
      {"not mp4 at all", Text("RIFF....WAVEfmt and more"), 0, ""},
      {"empty", {}, 0, ""},
      {"tags outside meta are not read", Cat({Ftyp(), Box("moov", Box("udta", Box("ilst", TextItem("\xA9nam", "T"))))}),
       0, ""},
  };
  for (const Case& c : cases) {
    for (bool metadataOnly : {false, true}) {
      auto file = Open(c.file, metadataOnly);
      // Even empty input or another format gives an object, just one without tracks and tags.
      ASSERT_TRUE(file) << c.what;
      EXPECT_EQ(Mp4GetTrackCount(*file), c.tracks) << c.what;
      EXPECT_EQ(TagsOf(*file), c.tags) << c.what;
    }
  }
}

TEST(Mp4Walk, SampleDescriptionsStayInsideTheirAtom) {
  // Places a sample description at its usual depth, below a valid media header, so that only the
  // "stsd" contents decide the outcome.
  auto stblWith = [](const Bytes& stsd) {
    return Cat({Ftyp(), Box("moov", Box("trak", Box("mdia", Cat({Mdhd(1000, 1000), Box("minf", Box("stbl", stsd))}))))});
  };
  const Bytes mp4a = Mp4a(Esds(AudioSpecificConfig()));
  // A huge entry count with one entry present.
  auto many = Open(stblWith(Box("stsd", Cat({U32(0), U32(0xFFFFFFFF), mp4a}))));
  ASSERT_EQ(Mp4GetTrackCount(*many), 1);
  EXPECT_EQ(many->Tracks[0]->Kind, kMp4KindAudio);
  // This is the declared number, kept unreduced, and says nothing about how many entries were
  // read.
  EXPECT_EQ(many->Tracks[0]->StsdCount, 0xFFFFFFFFu);
  // An entry smaller than its header stops the list before the next entry.
  auto tiny = Open(stblWith(Box("stsd", Cat({U32(0), U32(2), BoxSized(4, "mp4v"), mp4a}))));
  EXPECT_EQ(tiny->Tracks[0]->Kind, kMp4KindOther);
  EXPECT_TRUE(tiny->Tracks[0]->DecoderConfig.empty());
  // An entry reaching past the atom is not read.
  Bytes cut = mp4a;
  // Index 3 is the low byte of the big-endian size, so the entry claims 40 bytes more than the
  // atom holds.
  cut[3] += 40;
  auto past = Open(stblWith(Box("stsd", Cat({U32(0), U32(1), cut}))));
  EXPECT_EQ(past->Tracks[0]->Kind, kMp4KindOther);
  EXPECT_EQ(past->Tracks[0]->ChannelCount, 0);
  // A decoder-specific length beyond the atom is cut to the bytes left.
  Bytes esds = Esds(Bytes{0x12, 0x10, 0xAA, 0xBB});
  // Behind the length byte stand the four configuration bytes and the three-byte descriptor 6, 1,
  // 2. A claimed length of 127 therefore takes in all seven.
  esds[esds.size() - 8] = 0x7F;  // the length of the decoder-specific information
  auto capped = Open(stblWith(Stsd({Mp4a(esds)})));
  EXPECT_EQ(capped->Tracks[0]->DecoderConfig, (std::vector<uint8_t>{0x12, 0x10, 0xAA, 0xBB, 6, 1, 2}));
  // A short ES descriptor or decoder configuration keeps what was read.
  Bytes shortEs = FullBox("esds", 0, 0, Descriptor(3, Cat({U16(1), U8(0), Zeros(10)})));
  auto noConfig = Open(stblWith(Stsd({Mp4a(shortEs)})));
  EXPECT_EQ(noConfig->Tracks[0]->Kind, kMp4KindAudio);
  EXPECT_TRUE(noConfig->Tracks[0]->DecoderConfig.empty());
}

// The counts are chosen to break 32-bit arithmetic: 0x40000000 records of 8 bytes come to 2^33,
// which wraps to 0. What counts is the number of whole records in the atom, and StszCount is
// lowered to match it.
TEST(Mp4Walk, HugeTableCountsAreLimitedByTheBytesPresent) {
  Bytes tables = Cat({FullBox("stsz", 0, 0, Cat({U32(0), U32(0xFFFFFFFF), U32(10), U32(20)})),
                      FullBox("stts", 0, 0, Cat({U32(0x40000000), U32(5), U32(1024)})),
                      FullBox("stco", 0, 0, Cat({U32(0xFFFFFFFF), U32(8), U32(16), U32(24)}))});
  auto file = Open(Cat({Ftyp(), Box("moov", Box("trak", Box("mdia", Box("minf", Box("stbl", tables)))))}));
  ASSERT_EQ(Mp4GetTrackCount(*file), 1);
  const Mp4Track& t = *file->Tracks[0];
  EXPECT_EQ(t.StszTable, (std::vector<uint32_t>{10, 20}));
  EXPECT_EQ(t.StszCount, 2u);
  EXPECT_EQ(t.SttsSampleCounts, (std::vector<uint32_t>{5}));
  EXPECT_EQ(t.StcoOffsets, (std::vector<uint32_t>{8, 16, 24}));

  // A table atom claiming gigabytes in a file that ends after a few records
  // keeps the whole records that are there.
  const uint32_t claim = 0x70000000;
  // Adds the same claim to the real size at each level, so a child ends exactly where its parent
  // claims to end. No size check between the levels can then stop the walk before the table.
  auto claiming = [&](std::string_view type, const Bytes& payload) {
    return BoxSized(uint32_t(8 + payload.size() + claim), type, payload);
  };
  // The declared 0x1FFFFFF0 records also exceed the claimed atom size. The file really holds two
  // whole records and half of a third, and that half is dropped.
  Bytes cut = Cat({Ftyp(), claiming("moov", claiming("trak", claiming("mdia", claiming("minf", claiming("stbl",
                   claiming("stsz", Cat({U32(0), U32(0), U32(0x1FFFFFF0), U32(1), U32(2), U16(3)})))))))});
  auto truncated = Open(cut);
  ASSERT_EQ(Mp4GetTrackCount(*truncated), 1);
  EXPECT_EQ(truncated->Tracks[0]->StszTable, (std::vector<uint32_t>{1, 2}));
}

// Three limits keep hostile or broken files from using unbounded memory, stack or time; each is
// tested on both sides of its edge or with input well past it.
TEST(Mp4Walk, TrackCountNestingAndAtomCountAreCapped) {
  const Bytes trak = Box("trak", Box("mdia", Mdhd(1000, 1)));
  Bytes traks;
  for (int i = 0; i < kMp4MaxTracks + 6; ++i) Append(traks, trak);
  auto many = Open(Cat({Ftyp(), Box("moov", Cat({traks, Udta(TextItem("\xA9nam", "After"))}))}));
  EXPECT_EQ(Mp4GetTrackCount(*many), kMp4MaxTracks);
  EXPECT_EQ(TagsOf(*many), "title=After");  // the walk goes on past the skipped tracks

  // A track nested within the depth limit is read; one beyond it is not.
  auto nest = [&](int depth) {
    Bytes inner = trak;
    for (int i = 1; i < depth; ++i) inner = Box("moov", inner);
    return Open(Cat({Ftyp(), Box("moov", inner)}));
  };
  EXPECT_EQ(Mp4GetTrackCount(*nest(kMp4MaxDepth)), 1);
  EXPECT_EQ(Mp4GetTrackCount(*nest(kMp4MaxDepth + 1)), 0);
  EXPECT_EQ(Mp4GetTrackCount(*nest(5000)), 0);

  // Empty atoms use up the whole allowance, so the movie atom behind them is never looked at.
  Bytes crowd;
  for (uint32_t i = 0; i < kMp4MaxAtoms; ++i) Append(crowd, Box("free"));
  EXPECT_EQ(Mp4GetTrackCount(*Open(Cat({crowd, Box("moov", trak)}))), 0);
  // Removes two empty atoms of 8 bytes each, leaving room for just "moov" and "trak"; the track
  // counts even though its contents are no longer read.
  crowd.resize(crowd.size() - 16);
  EXPECT_EQ(Mp4GetTrackCount(*Open(Cat({crowd, Box("moov", trak)}))), 1);
}

TEST(Mp4Walk, PositionsBeyondFourGigabytes) {
  // A 32-bit mdat of 3 GiB and a 64-bit one of 5 GiB before the movie atom.
  SparseSource stream;
  // 3 GiB fits an unsigned 32-bit size but would be negative as a signed one, while 5 GiB needs
  // the 64-bit form.
  const uint64_t big = 3ull << 30, huge = 5ull << 30;
  Bytes moov = Box("moov", Cat({AudioTrak(44100, 441000), Udta(TextItem("\xA9nam", "Far"))}));
  stream.pieces[0] = Ftyp();
  uint64_t at = Ftyp().size();
  stream.pieces[at] = BoxSized(uint32_t(big), "mdat");
  // Atom sizes include their header, so adding the size alone leads to the next atom. The movie
  // atom ends up 8 GiB behind "ftyp", out of reach of a 32-bit position.
  at += big;
  stream.pieces[at] = Cat({U32(1), Name("mdat"), U64(huge)});
  at += huge;
  stream.pieces[at] = moov;
  stream.size = at + moov.size();
  Mp4SourceCursor cursor{&stream, 0};
  auto file = Mp4OpenMetadataOnly(Mp4SourceCallbacks(&cursor));
  ASSERT_TRUE(file);
  EXPECT_EQ(Mp4GetTrackCount(*file), 1);
  EXPECT_EQ(TagsOf(*file), "title=Far");
}

// Cuts the file at each possible length, including 0 and the full size, so a read may run dry
// inside a header, a size field or a value.
TEST(Mp4Walk, EveryCutOfAFileEndsCleanly) {
  M4aTags tags;
  tags.title = "Title";
  tags.artist = "Artist";
  tags.track = 4;
  const Bytes whole = M4a(44100, 441000, tags, 16);
  for (size_t length = 0; length <= whole.size(); ++length) {
    Bytes cut(whole.begin(), whole.begin() + length);
    for (bool metadataOnly : {false, true}) {
      auto file = Open(cut, metadataOnly);
      ASSERT_TRUE(file);
      EXPECT_LE(Mp4GetTrackCount(*file), 1);
      // The whole file holds three tags, so a cut one may have fewer but can never gain an
      // invented or repeated tag.
      EXPECT_LE(file->Tags.size(), 3u);
    }
  }
  auto file = Open(whole, true);
  EXPECT_EQ(TagsOf(*file), "title=Title;artist=Artist;track=4");
}
