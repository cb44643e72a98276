/*
 * Wraps one libfaad handle: Open creates and configures it, one of the two Init calls sets it up
 * for a stream, and Decode then takes one frame at a time. Without a handle or without bytes, the
 * Init calls and Decode report failure and never reach the library.
 */
#include "orvan/inspect/aac_decoder.h"

#include <neaacdec.h>

bool AacDecoder::Open() {
  Close();
  handle_ = NeAACDecOpen();
  if (!handle_) return false;
  NeAACDecConfigurationPtr config = NeAACDecGetCurrentConfiguration(handle_);
  // The output format has to be set before either Init call.
  if (config) {
    config->outputFormat = FAAD_FMT_16BIT;
    config->downMatrix = 1;
    NeAACDecSetConfiguration(handle_, config);
  }
  return true;
}

void AacDecoder::Close() {
  if (handle_) NeAACDecClose(handle_);
  handle_ = nullptr;
}

long AacDecoder::InitFromStream(uint8_t* data, size_t size, unsigned long* sampleRate, uint8_t* channels) {
  *sampleRate = 0;
  *channels = 0;
  if (!handle_ || size == 0) return -1;
  return NeAACDecInit(handle_, data, (unsigned long)size, sampleRate, channels);
}

int AacDecoder::InitFromConfig(std::vector<uint8_t>& config, unsigned long* sampleRate, uint8_t* channels) {
  *sampleRate = 0;
  *channels = 0;
  if (!handle_ || config.empty()) return -1;
  return NeAACDecInit2(handle_, config.data(), (unsigned long)config.size(), sampleRate, channels);
}

AacDecoder::Frame AacDecoder::Decode(uint8_t* data, size_t size) {
  Frame frame;
  // Empty input counts as an error, so a caller that loops until samples appear stops when its
  // data runs out.
  if (!handle_ || size == 0) {
    frame.Error = 1;
    return frame;
  }
  NeAACDecFrameInfo info{};
  NeAACDecDecode(handle_, &info, data, (unsigned long)size);
  frame.Error = info.error;
  frame.Samples = info.samples;
  frame.Consumed = info.bytesconsumed < size ? info.bytesconsumed : size;
  return frame;
}

void AacDecoder::ResetAfterSeek() {
  if (handle_) NeAACDecPostSeekReset(handle_, -1);
}

bool IsAudioSpecificConfig(const std::vector<uint8_t>& config) {
  if (config.empty()) return false;
  std::vector<uint8_t> copy = config;  // the library takes a writable buffer
  mp4AudioSpecificConfig parsed{};
  return NeAACDecAudioSpecificConfig(copy.data(), (unsigned long)copy.size(), &parsed) >= 0;
}
