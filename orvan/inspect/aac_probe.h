// The AAC probe: does libfaad accept a file's audio, and how long does it
// play?
//
// An MP4 container ("ftyp" at offset 4) is read through the MP4 reader: the
// first track whose decoder configuration is an AudioSpecificConfig must set
// the decoder up, and the duration comes from that track's media header.
// Anything else is a raw AAC stream behind an optional ID3v2 tag: the decoder
// must set up on it and decode a first frame; the duration comes from the
// average size of up to 128 ADTS frames, from the bitrate of an ADIF header,
// or from an assumed 128 kbit/s. Nothing is decoded beyond that first frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "orvan/inspect/aac_decoder.h"
#include "orvan/inspect/byte_source.h"
#include "orvan/inspect/mp4_file.h"
#include "platform/text/ustring.h"

constexpr size_t kAacBufferBytes = 4608;  // stream data read ahead
constexpr int kAacMaxAdtsFrames = 128;    // frames the ADTS scan averages
constexpr int kAacMaxProbeDecodes = 32;   // first-pass decodes before giving up
constexpr int kAacAssumedKbps = 128;      // when the stream tells no bitrate

enum AacHeaderType : int { kAacRaw = 0, kAacAdts = 1, kAacAdif = 2 };

struct AacProbeState {
  AacDecoder Decoder;
  std::shared_ptr<ByteSource> File;  // the MP4 file or the raw stream
  std::unique_ptr<Mp4File> Mp4;      // full mode, MP4 files only
  uint64_t StreamOffset = 0;         // where the audio begins, after an ID3v2 tag
  uint64_t ReadPosition = 0;         // the file offset of the next buffer read
  std::vector<uint8_t> Buffer;       // kAacBufferBytes and a zeroed tail
  size_t FillCount = 0;              // bytes of the buffer still to be used
  size_t Consumed = 0;               // used bytes at its front, shifted out by the next fill
  bool EndFlag = false;              // nothing more to refill from
  int HeaderType = kAacRaw;
  unsigned long SampleRate = 0;      // as the decoder reports them
  uint8_t Channels = 0;
  uint32_t DurationMs = 0;
};

// What the decoder said of a decoder configuration. The audio file object
// keeps it between its files: the decoder's set-up builds its tables anew
// every time, and gives the same answer for the same bytes.
struct AacConfigMemo {
  std::vector<uint8_t> Config;  // empty: nothing seen yet
  unsigned long SampleRate = 0;
  uint8_t Channels = 0;
};

// True for names ending in ".mp4", ".m4a", ".aac" or ".3gp" in any case.
bool IsAacFileName(plat::U16View path);

// Each gives 0 with DurationMs set, or -1 with the state released. With a
// memo, a configuration the decoder accepted before is taken without setting
// a decoder up (the state's decoder then stays closed), and one it accepts
// now is remembered. The MP4 reader runs in its audio mode, so Mp4 holds the
// file's tags as well.
int OpenMp4Audio(AacProbeState& state, std::shared_ptr<ByteSource> file, AacConfigMemo* memo = nullptr);
int OpenRawAac(AacProbeState& state, std::shared_ptr<ByteSource> file);

// The first track whose decoder configuration parses as an
// AudioSpecificConfig, else -1.
int32_t FindAacTrack(const Mp4File& mp4);
// The offset of the audio: after an ID3v2 tag, else 0; -1 when the file
// holds fewer than 10 bytes.
int64_t SkipId3v2Tag(AacProbeState& state);
// Shifts out the consumed bytes and refills the buffer behind the rest.
void FillAacBuffer(AacProbeState& state);
// Walks up to kAacMaxAdtsFrames frames from the freshly filled buffer.
void ScanAdtsFrames(AacProbeState& state, int* bitrateKbps, double* seconds);
// Frees the buffer, closes the decoder, the MP4 reader and the file.
void CloseAacState(AacProbeState& state);

// Seconds as whole milliseconds, saturated to the 32-bit field.
uint32_t SecondsToMs(double seconds);

// Fuzz entry: both paths of the probe over the bytes.
int FuzzAacProbe(const uint8_t* data, size_t size);
