// MP4 metadata into a TagInfo: title, artist, album, comment, genre, track
// and year from the item list the MP4 reader builds. MP4 metadata never
// yields a cover file (a "covr" item is read as a pair and left unused).
#pragma once

#include <cstddef>
#include <string_view>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"
#include "orvan/inspect/mp4_file.h"

// ReadMp4TagsIfMp4 (aac.h) checks "ftyp" and calls this: opens the reader in
// metadata-only mode and fills tags. 0 when the reader cannot be opened.
int OpenMp4ForTags(ByteSource& source, TagInfo* tags);
// Clears tags and fills them from the reader's list. 1.
int ReadMp4Tags(const Mp4File& mp4, TagInfo* tags);

// UTF-8 into a tag field, reading at most byteLimit bytes: at most 254
// characters and a terminator; a code point above U+FFFF becomes "?", a
// stray continuation byte or 0xFE/0xFF is skipped, a broken sequence or a
// zero code point ends the text. The number of characters written.
size_t Utf8ToWideLimited(std::string_view text, char16_t (&out)[kTagTextUnits], size_t byteLimit = 255);
