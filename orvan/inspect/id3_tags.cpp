/*
 * The ID3v1 block is read only when the ID3v2 read returns 0. The fuzz entry runs this path over
 * memory, then calls the tag parser and the text decoders directly.
 */
#include "orvan/inspect/id3_tags.h"

#include "orvan/inspect/id3_text.h"
#include "orvan/inspect/id3v1.h"
#include "orvan/inspect/id3v2.h"

int ReadId3Tags(ByteSource& source, TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath,
                bool* coverWritten) {
  // The ID3v2 reader only ever sets the flag to true, and the ID3v1 reader does not receive it.
  if (coverWritten) *coverWritten = false;
  if (ReadId3v2Tag(source, tags, fastPicture, coverPath, coverWritten)) return 1;
  return ReadId3v1Tag(source, tags);
}

int FuzzId3(const uint8_t* data, size_t size) {
  SpanSource source(data, size);
  TagInfo tags{};
  ReadId3Tags(source, &tags, 0, u"", nullptr);
  // The walk with picture extraction, both ways of treating JPEGs.
  for (bool fast : {false, true}) {
    Id3v2Picture picture;
    picture.wanted = true;
    picture.fastPicture = fast;
    TagInfo more{};
    ParseId3v2Tag(data, size, &more, &picture);
  }
  char16_t text[kTagTextUnits];
  DecodeId3Text(data, size, text, kTagTextUnits);
  Utf8ToWide(data, size, text, kTagTextUnits);
  return 0;
}
