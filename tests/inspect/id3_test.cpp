/*
 * Checks how song tags are read: text decoding, ID3v2 tags in versions 2.2 to 2.4, the ID3v1 tag
 * at the end of a file, and cover pictures. Most tests build a tag byte by byte with the support
 * helpers and pass it either straight to a parser or, through ReadTags, to the reader that chooses
 * between ID3v2 and ID3v1. Many are tables of named cases run by one loop, so a new case is
 * usually one more row. The CoverFile tests go through real files in a temporary folder, since
 * there the result is a file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/id3_picture.h"
#include "orvan/inspect/id3_tags.h"
#include "orvan/inspect/id3_text.h"
#include "orvan/inspect/id3v1.h"
#include "orvan/inspect/id3v2.h"
#include "platform/fs/fs.h"
#include "tests/support/audio_bytes.h"
#include "tests/support/memory_files.h"

using namespace audio_bytes;
using plat::U16;

namespace {

// The buffer starts as "?", so a decoder that reports success without writing anything is noticed.
// A refusal becomes the text "(refused)", which keeps it apart from an accepted but empty text.
U16 Decode(const Bytes& data) {
  char16_t out[kTagTextUnits];
  out[0] = u'?';
  out[1] = 0;
  if (!DecodeId3Text(data.data(), data.size(), out, kTagTextUnits)) return u"(refused)";
  return out;
}

// The reader's result is dropped, so callers judge by the fields alone. They start zeroed: an
// empty string or a 0 means that nothing was stored.
TagInfo ReadTags(const Bytes& file) {
  MemorySource source(file);
  TagInfo tags{};
  ReadId3Tags(source, &tags, 1, u"", nullptr);
  return tags;
}

// Takes raw bytes, so broken sequences can be passed in too. A hex escape in a literal swallows
// all hex digits after it, so a literal has to be split where such a letter follows, as in
// "ab\x80" "cd".
Bytes Utf8(std::string_view text) { return TextData(3, Bytes(text.begin(), text.end())); }

// Bytes in memory that count how many of them were read.
struct CountingSource : MemorySource {
  using MemorySource::MemorySource;
  // Adds the bytes delivered, not the bytes asked for, so a read that runs past the end counts
  // only what was there. The got pointer is dereferenced here and must not be null.
  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    bool ok = MemorySource::ReadAt(offset, buffer, count, got);
    bytesRead += *got;
    return ok;
  }
  size_t bytesRead = 0;
};

}  // namespace

// Damage inside a text ends it and keeps what came before; only an unknown encoding or a missing
// byte-order mark refuses it. Input too short to judge gives an empty text. In the odd-byte case
// the unit 41 00 gives "A" and the lone 42 is dropped.
TEST(Id3Text, EveryEncoding) {
  struct Case {
    const char* name;
    Bytes data;
    U16 expected;
  } cases[] = {
      {"Latin-1 through Windows-1252", Bytes{0, 'C', 'a', 'f', 0xE9, ' ', 0x80}, u"Caf\u00e9 \u20ac"},
      {"Latin-1 ends at its terminator", Bytes{0, 'A', 0, 'B'}, u"A"},
      {"UTF-16 with FF FE", Utf16Le(u"AB\u00e9"), u"AB\u00e9"},
      {"UTF-16 with FE FF", Bytes{1, 0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42}, u"AB"},
      {"UTF-16 ends at a zero unit", Bytes{1, 0xFF, 0xFE, 'A', 0, 0, 0, 'B', 0}, u"A"},
      {"UTF-16 big-endian", Utf16Be(u"Zo\u00eb"), u"Zo\u00eb"},
      {"UTF-16 with an odd byte left over", Bytes{1, 0xFF, 0xFE, 'A', 0, 'B'}, u"A"},
      {"UTF-8", Bytes{3, 0x43, 0x61, 0x66, 0xC3, 0xA9}, u"Caf\u00e9"},
      {"UTF-8 beyond the basic plane", Utf8("A\xF0\x9F\x8E\xB5Z"), u"A\U0001F3B5Z"},
      {"UTF-8 ends at a stray continuation byte", Utf8("ab\x80" "cd"), u"ab"},
      {"UTF-8 ends at a cut sequence", Utf8("ab\xE2\x82"), u"ab"},
      {"UTF-8 ends at a broken sequence", Utf8("ab\xC3(x"), u"ab"},
      {"UTF-16 without a byte-order mark is refused", Bytes{1, 'A', 0, 'B', 0}, u"(refused)"},
      {"unknown encoding is refused", Bytes{7, 'A'}, u"(refused)"},
      {"no bytes at all", Bytes{}, u""},
      {"UTF-16 too short for its byte-order mark", Bytes{1, 0xFF}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.data), c.expected) << c.name;
}

TEST(Id3Text, EveryEncodingIsCutAt254Characters) {
  U16 long300(300, u'x');
  std::string ascii300(300, 'x');
  const Bytes inputs[] = {Latin1(ascii300), Utf16Le(long300), Utf16Be(long300), Utf8(ascii300)};
  for (const Bytes& data : inputs) EXPECT_EQ(Decode(data), U16(254, u'x'));
  // A surrogate pair that would straddle the cut is dropped whole.
  U16 pairs = U16(253, u'x') + u"\U0001F3B5";
  // The text is 253 + 2 = 255 units long. A plain cut at 254 would keep the first half of the pair
  // alone, so the result stops at 253.
  EXPECT_EQ(Decode(Utf16Le(pairs)), U16(253, u'x'));
  // The same limit counted in UTF-16 units: the four UTF-8 bytes become two units, which no longer
  // fit.
  EXPECT_EQ(Decode(Utf8(std::string(253, 'x') + "\xF0\x9F\x8E\xB5")), U16(253, u'x'));
}

TEST(Id3v2, VersionsAndFrames) {
  struct Case {
    const char* name;
    Bytes tag;
    U16 title, artist, album;
    int track;
  };
  // Each frame uses a different encoding, so one tag covers the walk and the decoder together.
  // ID3v2.2 has three-letter frame ids, hence the two sets of names. Of "5/12" the number before
  // the slash is the track.
  auto frames = [](int major) {
    bool v22 = major == 2;
    return std::vector<Bytes>{Id3Frame(major, v22 ? "TT2" : "TIT2", Latin1("Title")),
                              Id3Frame(major, v22 ? "TP1" : "TPE1", Utf16Le(u"Artist")),
                              Id3Frame(major, v22 ? "TAL" : "TALB", Utf8("Alb\xC3\xBCm")),
                              Id3Frame(major, v22 ? "TRK" : "TRCK", Latin1("5/12"))};
  };
  // The walk must step over the first frame by its full size. 200000 is 0x30D40, so a size cut to
  // 16 bits would land at 3392, inside the frame.
  Bytes bigFirst = Id3Tag(3, {Id3Frame(3, "PRIV", Bytes(200000, 7)), Id3Frame(3, "TIT2", Latin1("After"))});
  // ID3v2.4 sizes as some writers store them: plain numbers. 256 read as
  // syncsafe is 128 and lands inside the frame.
  Bytes plain24 = Id3Tag(4, {Id3Frame(4, "TIT2", Latin1(std::string(255, 'x')), true),
                             Id3Frame(4, "TPE1", Latin1("Plain"), true)});
  // The counterpart: 256 stored syncsafe is 00 00 02 00, which read as a plain number is 512 and
  // overshoots both frames, 281 bytes together. Neither reading can be applied blindly to ID3v2.4.
  Bytes syncsafe24 = Id3Tag(4, {Id3Frame(4, "TIT2", Latin1(std::string(255, 'y'))), Id3Frame(4, "TPE1", Latin1("Safe"))});
  std::vector<Case> cases = {
      {"ID3v2.2", Id3Tag(2, frames(2), 30), u"Title", u"Artist", u"Alb\u00fcm", 5},
      {"ID3v2.3", Id3Tag(3, frames(3), 30), u"Title", u"Artist", u"Alb\u00fcm", 5},
      {"ID3v2.4", Id3Tag(4, frames(4), 30), u"Title", u"Artist", u"Alb\u00fcm", 5},
      {"a large frame before the title", bigFirst, u"After", u"", u"", 0},
      {"ID3v2.4 with plain sizes", plain24, U16(254, u'x'), u"Plain", u"", 0},
      {"ID3v2.4 with syncsafe sizes", syncsafe24, U16(254, u'y'), u"Safe", u"", 0},
      {"the last of several title frames wins",
       Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("First")), Id3Frame(3, "TIT2", Latin1("Second"))}), u"Second", u"", u"", 0},
      {"a frame of size 0 ends the walk",
       Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Kept")), Id3Frame(3, "TXXX", {}), Id3Frame(3, "TPE1", Latin1("Lost"))}),
       u"Kept", u"", u"", 0},
      {"a frame past the tag ends the walk",
       [] {
         Bytes t = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Kept")), Id3Frame(3, "TPE1", Latin1("Lost"))});
         // Index 32 is the lowest size byte: 10 for the tag header, 15 for the first frame and 7
         // into the second frame's header. The size goes from 5 to 127, so the data would end at
         // 162. That is past the 40-byte tag but within the file once the audio is appended, so
         // the tag's end has to be the limit.
         t[10 + 10 + 5 + 7] = 0x7F;  // the second frame's size
         return t;
       }(),
       u"Kept", u"", u"", 0},
      {"unknown frames are ignored", Id3Tag(3, {Id3Frame(3, "COMM", Latin1("x")), Id3Frame(3, "TRCK", Latin1(" 07"))}),
       u"", u"", u"", 7},
  };
  for (const Case& c : cases) {
    Bytes file = c.tag;
    Append(file, Frames(MpegWord(1, 3, 9, 0), 417, 3));
    TagInfo tags = ReadTags(file);
    EXPECT_EQ(U16(tags.Title), c.title) << c.name;
    EXPECT_EQ(U16(tags.Artist), c.artist) << c.name;
    EXPECT_EQ(U16(tags.Album), c.album) << c.name;
    EXPECT_EQ(tags.Track, c.track) << c.name;
  }
}

// Tags as common taggers write them: an extended header before the frames,
// and unsynchronisation of the whole body (ID3v2.2, 2.3) or of single frames
// (ID3v2.4, with a data length indicator). Every field and the cover, byte
// for byte whichever the fast-picture flag, come through.
TEST(Id3v2, ExtendedHeadersAndUnsynchronisation) {
  Bytes jpeg = FakeJpeg(4000, 7);
  // The four-letter ids serve ID3v2.3 and 2.4 alike; the version still matters, because 2.4 stores
  // its frame sizes syncsafe. The ID3v2.2 tag further down has to build its own frames.
  auto textFrames = [](int major) {
    return std::vector<Bytes>{Id3Frame(major, "TIT2", Latin1("Title")), Id3Frame(major, "TPE1", Latin1("Artist")),
                              Id3Frame(major, "TALB", Latin1("Album")), Id3Frame(major, "TRCK", Latin1("3/9"))};
  };
  auto cat = [](const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) Append(out, p);
    return out;
  };
  // The cover goes first, so that an error in its length or in undoing the unsynchronisation also
  // loses the text frames behind it.
  auto withCover = [&](int major, Bytes cover) {
    std::vector<Bytes> frames{cover};
    for (const Bytes& f : textFrames(major)) frames.push_back(f);
    return frames;
  };
  Bytes apic3 = Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, jpeg));
  // ID3v2.3 extended headers: 6 bytes after their 4-byte size, or 10 with a CRC.
  Bytes ext23 = {0, 0, 0, 6, 0, 0, 0, 0, 0, 0};
  // The size of 10 covers two flag bytes, four of padding size and four of CRC. The CRC starts
  // with FF E1, which unsynchronisation stores as FF 00 E1. In the case that combines both, the
  // header therefore takes 15 bytes instead of 14, and its size fits only after the body is
  // restored.
  Bytes ext23Crc = {0, 0, 0, 10, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xE1, 0x00, 0x7F};
  // ID3v2.4: a syncsafe size that counts itself; this one carries a CRC flag.
  Bytes ext24 = {0, 0, 0, 12, 1, 0x20, 5, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F};
  // An ID3v2.4 frame with format flags; with unsynchronisation its stored
  // data is the indicator (syncsafe, of the restored bytes) and the
  // unsynchronised bytes.
  auto frame24 = [](const char* id, const Bytes& data, uint8_t format) {
    // The extra fields have a fixed order: group id, data length indicator, data. With format
    // 0x41, the 6 bytes of "Album" become 1 + 4 + 6 = 11 stored bytes, and the frame's size says
    // 11.
    Bytes stored;
    if (format & 0x40) stored.push_back(0x11);  // group id
    // Takes the length before unsynchronisation, so it can differ from the number of bytes that
    // follow.
    if (format & 0x01) PutSyncsafe(stored, uint32_t(data.size()));
    Append(stored, (format & 0x02) ? Unsynchronise(data) : data);
    Bytes f = Id3Frame(4, id, stored);
    // Byte 9 is the second of the two flag bytes that end the 10-byte frame header.
    f[9] = format;
    return f;
  };
  Bytes apicData = ApicData(0, "image/jpeg", {0}, jpeg);
  // These frames carry no format flags. One case puts the track frame, text24[3], behind flagged
  // frames, so the flags of one frame must not carry over to the next.
  std::vector<Bytes> text24 = textFrames(4);
  struct Case {
    const char* name;
    Bytes tag;
  } cases[] = {
      {"ID3v2.3 extended header", Id3Tag(3, {ext23, cat(withCover(3, apic3))}, 20, 0x40)},
      {"ID3v2.3 extended header with a CRC", Id3Tag(3, {ext23Crc, cat(withCover(3, apic3))}, 0, 0x40)},
      {"ID3v2.4 extended header", Id3Tag(4, {ext24, cat(withCover(4, Id3Frame(4, "APIC", apicData)))}, 0, 0x40)},
      {"ID3v2.3 unsynchronised, cover first", Id3Tag(3, {Unsynchronise(cat(withCover(3, apic3)))}, 0, 0x80)},
      {"ID3v2.3 unsynchronised with an extended header",
       Id3Tag(3, {Unsynchronise(cat({ext23Crc, cat(withCover(3, apic3))}))}, 0, 0xC0)},
      {"ID3v2.4 frames unsynchronised with data length indicators",
       Id3Tag(4, {frame24("APIC", apicData, 0x03), frame24("TIT2", Latin1("Title"), 0x03),
                  frame24("TPE1", Latin1("Artist"), 0x01), frame24("TALB", Latin1("Album"), 0x41), text24[3]})},
      {"ID3v2.4 unsynchronised frames under the tag's flag",
       Id3Tag(4, {frame24("APIC", apicData, 0x02), cat(text24)}, 0, 0x80)},
  };
  for (const Case& c : cases) {
    for (bool fast : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fast ? ", fast picture" : ""));
      Bytes file = c.tag;
      Append(file, Frames(MpegWord(1, 3, 9, 0), 417, 3));
      Id3v2Picture picture;
      picture.wanted = true;
      // Changes nothing in these cases, where flags announce the unsynchronisation. In the
      // Extraction test below the picture is unsynchronised without such a flag, and there the
      // fast setting keeps the stored bytes.
      picture.fastPicture = fast;
      TagInfo tags{};
      ASSERT_EQ(ParseId3v2Tag(c.tag.data(), c.tag.size(), &tags, &picture), 1);
      EXPECT_EQ(U16(tags.Title), u"Title");
      EXPECT_EQ(U16(tags.Artist), u"Artist");
      EXPECT_EQ(U16(tags.Album), u"Album");
      EXPECT_EQ(tags.Track, 3);
      // Compared inside EXPECT_TRUE so that a failure prints the size and not thousands of byte
      // values.
      EXPECT_TRUE(picture.bytes == jpeg) << picture.bytes.size() << " bytes";
    }
    // Read from a file without a cover asked for: the same fields, and the
    // picture's bytes are not read, but where the whole body is stored
    // unsynchronised.
    SCOPED_TRACE(c.name);
    Bytes file = c.tag;
    Append(file, Frames(MpegWord(1, 3, 9, 0), 417, 3));
    CountingSource source(file);
    TagInfo tags{};
    ASSERT_EQ(ReadId3Tags(source, &tags, 0, u"", nullptr), 1);
    EXPECT_EQ(U16(tags.Title), u"Title");
    EXPECT_EQ(U16(tags.Artist), u"Artist");
    EXPECT_EQ(U16(tags.Album), u"Album");
    EXPECT_EQ(tags.Track, 3);
    // Byte 3 is the major version and bit 0x80 of byte 5 the unsynchronisation flag. In ID3v2.3
    // the frame sizes count restored bytes, so the frames behind the cover can be located only by
    // reading through it. In ID3v2.4 the size is that of the stored bytes, and the cover can be
    // skipped.
    bool wholeBody = c.tag[3] == 3 && (c.tag[5] & 0x80);
    if (!wholeBody) {
      // The cover alone is about 4000 bytes, so reading it would break this limit, while the
      // headers and short texts stay well below it.
      EXPECT_LT(source.bytesRead, 400u);
    }
  }

  // ID3v2.2 has no extended header, but unsynchronises its body too.
  Bytes tag22 = Id3Tag(2, {Unsynchronise(cat({Id3Frame(2, "PIC", PicData(0, "JPG", {0}, jpeg)),
                                               Id3Frame(2, "TT2", Latin1("Title"))}))}, 0, 0x80);
  Id3v2Picture picture;
  picture.wanted = true;
  TagInfo tags{};
  ASSERT_EQ(ParseId3v2Tag(tag22.data(), tag22.size(), &tags, &picture), 1);
  EXPECT_EQ(U16(tags.Title), u"Title");
  EXPECT_TRUE(picture.bytes == jpeg);

  // A flag without a header that fits: the frames are walked from the start.
  Bytes noHeader = Id3Tag(3, textFrames(3), 0, 0x40);
  // Read as a header size, the first four bytes are the letters TIT2, over 1.4 billion, so no
  // extended header can be there and the title is still found.
  EXPECT_EQ(U16(ReadTags(noHeader).Title), u"Title");
  // The syncsafe size 00 00 7F 7F is 127 * 128 + 127 = 16383, far more than the tag holds.
  Bytes tooLong = Id3Tag(4, {Bytes{0, 0, 0x7F, 0x7F, 1, 0}, cat(textFrames(4))}, 0, 0x40);
  EXPECT_EQ(ReadTags(tooLong).Title[0], 0);  // walked as stored: the header ends the walk
}

// Each head is turned down for a different reason, and the reader must then go on to the tag at
// the end. The year proves it, as none of the heads holds one. The last head announces 5 bytes,
// fewer than a 10-byte frame header.
TEST(Id3v2, RefusedTagsFallBackToId3v1) {
  Bytes v1 = Id3v1("V1 Title", "V1 Artist", "V1 Album", "1999", 4);
  struct Case {
    const char* name;
    Bytes head;
  } cases[] = {
      {"a tag size beyond the file", [] {
         Bytes t = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Two"))});
         t[6] = 0x7F;  // 254 MiB
         return t;
       }()},
      {"version 5", [] {
         Bytes t = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Two"))});
         t[3] = 5;
         return t;
       }()},
      {"a tag too short to hold a frame", Bytes{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Bytes file = c.head;
    // The filler separates the two tags. ID3v1 is found by its distance from the end of the file,
    // so it has to be appended last.
    file.resize(file.size() + 500, 0);
    Append(file, v1);
    TagInfo tags = ReadTags(file);
    EXPECT_EQ(U16(tags.Title), u"V1 Title") << c.name;
    EXPECT_EQ(tags.Year, 1999) << c.name;
  }
}

// The two tags are not merged: once the ID3v2 tag is accepted, fields it lacks stay empty even
// though the ID3v1 tag could fill them.
TEST(Id3v2, AnAcceptedTagKeepsId3v1Unread) {
  Bytes file = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("From v2"))});
  file.resize(file.size() + 1000, 0);
  Append(file, Id3v1("From v1", "Artist", "Album", "2001", 3));
  TagInfo tags = ReadTags(file);
  EXPECT_EQ(U16(tags.Title), u"From v2");
  EXPECT_EQ(U16(tags.Artist), u"");
  EXPECT_EQ(U16(tags.Album), u"");
  EXPECT_EQ(tags.Year, 0);
  EXPECT_EQ(tags.Track, 0);
}

TEST(Id3v1, Fields) {
  // Leading zeros, so no ID3v2 signature is found and the reader turns to the end of the file.
  Bytes file(300, 0);
  Append(file, Id3v1("T\xE9te", "Artist   ", "Album", "1987", 11));
  TagInfo tags = ReadTags(file);
  EXPECT_EQ(U16(tags.Title), u"T\u00e9te");
  EXPECT_EQ(U16(tags.Artist), u"Artist");
  EXPECT_EQ(U16(tags.Album), u"Album");
  EXPECT_EQ(tags.Year, 1987);
  EXPECT_EQ(tags.Track, 11);

  Bytes blank = Id3v1(std::string(30, ' '), "", "", "    ");
  blank[125] = 'x';  // ID3v1.0: the comment runs on, no track byte
  tags = TagInfo{};
  // Set beforehand to show that a tag without a track number leaves the field as it was, whereas a
  // blank year is stored as 0.
  tags.Track = 9;
  ASSERT_EQ(ParseId3v1Tag(blank.data(), &tags), 1);
  EXPECT_EQ(U16(tags.Title), u"");
  EXPECT_EQ(tags.Year, 0);
  EXPECT_EQ(tags.Track, 9);

  // One byte less than the 128 bytes of an ID3v1 tag.
  MemorySource tiny(Bytes(127, 'T'));
  EXPECT_EQ(ReadId3v1Tag(tiny, &tags), 0);
}

// Covers both ways to the picture: parsing the frame's fields up to the image data, and searching
// for an image signature when they do not parse. Parsing succeeds with or without a picture; found
// and bytes tell the difference.
TEST(Id3Picture, Extraction) {
  Bytes jpeg = FakeJpeg(3000);
  Bytes png = FakePng(500);
  struct Case {
    const char* name;
    Bytes tag;
    bool fast;
    Bytes expected;  // empty: no picture
  };
  // The terminator must be looked for in whole units. The bytes are FF FE 63 00 FF 00 00 00: a
  // search at any offset would find two zeros at 5 and start the picture one byte early, while the
  // real terminator is at 6. The FF 00 inside also looks like unsynchronised data but is a
  // character.
  Bytes utf16Description = {0xFF, 0xFE, 'c', 0, 0xFF, 0, 0, 0};  // "c\u00ff", then 00 00
  // No zero byte closes the MIME type, so its end cannot be told from the start of the picture.
  Bytes noMimeEnd = {0, 'i', 'm', 'a', 'g', 'e', '/', 'j', 'p', 'g'};
  Append(noMimeEnd, jpeg);
  std::vector<Case> cases = {
      {"PNG", Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/png", Bytes{0}, png))}),
       false, png},
      {"JPEG with a Latin-1 description", Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/jpeg", Bytes{'F', 'r', 0}, jpeg))}),
       false, jpeg},
      {"JPEG with a UTF-16 description holding FF bytes",
       Id3Tag(4, {Id3Frame(4, "APIC", ApicData(1, "image/jpeg", utf16Description, jpeg))}), false, jpeg},
      {"UTF-8 description", Id3Tag(4, {Id3Frame(4, "APIC", ApicData(3, "image/jpeg", Bytes{0xC3, 0xA9, 0}, jpeg))}),
       false, jpeg},
      {"unsynchronised JPEG", Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/jpeg", Bytes{0}, Unsynchronise(jpeg)))}),
       false, jpeg},
      {"unsynchronised JPEG, fast picture",
       Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/jpeg", Bytes{0}, Unsynchronise(jpeg)))}), true,
       Unsynchronise(jpeg)},
      {"ID3v2.2 PIC", Id3Tag(2, {Id3Frame(2, "PIC", PicData(0, "JPG", Bytes{'d', 0}, jpeg))}), false, jpeg},
      {"fields that do not parse: the signature is searched", Id3Tag(3, {Id3Frame(3, "APIC", noMimeEnd)}), false, jpeg},
      {"the last picture wins",
       Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/png", Bytes{0}, png)),
                  Id3Frame(3, "APIC", ApicData(0, "image/jpeg", Bytes{0}, jpeg))}),
       false, jpeg},
      {"no picture bytes", Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/jpeg", Bytes{0}, Bytes(100, 0x41)))}), false,
       {}},
      {"no picture frame", Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("x"))}), false, {}},
  };
  for (const Case& c : cases) {
    Id3v2Picture picture;
    picture.wanted = true;
    picture.fastPicture = c.fast;
    TagInfo tags{};
    ASSERT_EQ(ParseId3v2Tag(c.tag.data(), c.tag.size(), &tags, &picture), 1) << c.name;
    EXPECT_EQ(picture.found, !c.expected.empty()) << c.name;
    EXPECT_TRUE(picture.bytes == c.expected) << c.name << ": " << picture.bytes.size() << " bytes";
  }
}

// Mounts a real temporary folder as the root of the platform's file system, so the code under test
// uses paths such as \song.mp3 while the tests look at the same files through the standard
// library.
class CoverFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed and the fixture's address go into the name to keep test runs on one machine out of
    // each other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("orvan-cover-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    plat::MountFolder(u"\\", folder.string());
  }
  void TearDown() override {
    // Unmounted first, so the platform no longer refers to the folder when it is deleted.
    plat::UnmountAll();
    std::filesystem::remove_all(folder);
  }
  void Write(const char* name, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the next line of a test opens it.
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  Bytes Read(const char* name) {
    // A missing file gives empty Bytes and no error, so a comparison with the expected content
    // fails.
    std::ifstream in(folder / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  size_t FilesInFolder() {
    return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }
  std::filesystem::path folder;
};

TEST_F(CoverFile, WrittenWholeThroughTheAudioFileObject) {
  Bytes jpeg = FakeJpeg(20000);
  Bytes song = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Song")), Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, jpeg))});
  Append(song, Frames(MpegWord(1, 3, 9, 0), 417, 10));
  Write("song.mp3", song);
  // Declared before the session that is built on it, and so destroyed after it.
  AudioFileInfo info;
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, u"\\SONG.MP3"), 1);  // names are found without regard to case
  TagInfo tags{};
  bool written = false;
  ASSERT_EQ(ReadAudioFileTags(session, &tags, 1, u"\\cover.jpg", &written), 1);
  EXPECT_TRUE(written);
  EXPECT_EQ(U16(tags.Title), u"Song");
  EXPECT_TRUE(Read("cover.jpg") == jpeg);
  // The song and the cover.
  EXPECT_EQ(FilesInFolder(), 2u);  // no temporary file left
}

TEST_F(CoverFile, NoPictureCreatesNoFileAndKeepsAnExistingOne) {
  // 64 zero bytes carry no image signature, so the frame is there but yields no picture.
  Bytes song = Id3Tag(3, {Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, Bytes(64, 0)))});
  Append(song, Frames(MpegWord(1, 3, 9, 0), 417, 10));
  Write("song.mp3", song);
  AudioFileInfo info;
  AudioSession session(info);
  ASSERT_EQ(OpenAudioFile(session, u"\\song.mp3"), 1);
  TagInfo tags{};
  // Starts as true, so that the false expected below must come from the call.
  bool written = true;
  ReadAudioFileTags(session, &tags, 1, u"\\cover.jpg", &written);
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(folder / "cover.jpg"));
  Write("cover.jpg", Bytes{1, 2, 3});
  // A second read through the same session, now with a file in place: finding no picture must
  // neither empty nor replace it.
  ReadAudioFileTags(session, &tags, 1, u"\\cover.jpg", &written);
  EXPECT_TRUE(Read("cover.jpg") == (Bytes{1, 2, 3}));
}
