// The AAC-family reader (ADTS and ADIF streams, MP4, M4A and 3GP files) as
// the audio file object calls it: third in the try order, after MP3 and WAV.
#pragma once

#include <memory>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"
#include "platform/text/ustring.h"

// 1 with Type kAudioAac and TotalSamples in milliseconds when the file is
// AAC or MP4 audio. The path gives the file's name (the reader goes by its
// extension); the bytes come from source. Any probe state it keeps lives
// until CloseAacState.
int OpenAac(AudioFileInfo& info, const std::shared_ptr<ByteSource>& source, plat::U16View path);
// Releases the probe state; harmless when there is none.
void CloseAacState(AudioFileInfo& info);
// Reads the MP4 metadata into tags when the file is an MP4 container
// ("ftyp" at bytes 4 to 7); 0 when it is not or has none.
int ReadMp4TagsIfMp4(ByteSource& source, TagInfo* tags);
// The same from the MP4 reader that Open kept for the file, which read the
// tags on its walk; 0 when Open kept none whose tags a metadata-only walk
// would give unchanged.
int ReadKeptMp4Tags(const AudioFileInfo& info, TagInfo* tags);
