/*
 * Decodes the 32-bit header of an MPEG audio frame into version, layer, rates and frame size.
 * Invalid field values are rejected before the tables are indexed, and the result is built in a
 * local record and copied out at the end. The byte form assembles the word and goes through the
 * same decoder.
 */
#include "orvan/inspect/mpeg_header.h"

namespace {

// kbit/s by bitrate index; row = 3 * (version - 1) + (layer - 1). MPEG-2.5
// uses the MPEG-2 rows.
constexpr int16_t kBitrates[9][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG-1 Layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG-1 Layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG-1 Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG-2 Layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2 Layer II
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2 Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG-2.5 Layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2.5 Layer II
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2.5 Layer III
};

constexpr int32_t kSampleRates[3][4] = {
    {44100, 48000, 32000, 0},  // MPEG-1
    {22050, 24000, 16000, 0},  // MPEG-2
    {11025, 12000, 8000, 0},   // MPEG-2.5
};

}  // namespace

// FF FB 90 00 decodes as MPEG-1 Layer III, bitrate index 9 (128 kbit/s), 44100 Hz, two channels
// and 417 bytes.
int DecodeMpegHeader(uint32_t word, MpegFrameHeader* header) {
  // Eleven sync bits, not twelve, because MPEG-2.5 clears the next one.
  if ((word >> 21) != 0x7FF) return 0;
  uint32_t layerField = (word >> 17) & 3;
  uint32_t bitrateIndex = (word >> 12) & 15;
  uint32_t rateIndex = (word >> 10) & 3;
  // Index 0 is the free format, whose frame size cannot be computed from the header; the other
  // values are reserved.
  if (layerField == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;

  MpegFrameHeader h;
  h.Layer = int32_t(4 - layerField);
  if (word & (1u << 20))
    h.MpegVersion = (word & (1u << 19)) ? 1 : 2;
  else
    h.MpegVersion = 3;
  h.SampleRate = kSampleRates[h.MpegVersion - 1][rateIndex];
  h.Bitrate = kBitrates[3 * (h.MpegVersion - 1) + (h.Layer - 1)][bitrateIndex];
  if (h.SampleRate == 0 || h.Bitrate == 0) return 0;
  h.Channels = ((word >> 6) & 3) == 3 ? 1 : 2;
  int32_t padding = (word >> 9) & 1;

  if (h.Layer == 1) {
    h.FrameBytes = (12000 * h.Bitrate / h.SampleRate + padding) * 4;
    h.SamplesPerFrame = 384;
  } else if (h.Layer == 2 || h.MpegVersion == 1) {
    // 144000 is 1152 samples / 8 bits * 1000; 128 kbit/s at 44100 Hz gives 417, or 418 padded.
    h.FrameBytes = 144000 * h.Bitrate / h.SampleRate + padding;
    h.SamplesPerFrame = 1152;
  } else {
    // Half the samples, so half the factor.
    h.FrameBytes = 72000 * h.Bitrate / h.SampleRate + padding;
    h.SamplesPerFrame = 576;
  }
  *header = h;
  return 1;
}

int DecodeMpegHeaderBytes(const uint8_t bytes[4], MpegFrameHeader* header) {
  uint32_t word = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
  return DecodeMpegHeader(word, header);
}

// Bitrate and channels are left out, so frames of a variable-bitrate stream still match.
bool SameMpegStream(const MpegFrameHeader& a, const MpegFrameHeader& b) {
  return a.MpegVersion == b.MpegVersion && a.Layer == b.Layer && a.SampleRate == b.SampleRate;
}

int MpegSideInfoBytes(const MpegFrameHeader& header) {
  // MPEG-2 and MPEG-2.5 share the lower-rate frame layout.
  if (header.MpegVersion == 1) return header.Channels == 1 ? 17 : 32;
  return header.Channels == 1 ? 9 : 17;
}
