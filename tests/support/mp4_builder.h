// Builds MP4 atoms byte by byte for tests, fuzz corpora and benchmarks.
//
// Every helper returns plain bytes, so a test states its file as a nested
// expression:   Box("moov", Box("trak", ...))
// and can break any size on purpose with the raw helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mp4build {

using Bytes = std::vector<uint8_t>;

inline Bytes U8(uint8_t v) { return {v}; }
inline Bytes U16(uint16_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
inline Bytes U32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
inline Bytes U64(uint64_t v) {
  Bytes out;
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
  return out;
}
inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline Bytes Zeros(size_t count) { return Bytes(count, 0); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// An atom name of four bytes; "\xA9nam" style names work as written.
inline Bytes Name(std::string_view type) { return Text(type.substr(0, 4)); }

// An atom with a 32-bit size.
inline Bytes Box(std::string_view type, const Bytes& payload = {}) {
  return Cat({U32(uint32_t(8 + payload.size())), Name(type), payload});
}
// An atom with a size of 1 and the 64-bit size after the name.
inline Bytes Box64(std::string_view type, const Bytes& payload = {}) {
  return Cat({U32(1), Name(type), U64(16 + payload.size()), payload});
}
// An atom whose size field says `size` whatever its payload.
inline Bytes BoxSized(uint32_t size, std::string_view type, const Bytes& payload = {}) {
  return Cat({U32(size), Name(type), payload});
}
inline Bytes FullBox(std::string_view type, uint8_t version, uint32_t flags, const Bytes& payload = {}) {
  return Box(type, Cat({U8(version), Bytes{uint8_t(flags >> 16), uint8_t(flags >> 8), uint8_t(flags)}, payload}));
}

inline Bytes Ftyp(std::string_view brand = "M4A ") {
  return Box("ftyp", Cat({Name(brand), U32(0), Name(brand), Name("isom")}));
}

inline Bytes Mdhd(uint32_t timeScale, uint32_t duration) {
  return FullBox("mdhd", 0, 0, Cat({U32(0), U32(0), U32(timeScale), U32(duration), U16(0x55C4), U16(0)}));
}
inline Bytes Mdhd64(uint32_t timeScale, uint64_t duration) {
  return FullBox("mdhd", 1, 0, Cat({U64(0), U64(0), U32(timeScale), U64(duration), U16(0x55C4), U16(0)}));
}

// MPEG-4 descriptor: tag, one-byte length (or the 4-byte form when long).
inline Bytes Descriptor(uint8_t tag, const Bytes& body, bool longLength = false) {
  Bytes out{tag};
  size_t n = body.size();
  if (longLength || n > 127) {
    Append(out, {uint8_t(0x80 | (n >> 21 & 0x7F)), uint8_t(0x80 | (n >> 14 & 0x7F)),
                 uint8_t(0x80 | (n >> 7 & 0x7F)), uint8_t(n & 0x7F)});
  } else {
    out.push_back(uint8_t(n));
  }
  Append(out, body);
  return out;
}

// AAC object type, sampling-frequency index and channel configuration packed
// as the two-byte AudioSpecificConfig.
inline Bytes AudioSpecificConfig(int objectType = 2, int rateIndex = 4, int channels = 2) {
  uint16_t bits = uint16_t(objectType << 11 | rateIndex << 7 | channels << 3);
  return U16(bits);
}

inline Bytes Esds(const Bytes& config, uint32_t avgBitrate = 128000, uint32_t maxBitrate = 128000) {
  Bytes decoderConfig = Cat({U8(0x40), U8(0x15), Bytes{0, 0, 0}, U32(maxBitrate), U32(avgBitrate),
                             Descriptor(5, config)});
  Bytes es = Cat({U16(1), U8(0), Descriptor(4, decoderConfig), Descriptor(6, {2})});
  return FullBox("esds", 0, 0, Descriptor(3, es));
}

inline Bytes Mp4a(const Bytes& esds, uint16_t channels = 2, uint32_t sampleRate = 44100) {
  return Box("mp4a", Cat({Zeros(6), U16(1), Zeros(8), U16(channels), U16(16), U32(0),
                          U32(sampleRate << 16), esds}));
}

inline Bytes Stsd(std::initializer_list<Bytes> entries) {
  Bytes out = Cat({U32(0), U32(uint32_t(entries.size()))});
  for (const Bytes& entry : entries) Append(out, entry);
  return Box("stsd", out);
}

// A table atom of `count` records, each the given words.
inline Bytes Table(std::string_view type, const std::vector<std::vector<uint32_t>>& records) {
  Bytes out = Cat({U32(0), U32(uint32_t(records.size()))});
  for (const auto& record : records)
    for (uint32_t word : record) Append(out, U32(word));
  return Box(type, out);
}

inline Bytes Hdlr(std::string_view handler) {
  return FullBox("hdlr", 0, 0, Cat({U32(0), Name(handler), Zeros(12), Text("Handler"), U8(0)}));
}

// A whole audio "trak" with one "mp4a" sample entry.
inline Bytes AudioTrak(uint32_t timeScale, uint32_t duration, const Bytes& config = AudioSpecificConfig(),
                       const Bytes& extraStbl = {}) {
  Bytes stbl = Box("stbl", Cat({Stsd({Mp4a(Esds(config))}), Table("stts", {{uint32_t(duration / 1024), 1024}}),
                                Table("stsc", {{1, 1, 1}}), extraStbl}));
  return Box("trak", Box("mdia", Cat({Mdhd(timeScale, duration), Hdlr("soun"), Box("minf", stbl)})));
}

// The "data" child of an item: type 1 is UTF-8 text, 0 a binary value,
// 21 a signed integer.
inline Bytes Data(uint32_t type, const Bytes& value) { return Box("data", Cat({U32(type), U32(0), value})); }
inline Bytes TextItem(std::string_view type, std::string_view text) { return Box(type, Data(1, Text(text))); }
inline Bytes NumberPairItem(std::string_view type, uint16_t number, uint16_t total) {
  return Box(type, Data(0, Cat({U16(0), U16(number), U16(total), U16(0)})));
}
inline Bytes ShortItem(std::string_view type, uint16_t number) { return Box(type, Data(21, U16(number))); }

// moov/udta/meta/ilst around the given items.
inline Bytes Udta(const Bytes& items) {
  return Box("udta", FullBox("meta", 0, 0, Cat({Hdlr("mdir"), Box("ilst", items)})));
}

struct M4aTags {
  std::string title, artist, album, comment, genre, date;
  int track = 0, totalTracks = 0, genreNumber = 0;
};

inline Bytes TagItems(const M4aTags& tags) {
  Bytes items;
  if (!tags.title.empty()) Append(items, TextItem("\xA9nam", tags.title));
  if (!tags.artist.empty()) Append(items, TextItem("\xA9" "ART", tags.artist));
  if (!tags.album.empty()) Append(items, TextItem("\xA9" "alb", tags.album));
  if (!tags.comment.empty()) Append(items, TextItem("\xA9" "cmt", tags.comment));
  if (!tags.genre.empty()) Append(items, TextItem("\xA9gen", tags.genre));
  if (!tags.date.empty()) Append(items, TextItem("\xA9" "day", tags.date));
  if (tags.track) Append(items, NumberPairItem("trkn", uint16_t(tags.track), uint16_t(tags.totalTracks)));
  if (tags.genreNumber) Append(items, ShortItem("gnre", uint16_t(tags.genreNumber)));
  return items;
}

// A small M4A file: ftyp, moov (one AAC track, tags), then `mdatBytes` of
// media data.
inline Bytes M4a(uint32_t timeScale, uint32_t duration, const M4aTags& tags = {}, size_t mdatBytes = 64) {
  return Cat({Ftyp(), Box("moov", Cat({AudioTrak(timeScale, duration), Udta(TagItems(tags))})),
              Box("mdat", Zeros(mdatBytes))});
}

}  // namespace mp4build
