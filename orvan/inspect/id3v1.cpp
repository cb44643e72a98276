/*
 * Reads the block at the end of the source and decodes its fixed-offset fields, after the "TAG"
 * check, so a file without the mark leaves the tags untouched.
 */
#include "orvan/inspect/id3v1.h"

#include <cstring>

#include "orvan/inspect/id3_text.h"

int ParseId3v1Tag(const uint8_t block[kId3v1Bytes], TagInfo* tags) {
  if (std::memcmp(block, "TAG", 3) != 0) return 0;
  int year = 0;
  const uint8_t* y = block + 93;
  int i = 0;
  while (i < 4 && y[i] == ' ') ++i;
  // Stops at the first other character: "199x" gives 199, a blank field 0.
  for (; i < 4 && y[i] >= '0' && y[i] <= '9'; ++i) year = year * 10 + (y[i] - '0');
  tags->Year = year;
  Id3v1FieldToWide(block + 63, tags->Album, kTagTextUnits);
  Id3v1FieldToWide(block + 33, tags->Artist, kTagTextUnits);
  Id3v1FieldToWide(block + 3, tags->Title, kTagTextUnits);
  // Without the 0, byte 126 is comment text and Track keeps its value.
  if (block[125] == 0) tags->Track = block[126];
  return 1;
}

int ReadId3v1Tag(ByteSource& source, TagInfo* tags) {
  uint64_t size = source.Size();
  // Keeps the offset below from wrapping.
  if (size < kId3v1Bytes) return 0;
  uint8_t block[kId3v1Bytes];
  size_t got = 0;
  if (!source.ReadAt(size - kId3v1Bytes, block, sizeof block, &got) || got < sizeof block) return 0;
  return ParseId3v1Tag(block, tags);
}
