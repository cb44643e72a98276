// Music files built byte by byte for tests, fuzz corpora and benchmarks:
// MPEG frame headers with silent (zero) payloads, Xing/VBRI frames, RIFF
// WAVE files and ID3 tags. Header-only so the benchmarks can use it too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace audio_bytes {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
inline void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
inline void PutBe32(Bytes& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}
inline void PutLe16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void PutLe32(Bytes& out, uint32_t v) {
  PutLe16(out, uint16_t(v));
  PutLe16(out, uint16_t(v >> 16));
}

// version 1, 2 or 3 (MPEG-2.5); layer 1 to 3; indexes as stored.
inline uint32_t MpegWord(int version, int layer, int bitrateIndex, int rateIndex, bool padding = false,
                         bool mono = false) {
  uint32_t versionBits = version == 1 ? 3 : version == 2 ? 2 : 0;
  uint32_t word = 0xFFE00000u | versionBits << 19 | uint32_t(4 - layer) << 17 | 1u << 16 /* no CRC */ |
                  uint32_t(bitrateIndex) << 12 | uint32_t(rateIndex) << 10 | uint32_t(padding) << 9 |
                  uint32_t(mono ? 3 : 0) << 6;
  return word;
}

// One frame: the header and frameBytes - 4 zero bytes.
inline Bytes Frame(uint32_t word, size_t frameBytes) {
  Bytes out;
  PutBe32(out, word);
  out.resize(frameBytes, 0);
  return out;
}

inline Bytes Frames(uint32_t word, size_t frameBytes, size_t count) {
  Bytes out;
  out.reserve(frameBytes * count);
  for (size_t i = 0; i < count; ++i) Append(out, Frame(word, frameBytes));
  return out;
}

// A frame that carries a Xing ("Xing" or "Info") header after sideInfo bytes.
inline Bytes XingFrame(uint32_t word, size_t frameBytes, int sideInfo, uint32_t frames, uint32_t flags = 0x0F,
                       std::string_view id = "Xing") {
  Bytes out;
  PutBe32(out, word);
  out.resize(4 + size_t(sideInfo), 0);
  Append(out, id);
  PutBe32(out, flags);
  PutBe32(out, frames);
  out.resize(frameBytes, 0);
  return out;
}

// A frame that carries a VBRI header 32 bytes after its header.
inline Bytes VbriFrame(uint32_t word, size_t frameBytes, uint32_t frames) {
  Bytes out;
  PutBe32(out, word);
  out.resize(36, 0);
  Append(out, "VBRI");
  out.insert(out.end(), {0, 1, 0, 0, 0, 50});  // version, delay, quality
  PutBe32(out, uint32_t(frameBytes * frames));
  PutBe32(out, frames);
  out.resize(frameBytes, 0);
  return out;
}

// --- RIFF WAVE ------------------------------------------------------------------

inline Bytes Chunk(std::string_view id, const Bytes& body, bool padOdd = false) {
  Bytes out;
  Append(out, id);
  PutLe32(out, uint32_t(body.size()));
  Append(out, body);
  if (padOdd && body.size() % 2) out.push_back(0);
  return out;
}

inline Bytes WaveFormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t avgBytes = 0,
                            uint16_t blockAlign = 0, int extra = -1) {
  Bytes out;
  if (blockAlign == 0) blockAlign = uint16_t(channels * bits / 8);
  if (avgBytes == 0) avgBytes = rate * blockAlign;
  PutLe16(out, tag);
  PutLe16(out, channels);
  PutLe32(out, rate);
  PutLe32(out, avgBytes);
  PutLe16(out, blockAlign);
  PutLe16(out, bits);
  if (extra >= 0) {
    PutLe16(out, uint16_t(extra));
    out.resize(out.size() + size_t(extra), 0);
  }
  return out;
}

// "RIFF" size "WAVE" and the chunks as given.
inline Bytes Riff(const std::vector<Bytes>& chunks, std::string_view form = "WAVE") {
  Bytes body;
  Append(body, form);
  for (const Bytes& c : chunks) Append(body, c);
  Bytes out;
  Append(out, "RIFF");
  PutLe32(out, uint32_t(body.size()));
  Append(out, body);
  return out;
}

// A data chunk header announcing size bytes, followed by present bytes.
inline Bytes DataChunk(uint32_t size, size_t present) {
  Bytes out;
  Append(out, "data");
  PutLe32(out, size);
  out.resize(out.size() + present, 0);
  return out;
}

// --- ID3 ------------------------------------------------------------------------

inline void PutSyncsafe(Bytes& out, uint32_t v) {
  for (int s = 21; s >= 0; s -= 7) out.push_back(uint8_t((v >> s) & 0x7F));
}

