// Builds AAC streams bit by bit for tests, fuzz corpora and benchmarks:
// silent raw data blocks, ADTS frames around them, and ADIF headers.
#pragma once

#include <cstdint>
#include <vector>

namespace aacbuild {

using Bytes = std::vector<uint8_t>;

class BitWriter {
 public:
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      if (value >> i & 1) bytes_.back() |= uint8_t(0x80 >> (used_ % 8));
      ++used_;
    }
  }
  void Align() {
    while (used_ % 8) Put(0, 1);
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  size_t used_ = 0;
};

// One channel stream of silence: a long window with no scale-factor bands.
inline void SilentChannel(BitWriter& w, bool withInfo = true) {
  w.Put(100, 8);  // global gain
  if (withInfo) {
    w.Put(0, 1);  // reserved
    w.Put(0, 2);  // only long window
    w.Put(0, 1);  // window shape
    w.Put(0, 6);  // max_sfb
    w.Put(0, 1);  // no prediction
  }
  w.Put(0, 1);  // no pulse data
  w.Put(0, 1);  // no TNS
  w.Put(0, 1);  // no gain control
}

// A raw data block of silence for 1 (SCE) or 2 (CPE) channels, padded with
// a fill element so the block is `padTo` bytes long when that is larger.
inline Bytes SilentBlock(int channels = 1, size_t padTo = 0) {
  BitWriter w;
  if (channels == 2) {
    w.Put(1, 3);  // CPE
    w.Put(0, 4);
    w.Put(0, 1);  // no common window
    SilentChannel(w);
    SilentChannel(w);
  } else {
    w.Put(0, 3);  // SCE
    w.Put(0, 4);
    SilentChannel(w);
  }
  // Bits so far, plus the end element and alignment, in bytes.
  size_t bits = w.bytes().size() * 8;
  size_t bare = (bits + 3 + 7) / 8;
  if (padTo > bare + 2) {
    // FIL element: 3 + 4 (+ 8 escape) bits, then count bytes of EXT_FILL.
    size_t count = padTo - bare - 2;
    w.Put(6, 3);
    if (count >= 15) {
      if (count > 15 + 254) count = 15 + 254;
      w.Put(15, 4);
      w.Put(uint32_t(count - 14), 8);
    } else {
      w.Put(uint32_t(count), 4);
    }
    for (size_t i = 0; i < count; ++i) w.Put(0, 8);
  }
  w.Put(7, 3);  // END
  w.Align();
  return w.bytes();
}

// An ADTS frame (MPEG-4, no CRC) around a raw data block.
inline Bytes AdtsFrame(const Bytes& block, int rateIndex = 4, int channels = 1, int objectType = 2) {
  BitWriter w;
  size_t length = 7 + block.size();
  w.Put(0xFFF, 12);
  w.Put(0, 1);  // MPEG-4
  w.Put(0, 2);
  w.Put(1, 1);  // no CRC
  w.Put(uint32_t(objectType - 1), 2);
  w.Put(uint32_t(rateIndex), 4);
  w.Put(0, 1);
  w.Put(uint32_t(channels), 3);
  w.Put(0, 4);
  w.Put(uint32_t(length), 13);
  w.Put(0x7FF, 11);
  w.Put(0, 2);
  Bytes out = w.bytes();
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

// An ADTS header only, with any frame length (for scans that never decode).
inline Bytes AdtsHeader(size_t length, int rateIndex = 4) {
  Bytes frame = AdtsFrame({}, rateIndex);
  frame[3] = uint8_t((frame[3] & 0xFC) | (length >> 11 & 3));
  frame[4] = uint8_t(length >> 3);
  frame[5] = uint8_t((frame[5] & 0x1F) | (length & 7) << 5);
  return frame;
}

inline Bytes Repeat(const Bytes& piece, size_t times) {
  Bytes out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// An ADIF header for one mono LC channel at the given rate index, with a
// constant-rate bitstream of `bitsPerSecond`, optionally with a copyright id.
inline Bytes AdifHeader(uint32_t bitsPerSecond, int rateIndex = 4, bool copyrightId = false) {
  BitWriter w;
  for (char c : {'A', 'D', 'I', 'F'}) w.Put(uint8_t(c), 8);
  w.Put(copyrightId, 1);
  if (copyrightId)
    for (int i = 0; i < 9; ++i) w.Put(0x41, 8);
  w.Put(0, 1);  // original/copy
  w.Put(0, 1);  // home
  w.Put(0, 1);  // constant rate
  w.Put(bitsPerSecond, 23);
  w.Put(0, 4);       // one program config element
  w.Put(0, 20);      // buffer fullness
  w.Put(0, 4);       // element instance tag
  w.Put(1, 2);       // object type: LC
  w.Put(uint32_t(rateIndex), 4);
  w.Put(1, 4);       // one front element
  w.Put(0, 4);       // side
  w.Put(0, 4);       // back
  w.Put(0, 2);       // LFE
  w.Put(0, 3);       // associated data
  w.Put(0, 4);       // coupling
  w.Put(0, 1);       // no mono mixdown
  w.Put(0, 1);       // no stereo mixdown
  w.Put(0, 1);       // no matrix mixdown
  w.Put(0, 1);       // front element: SCE
  w.Put(0, 4);       // its tag
  w.Align();
  w.Put(0, 8);       // no comment
  return w.bytes();
}

}  // namespace aacbuild
