// The ID3v1 tag in the last 128 bytes of a file: title, artist, album, year
// and (ID3v1.1) track number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"

constexpr size_t kId3v1Bytes = 128;

// 1 when the file ends in a "TAG" block, with the fields filled.
int ReadId3v1Tag(ByteSource& source, TagInfo* tags);
// The same for the 128 bytes of a block.
int ParseId3v1Tag(const uint8_t block[kId3v1Bytes], TagInfo* tags);