// A frame of an ID3v2 tag of the given major version (2: 3-character ids and
// 24-bit sizes; 3: plain 32-bit sizes; 4: syncsafe sizes unless plainSize).
inline Bytes Id3Frame(int major, std::string_view id, const Bytes& data, bool plainSize = false) {
  Bytes out;
  Append(out, id);
  uint32_t size = uint32_t(data.size());
  if (major <= 2) {
    out.push_back(uint8_t(size >> 16));
    out.push_back(uint8_t(size >> 8));
    out.push_back(uint8_t(size));
  } else {
    if (major == 4 && !plainSize)
      PutSyncsafe(out, size);
    else
      PutBe32(out, size);
    out.push_back(0);
    out.push_back(0);
  }
  Append(out, data);
  return out;
}

// The whole tag: header with the syncsafe size, frames, then padding zeros.
inline Bytes Id3Tag(int major, const std::vector<Bytes>& frames, size_t padding = 0, uint8_t flags = 0) {
  Bytes body;
  for (const Bytes& f : frames) Append(body, f);
  body.resize(body.size() + padding, 0);
  Bytes out;
  Append(out, "ID3");
  out.push_back(uint8_t(major));
  out.push_back(0);
  out.push_back(flags);
  PutSyncsafe(out, uint32_t(body.size()));
  Append(out, body);
  return out;
}

// Text frame data: the encoding byte then the bytes as given.
inline Bytes TextData(uint8_t encoding, const Bytes& text) {
  Bytes out{encoding};
  Append(out, text);
  return out;
}
inline Bytes Latin1(std::string_view text) {
  Bytes out{0};
  Append(out, text);
  return out;
}
// UTF-16 little-endian with its byte-order mark, from ASCII or BMP text.
inline Bytes Utf16Le(std::u16string_view text, bool bom = true) {
  Bytes out{1};
  if (bom) out.insert(out.end(), {0xFF, 0xFE});
  for (char16_t c : text) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
  return out;
}
inline Bytes Utf16Be(std::u16string_view text, uint8_t encoding = 2, bool bom = false) {
  Bytes out{encoding};
  if (bom) out.insert(out.end(), {0xFE, 0xFF});
  for (char16_t c : text) {
    out.push_back(uint8_t(c >> 8));
    out.push_back(uint8_t(c));
  }
  return out;
}

// A JPEG-looking picture: SOI, an APP0 marker, stuffed filler, EOI. A small
// FF D9 inside (an embedded thumbnail's end) is included on purpose.
inline Bytes FakeJpeg(size_t size, uint32_t seed = 1) {
  Bytes out{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  out.insert(out.end(), {0xFF, 0xD8, 0xFF, 0xD9});  // thumbnail
  uint32_t x = seed;
  while (out.size() + 2 < size) {
    x = x * 1664525u + 1013904223u;
    uint8_t b = uint8_t(x >> 24);
    out.push_back(b);
    if (b == 0xFF) out.push_back(0x00);  // byte stuffing of entropy-coded data
  }
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

inline Bytes FakePng(size_t size) {
  Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (size_t i = out.size(); i < size; ++i) out.push_back(uint8_t(i * 7));
  return out;
}

// The bytes an unsynchronising writer stores: a 00 after every FF that is
// followed by 00 or a byte of E0 or more (FF D8 FF E0 becomes FF D8 FF 00 E0).
inline Bytes Unsynchronise(const Bytes& bytes) {
  Bytes out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (bytes[i] == 0xFF && (i + 1 == bytes.size() || bytes[i + 1] == 0 || bytes[i + 1] >= 0xE0)) out.push_back(0);
  }
  return out;
}

// APIC data (ID3v2.3/2.4): encoding, MIME, picture type, description.
inline Bytes ApicData(uint8_t encoding, std::string_view mime, const Bytes& description, const Bytes& picture,
                      uint8_t type = 3) {
  Bytes out{encoding};
  Append(out, mime);
  out.push_back(0);
  out.push_back(type);
  Append(out, description);
  Append(out, picture);
  return out;
}

// PIC data (ID3v2.2): encoding, 3-character format, picture type, description.
inline Bytes PicData(uint8_t encoding, std::string_view format, const Bytes& description, const Bytes& picture) {
  Bytes out{encoding};
  Append(out, format.substr(0, 3));
  out.push_back(3);
  Append(out, description);
  Append(out, picture);
  return out;
}

// The 128-byte ID3v1 tag; track 0 writes ID3v1.0 (no track byte).
inline Bytes Id3v1(std::string_view title, std::string_view artist, std::string_view album, std::string_view year,
                   int track = 0) {
  Bytes out(128, 0);
  std::memcpy(out.data(), "TAG", 3);
  auto put = [&](size_t at, std::string_view text, size_t width) {
    for (size_t i = 0; i < width; ++i) out[at + i] = i < text.size() ? uint8_t(text[i]) : uint8_t(' ');
  };
  put(3, title, 30);
  put(33, artist, 30);
  put(63, album, 30);
  put(93, year, 4);
  put(97, "", 30);
  if (track > 0) {
    out[125] = 0;
    out[126] = uint8_t(track);
  }
  out[127] = 255;
  return out;
}

}  // namespace audio_bytes
