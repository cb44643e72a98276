// The ID3 tags of a file: ID3v2 at its start and, only when there is none,
// ID3v1 at its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"
#include "platform/text/ustring.h"

// 1 when a tag was read. The cover goes to coverPath (when not empty) only
// from an ID3v2 picture frame.
int ReadId3Tags(ByteSource& source, TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath,
                bool* coverWritten);

int FuzzId3(const uint8_t* data, size_t size);
