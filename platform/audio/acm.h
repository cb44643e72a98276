// The audio compression manager: which wave formats the device can turn
// into PCM.
//
// The player never converts audio itself; it only asks whether a WAV file's
// format could be decoded, by having a PCM form suggested and a conversion
// stream opened. Formats are given as the bytes of a WAVEFORMATEX (the
// "fmt " chunk of a WAV file, 16 bytes or more, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace plat {

constexpr uint16_t kWaveFormatPcm = 0x0001;
constexpr size_t kWaveFormatExSize = 18;

// The fields of a WAVEFORMATEX in their stored order.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;  // cbSize: bytes of format-specific data that follow
};

// Reads a WAVEFORMATEX from its stored bytes; the size field is 0 when only
// the 16-byte form is given. False when fewer than 16 bytes are given.
bool DecodeWaveFormat(const uint8_t* bytes, size_t size, WaveFormat* out);
// The 18 stored bytes of a format.
void EncodeWaveFormat(const WaveFormat& format, uint8_t out[kWaveFormatExSize]);

// Suggests the PCM form a source format decodes to (same channels and
// rate, 16 bits; a PCM source suggests itself). False when the source
// cannot be decoded here.
bool AcmSuggestPcm(const uint8_t* source, size_t size, WaveFormat* pcm);

// An open conversion stream; 0 is no stream.
using AcmStream = uint32_t;
// Opens a stream from the source format to the PCM form. False (and *out 0)
// when the conversion is refused.
bool AcmOpenStream(const uint8_t* source, size_t size, const WaveFormat& pcm, AcmStream* out);
// Closes a stream; 0 and already closed streams are ignored.
void AcmCloseStream(AcmStream stream);
// Streams open now (tests use it to see that every stream is closed).
int AcmOpenStreamCount();

// The stand-in's configuration. PCM is always accepted; the default set of
// further format tags is the one the phone's codecs cover (MS ADPCM, A-law,
// mu-law, IMA ADPCM, GSM 6.10, MPEG and MPEG layer 3).
void AcmSetAcceptedTags(std::initializer_list<uint16_t> tags);
void AcmResetAcceptedTags();
// While set, every suggestion and every stream is refused.
void AcmSetRefuseAll(bool refuse);

}  // namespace plat
