// The compression manager as a stand-in: a table of accepted format tags and
// a few sanity rules on the format, no codecs behind it.
#include <atomic>
#include <mutex>
#include <set>

#include "platform/audio/acm.h"

namespace plat {
namespace {

// PCM is absent because Accepts decides it before this set is consulted.
const std::set<uint16_t> kDefaultTags = {0x0002, 0x0006, 0x0007, 0x0011, 0x0031, 0x0050, 0x0055};

std::mutex acceptLock;
std::set<uint16_t> acceptedTags = kDefaultTags;
std::atomic<bool> refuseAll{false};

// Guards both the set of open streams and the counter that numbers them.
std::mutex streamLock;
std::set<AcmStream> openStreams;
AcmStream nextStream = 1;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// PCM is judged by its bit depth alone, so AcmSetAcceptedTags cannot switch it off. Other tags are
// looked up without a depth check, since compressed formats may state depths such as 4 or 0.
bool Accepts(const WaveFormat& format) {
  if (refuseAll.load(std::memory_order_relaxed)) return false;
  if (format.channels == 0 || format.channels > 8 || format.samplesPerSec == 0 || format.samplesPerSec > 384000)
    return false;
  if (format.formatTag == kWaveFormatPcm)
    return format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 ||
           format.bitsPerSample == 32;
  std::lock_guard<std::mutex> hold(acceptLock);
  return acceptedTags.count(format.formatTag) != 0;
}

}  // namespace

bool DecodeWaveFormat(const uint8_t* bytes, size_t size, WaveFormat* out) {
  if (bytes == nullptr || size < 16) return false;
  out->formatTag = Le16(bytes);
  out->channels = Le16(bytes + 2);
  out->samplesPerSec = Le32(bytes + 4);
  out->avgBytesPerSec = Le32(bytes + 8);
  out->blockAlign = Le16(bytes + 12);
  out->bitsPerSample = Le16(bytes + 14);
  out->extraSize = size >= kWaveFormatExSize ? Le16(bytes + 16) : 0;
  return true;
}

void EncodeWaveFormat(const WaveFormat& f, uint8_t out[kWaveFormatExSize]) {
  // Low byte first, whatever the byte order of the machine; put32 writes its low half first for
  // the same reason.
  auto put16 = [&](int at, uint16_t v) { out[at] = uint8_t(v); out[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](int at, uint32_t v) { put16(at, uint16_t(v)); put16(at + 2, uint16_t(v >> 16)); };
  put16(0, f.formatTag);
  put16(2, f.channels);
  put32(4, f.samplesPerSec);
  put32(8, f.avgBytesPerSec);
  put16(12, f.blockAlign);
  put16(14, f.bitsPerSample);
  put16(16, f.extraSize);
}

bool AcmSuggestPcm(const uint8_t* source, size_t size, WaveFormat* pcm) {
  WaveFormat from;
  if (!DecodeWaveFormat(source, size, &from) || !Accepts(from)) return false;
  WaveFormat to;
  to.formatTag = kWaveFormatPcm;
  to.channels = from.channels;
  to.samplesPerSec = from.samplesPerSec;
  to.bitsPerSample = from.formatTag == kWaveFormatPcm ? from.bitsPerSample : 16;
  // Two channels at 16 bits give 2 * 16 / 8 = 4 bytes a frame, and at 44100 frames a second 176400
  // bytes. The limits in Accepts (8 channels, 32 bits, 384000 Hz) keep the product at 12288000 or
  // less, well inside 32 bits.
  to.blockAlign = uint16_t(to.channels * to.bitsPerSample / 8);
  to.avgBytesPerSec = to.samplesPerSec * to.blockAlign;
  to.extraSize = 0;
  *pcm = to;
  return true;
}

bool AcmOpenStream(const uint8_t* source, size_t size, const WaveFormat& pcm, AcmStream* out) {
  *out = 0;
  // The suggestion is worked out afresh, so a refusal or tag change made since the caller's own
  // AcmSuggestPcm counts here. Tag, channels and rate must match it; the depth is not compared.
  WaveFormat suggested;
  if (!AcmSuggestPcm(source, size, &suggested)) return false;
  if (pcm.formatTag != kWaveFormatPcm || pcm.channels != suggested.channels ||
      pcm.samplesPerSec != suggested.samplesPerSec)
    return false;
  // The counter passes over 0, which means no stream, and over numbers still open, so even after
  // it wraps two open streams never share a number.
  std::lock_guard<std::mutex> hold(streamLock);
  while (nextStream == 0 || openStreams.count(nextStream)) ++nextStream;
  *out = nextStream++;
  openStreams.insert(*out);
  return true;
}

void AcmCloseStream(AcmStream stream) {
  if (stream == 0) return;
  std::lock_guard<std::mutex> hold(streamLock);
  openStreams.erase(stream);
}

int AcmOpenStreamCount() {
  std::lock_guard<std::mutex> hold(streamLock);
  return int(openStreams.size());
}

void AcmSetAcceptedTags(std::initializer_list<uint16_t> tags) {
  std::lock_guard<std::mutex> hold(acceptLock);
  acceptedTags = tags;
}

void AcmResetAcceptedTags() {
  std::lock_guard<std::mutex> hold(acceptLock);
  acceptedTags = kDefaultTags;
}

// Affects later suggestions and opens; streams already open stay in the set until closed.
void AcmSetRefuseAll(bool refuse) { refuseAll.store(refuse, std::memory_order_relaxed); }

}  // namespace plat
