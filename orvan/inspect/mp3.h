// MPEG audio files: the quick content test, the frame-sync search and the
// stream parameters (from a Xing or VBRI header, else from the file size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"

// How many bytes from the start the quick content test looks at.
constexpr size_t kMp3ProbeBytes = 4096;

// 1 when the first 4096 bytes look like MPEG audio: an ID3v2 tag, a RIFF
// file of MPEG data, or two consecutive matching frame headers. A file that
// starts with an AAC ADTS header is not. id3v2End, when given, is set to the
// end of a leading ID3v2 tag (0 for none).
int IsMp3File(ByteSource& source, uint64_t* id3v2End = nullptr);
// Offset of the next plausible frame start at or after the file position,
// the file positioned there; kNoPosition when there is none.
uint64_t FindFrameSync(AudioFileInfo& info);
// 1 with the stream fields set, else 0. The file stays open either way.
int ParseMp3(AudioFileInfo& info);
// The quick test, then the parse; 1 with Type kAudioMp3 and the file open.
// A file whose leading ID3v2 tag an ADTS header follows is not MP3.
int OpenMp3(AudioFileInfo& info, const std::shared_ptr<ByteSource>& source);

int FuzzMp3(const uint8_t* data, size_t size);
