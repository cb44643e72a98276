// MPEG audio frame headers (MPEG-1, MPEG-2 and MPEG-2.5, Layers I to III).
#pragma once

#include <cstdint>

struct MpegFrameHeader {
  int32_t MpegVersion;  // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
  int32_t Layer;        // 1 to 3
  int32_t Channels;     // 1 or 2
  int32_t SampleRate;   // Hz
  int32_t Bitrate;      // kbit/s
  int32_t FrameBytes;
  int32_t SamplesPerFrame;
};

// 1 when the word is a valid frame header (record filled), 0 when not
// (record untouched).
int DecodeMpegHeader(uint32_t word, MpegFrameHeader* header);
// The same for four stored bytes, big-endian.
int DecodeMpegHeaderBytes(const uint8_t bytes[4], MpegFrameHeader* header);
// True when two headers belong to one stream (version, layer and rate).
bool SameMpegStream(const MpegFrameHeader& a, const MpegFrameHeader& b);
// Bytes of side information after the header of a Layer III frame.
int MpegSideInfoBytes(const MpegFrameHeader& header);

// True for the start of an AAC ADTS header: 12 sync bits and the layer bits
// 00, which no MPEG audio frame header has.
inline bool IsAdtsHeader(const uint8_t bytes[2]) { return bytes[0] == 0xFF && (bytes[1] & 0xF6) == 0xF0; }
