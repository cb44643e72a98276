// ID3v2 tags (versions 2.2, 2.3 and 2.4) at the start of a file: title,
// artist, album, track number and the embedded cover picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvan/inspect/audio_file.h"
#include "orvan/inspect/byte_source.h"
#include "platform/text/ustring.h"

constexpr size_t kId3v2HeaderBytes = 10;

// What a tag walk found besides the text fields.
struct Id3v2Picture {
  bool wanted = false;         // look for picture frames at all
  bool fastPicture = false;    // write unsynchronised JPEGs as stored
  bool found = false;          // a picture frame held a JPEG or PNG
  std::vector<uint8_t> bytes;  // the last such picture
};

// The tag size of a 10-byte header (7 bits a byte, the top bits as stored).
uint32_t Id3v2TagSize(const uint8_t header[kId3v2HeaderBytes]);

// The bytes the tag takes in the file: header, body and, for an ID3v2.4 tag
// that announces one, its 10-byte footer.
uint64_t Id3v2TagBytes(const uint8_t header[kId3v2HeaderBytes]);

// Reads the tag at offset 0 of the source and writes its picture to
// coverPath when one is given and found. 1 when a tag was accepted and walked.
int ReadId3v2Tag(ByteSource& source, TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath,
                 bool* coverWritten);

// The walk over a whole tag in memory (header and body). 1 when the tag was
// accepted; picture may be null. An extended header is skipped by its own
// size when that fits inside the tag; unsynchronisation is undone before the
// frames are read: over the whole body for ID3v2.2 and 2.3, per frame for
// ID3v2.4 (behind its group id, encryption method and data length
// indicator when the frame flags them).
int ParseId3v2Tag(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture);
// The frame walks over a tag with its unsynchronisation undone: ID3v2.2
// frames (6-byte headers, 3-character ids) and ID3v2.3/2.4 frames (10-byte
// headers, behind the extended header). 0 when the tag is too short.
int ParseId3v22Frames(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture);
int ParseId3v23Frames(const uint8_t* tag, size_t length, TagInfo* tags, Id3v2Picture* picture);
