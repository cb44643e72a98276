/*
 * Fills a TagInfo from the MP4 reader's pairs, converting UTF-8 to 16-bit text and leading digits
 * to numbers. The reader comes from one of two places: opened here over a byte source, or kept by
 * an earlier AAC probe. Both paths end in ReadMp4Tags, and each path that returns 0 leaves the
 * caller's tags untouched.
 */
#include "orvan/inspect/mp4_tags.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "orvan/inspect/aac.h"
#include "orvan/inspect/aac_probe.h"
#include "orvan/inspect/mp4_source.h"

size_t Utf8ToWideLimited(std::string_view text, char16_t (&out)[kTagTextUnits], size_t byteLimit) {
  const size_t end = text.size() < byteLimit ? text.size() : byteLimit;
  size_t in = 0, written = 0;
  while (in < end && written < kTagTextUnits - 1) {
    const uint8_t lead = uint8_t(text[in]);
    // The run of set top bits gives the sequence length: none for ASCII, two for a two-byte
    // character.
    int ones = 0;
    while (ones < 8 && (lead & (0x80 >> ones))) ++ones;
    if (ones == 1 || ones >= 7) {  // a stray continuation byte, 0xFE or 0xFF
      ++in;
      continue;
    }
    // C3 A9 has two leading ones: C3 & 1F is 3, and 3 << 6 | 29 gives E9, one character.
    uint32_t code = ones == 0 ? lead : lead & (0x7Fu >> ones);
    const size_t length = ones == 0 ? 1 : size_t(ones);
    // A character cut by the byte limit is dropped whole.
    if (in + length > end) break;
    bool broken = false;
    for (size_t k = 1; k < length && !broken; ++k) {
      uint8_t next = uint8_t(text[in + k]);
      broken = (next & 0xC0) != 0x80;
      code = code << 6 | (next & 0x3F);
    }
    if (broken || code == 0) break;
    in += length;
    out[written++] = code > 0xFFFF ? u'?' : char16_t(code);
  }
  out[written] = 0;
  return written;
}

// The base-10 number at the start of a text ("2004-05-12" read to its first
// 4 characters is 2004), saturated to 32 bits; 0 when there is none.
static int32_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int64_t value = 0;
  // Saturating at every digit keeps the product inside 64 bits however long the number is:
  // "99999999999" gives 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<int32_t>::max());
  return int32_t(negative ? -value : value);
}

int ReadMp4Tags(const Mp4File& mp4, TagInfo* tags) {
  *tags = TagInfo{};
  std::string value;
  // A getter that finds nothing leaves its field as cleared above.
  if (Mp4GetTitle(mp4, &value)) Utf8ToWideLimited(value, tags->Title);
  if (Mp4GetArtist(mp4, &value)) Utf8ToWideLimited(value, tags->Artist);
  if (Mp4GetAlbum(mp4, &value)) Utf8ToWideLimited(value, tags->Album);
  if (Mp4GetComment(mp4, &value)) Utf8ToWideLimited(value, tags->Comment);
  if (Mp4GetGenre(mp4, &value)) Utf8ToWideLimited(value, tags->Genre);
  if (Mp4GetTrack(mp4, &value)) tags->Track = LeadingNumber(value);
  // Cutting to four characters makes "20040512" the year 2004 instead of one long number.
  if (Mp4GetDate(mp4, &value)) tags->Year = LeadingNumber(std::string_view(value).substr(0, 4));
  return 1;
}

int OpenMp4ForTags(ByteSource& source, TagInfo* tags) {
  Mp4SourceCursor cursor{&source, 0};
  std::unique_ptr<Mp4File> mp4 = Mp4OpenMetadataOnly(Mp4SourceCallbacks(&cursor));
  if (!mp4) return 0;
  int result = ReadMp4Tags(*mp4, tags);
  Mp4Close(mp4);
  return result;
}

int ReadMp4TagsIfMp4(ByteSource& source, TagInfo* tags) {
  uint8_t head[8];
  size_t got = 0;
  // Eight bytes cover the first atom's 32-bit size and its type, which is compared next.
  if (!source.ReadAt(0, head, sizeof head, &got) || got < sizeof head) return 0;
  if (std::memcmp(head + 4, "ftyp", 4) != 0) return 0;
  return OpenMp4ForTags(source, tags);
}

int ReadKeptMp4Tags(const AudioFileInfo& info, TagInfo* tags) {
  const AacProbeState* probe = info.AacProbe.get();
  if (probe == nullptr || !probe->Mp4 || !Mp4TagsAsMetadataOnly(*probe->Mp4)) return 0;
  return ReadMp4Tags(*probe->Mp4, tags);
}
