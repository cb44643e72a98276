// The AAC decoder library (libfaad) behind one small owner of its handle.
//
// Nothing outside this file sees the library's types or its cleanup rules.
// The decoder is only ever used to prove that a stream is AAC: the rate and
// channel count it reports never feed a duration (it reports the SBR output
// rate, twice the stream's own, for HE-AAC).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class AacDecoder {
 public:
  AacDecoder() = default;
  ~AacDecoder() { Close(); }
  AacDecoder(const AacDecoder&) = delete;
  AacDecoder& operator=(const AacDecoder&) = delete;
  AacDecoder(AacDecoder&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  AacDecoder& operator=(AacDecoder&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }

  // Opens a decoder set to 16-bit output with down-matrixing to stereo;
  // false when the library gives none. An open decoder is closed first.
  bool Open();
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // Sets the decoder up from the first bytes of an ADTS, ADIF or raw
  // stream: the bytes the header took, negative when it refused.
  long InitFromStream(uint8_t* data, size_t size, unsigned long* sampleRate, uint8_t* channels);
  // Sets it up from a decoder-specific configuration (AudioSpecificConfig):
  // negative when it refused.
  int InitFromConfig(std::vector<uint8_t>& config, unsigned long* sampleRate, uint8_t* channels);

  struct Frame {
    unsigned long Samples = 0;   // 0 for the first frame: output lags one frame
    unsigned long Consumed = 0;  // never more than the bytes given
    uint8_t Error = 0;           // 0 when the frame decoded
  };
  // Decodes one frame from the start of data.
  Frame Decode(uint8_t* data, size_t size);
  // Forgets the decoding history, as after a seek ("to frame -1").
  void ResetAfterSeek();

 private:
  void* handle_ = nullptr;
};

// True when the bytes parse as an MPEG-4 AudioSpecificConfig.
bool IsAudioSpecificConfig(const std::vector<uint8_t>& config);
