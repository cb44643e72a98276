// Until the AAC and MP4 readers exist, no file is recognised as AAC or MP4
// and no MP4 metadata is read, so such files fall through to ID3 tags.
#include "orvan/inspect/aac.h"

int OpenAac(AudioFileInfo&, const std::shared_ptr<ByteSource>&, plat::U16View) { return 0; }

void CloseAacState(AudioFileInfo&) {}

int ReadMp4TagsIfMp4(ByteSource&, TagInfo*) { return 0; }
