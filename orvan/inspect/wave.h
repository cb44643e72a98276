// RIFF WAVE files: the chunk walk, and the compression manager's word on
// whether the device can decode the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"

// Bounds of a "fmt " chunk: a WAVEFORMAT at least, and no format needs more.
constexpr uint32_t kWaveFormatMinBytes = 16;
constexpr uint32_t kWaveFormatMaxBytes = 64 * 1024;
constexpr uint16_t kWaveMaxBlockAlign = 4096;

// 1 with the stream and WAV fields set and the conversion stream open; 0
// otherwise, with the file closed.
int ParseWave(AudioFileInfo& info);
// 1 with Type kAudioWave; 0 with nothing left open.
int OpenWave(AudioFileInfo& info, const std::shared_ptr<ByteSource>& source);
// Frees the format copies, closes the conversion stream, zeroes the data
// position and size.
void ReleaseWaveConverter(AudioFileInfo& info);

int FuzzWave(const uint8_t* data, size_t size);
