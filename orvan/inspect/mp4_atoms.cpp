/*
 * Walks the atom tree of an MP4 file and fills the tracks of an Mp4File. Mp4ReadTopAtoms steps
 * over the top level and hands containers to ReadContainer and ReadSubAtoms, which recurse; the
 * other atoms inside them go to ReadLeafAtom, which picks a reader by type. Readers share the
 * stream position and may stop anywhere in their atom, because each walk seeks to the next atom
 * from the sizes it has added up. Track data goes to the track added last, so a "trak" must be
 * entered before its tables are read.
 */
#include "orvan/inspect/mp4_atoms.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "orvan/inspect/mp4_items.h"
#include "orvan/inspect/mp4_stream.h"

// Exact four-letter names are tried first, then the last three letters alone. The bytes A9 6E 61
// 6D ("nam" behind the sign) give kAtomItemName, while "name" matches the first table. Case
// counts, and an unlisted name gives kAtomSkipped.
int Mp4AtomTypeOf(const uint8_t name[4]) {
  static const struct {
    char name[5];
    int type;
  } kNamed[] = {
      {"moov", kAtomMoov}, {"trak", kAtomTrak}, {"edts", kAtomEdts}, {"mdia", kAtomMdia},
      {"minf", kAtomMinf}, {"stbl", kAtomStbl}, {"udta", kAtomUdta}, {"ilst", kAtomIlst},
      {"trkn", kAtomTrkn}, {"disk", kAtomDisk}, {"cpil", kAtomCpil}, {"gnre", kAtomGnre},
      {"tmpo", kAtomTmpo}, {"covr", kAtomCovr}, {"drms", kAtomDrms}, {"sinf", kAtomSinf},
      {"schi", kAtomSchi}, {"ftyp", kAtomFtyp}, {"mdat", kAtomMdat}, {"mvhd", kAtomMvhd},
      {"tkhd", kAtomTkhd}, {"tref", kAtomTref}, {"mdhd", kAtomMdhd}, {"vmhd", kAtomVmhd},
      {"smhd", kAtomSmhd}, {"hmhd", kAtomHmhd}, {"stsd", kAtomStsd}, {"stts", kAtomStts},
      {"stsz", kAtomStsz}, {"stz2", kAtomStz2}, {"stco", kAtomStco}, {"stsc", kAtomStsc},
      {"mp4a", kAtomMp4a}, {"mp4v", kAtomMp4v}, {"mp4s", kAtomMp4s}, {"esds", kAtomEsds},
      {"meta", kAtomMeta}, {"name", kAtomName}, {"data", kAtomData}, {"ctts", kAtomCtts},
      {"frma", kAtomFrma}, {"iviv", kAtomIviv}, {"priv", kAtomPriv}, {"user", kAtomUser},
      {"key ", kAtomKey},
  };
  // The first letter of these is normally the copyright sign (0xA9); it is
  // not compared, so items written with another first byte still count.
  static const struct {
    char tail[4];
    int type;
  } kItems[] = {
      {"nam", kAtomItemName}, {"ART", kAtomItemArtist}, {"wrt", kAtomItemWriter},
      {"alb", kAtomItemAlbum}, {"day", kAtomItemDate}, {"too", kAtomItemTool},
      {"cmt", kAtomItemComment}, {"gen", kAtomItemGenre},
  };
  for (const auto& entry : kNamed)
    if (std::memcmp(name, entry.name, 4) == 0) return entry.type;
  for (const auto& entry : kItems)
    if (std::memcmp(name + 1, entry.tail, 3) == 0) return entry.type;
  return kAtomSkipped;
}

// Size 0 doubles as the failure value: the atom budget is used up or the header is cut short. The
// walks in this file stop on it, so no separate error is needed.
Mp4AtomHeader Mp4ReadAtomHeader(Mp4File& file) {
  Mp4AtomHeader header;
  header.Size = 0;
  // The budget is counted over the whole file, not per container, so a file full of tiny atoms
  // still ends the walk.
  if (file.AtomCount >= kMp4MaxAtoms) return header;
  ++file.AtomCount;
  uint8_t bytes[8];
  if (Mp4ReadBytes(file, bytes, 8) < 8) return header;
  // The 32-bit size is unsigned: atoms of 2 to 4 GiB are legal.
  header.Size = int64_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 |
                        uint32_t(bytes[2]) << 8 | bytes[3]);
  header.Type = Mp4AtomTypeOf(bytes + 4);
  // Size 1 means that the real size follows the name as 64 bits, which makes the header 16 bytes
  // long.
  if (header.Size == 1) {
    uint8_t wide[8];
    if (Mp4ReadBytes(file, wide, 8) < 8) {
      header.Size = 0;
      return header;
    }
    uint64_t size = 0;
    for (uint8_t byte : wide) size = size << 8 | byte;
    // A size beyond INT64_MAX becomes -1, which is below the header length and so ends the walk.
    header.Size = size > uint64_t(INT64_MAX) ? -1 : int64_t(size);
    header.HeaderLength = 16;
  }
  return header;
}

// Must hold before a caller subtracts HeaderLength from Size; otherwise the unsigned body length
// would wrap to a huge number.
bool Mp4AtomFits(const Mp4AtomHeader& header, uint64_t room) {
  return header.Size >= header.HeaderLength && uint64_t(header.Size) <= room;
}

// Atoms that the metadata-only mode never reads: sample tables, edit lists
// and protection data.
static bool SkippedForMetadata(int type) {
  switch (type) {
    case kAtomEdts: case kAtomDrms: case kAtomSinf: case kAtomSchi: case kAtomStts:
    case kAtomStsz: case kAtomStz2: case kAtomStco: case kAtomStsc: case kAtomFrma:
    case kAtomIviv: case kAtomPriv:
      return true;
    default:
      return false;
  }
}

// Tables the audio mode leaves unread: nothing it reports comes from them.
static bool SkippedForAudio(int type) {
  switch (type) {
    case kAtomStts: case kAtomStsz: case kAtomStz2: case kAtomStco: case kAtomStsc:
      return true;
    default:
      return false;
  }
}

// The two modes are independent, and with both set an atom on either list is skipped.
static bool Skipped(const Mp4File& file, int type) {
  return (file.MetadataOnly && SkippedForMetadata(type)) || (file.AudioOnly && SkippedForAudio(type));
}

// Walks a container's children. In the audio mode the item lists below
// atoms that the metadata-only mode skips are left out, so that its tags
// are the ones that mode reads.
static void ReadSubAtoms(Mp4File& file, uint64_t length, int depth);

// MetadataHidden is a depth count rather than a flag, since hidden containers can nest: two of
// them raise it to 2, and leaving the inner one must not show item lists again. ReadLeafAtom reads
// "meta" only while it is 0.
static void ReadContainer(Mp4File& file, const Mp4AtomHeader& header, int depth) {
  bool hidden = file.AudioOnly && SkippedForMetadata(header.Type);
  file.MetadataHidden += hidden;
  ReadSubAtoms(file, header.Size - header.HeaderLength, depth);
  file.MetadataHidden -= hidden;
}

// Null until the first "trak" has been entered; ReadLeafAtom then ignores track atoms.
static Mp4Track* LastTrack(Mp4File& file) {
  return file.Tracks.empty() ? nullptr : file.Tracks.back().get();
}

// Reads up to `count` records of `width` 32-bit words, no more than `room`
// bytes hold and no more than the stream really has: a cut table keeps the
// whole records read before the cut. Empty when memory runs out.
static std::vector<uint32_t> ReadTable(Mp4File& file, uint64_t room, uint32_t count, int width) {
  std::vector<uint32_t> words;
  const uint64_t recordBytes = 4ull * width;
  // The declared count is only an upper limit: 1000 records of 2 words in 80 bytes of room come to
  // 10 records.
  const uint64_t records = std::min<uint64_t>(count, room / recordBytes);
  try {
    // Grown chunk by chunk as the bytes arrive, so a count that the file
    // cannot back never reserves memory.
    uint8_t chunk[16384];
    uint64_t left = records * recordBytes;
    while (left > 0) {
      size_t want = size_t(std::min<uint64_t>(left, sizeof chunk));
      size_t got = Mp4ReadBytes(file, chunk, want);
      size_t at = words.size();
      // A short read may end inside a word; 10 bytes give 2 words and the last 2 bytes are
      // dropped.
      words.resize(at + got / 4);
      for (size_t i = 0; i < got / 4; ++i)
        words[at + i] = uint32_t(chunk[4 * i]) << 24 | uint32_t(chunk[4 * i + 1]) << 16 |
                        uint32_t(chunk[4 * i + 2]) << 8 | chunk[4 * i + 3];
      if (got < want) break;
      left -= want;
    }
    // Drops a partial record at the cut: 10 words at width 3 become 9. Split relies on this for
    // columns of equal length.
    words.resize(words.size() - words.size() % width);
  } catch (const std::bad_alloc&) {
    words.clear();
  }
  return words;
}

// Deals interleaved records out into columns: 1, 10, 1, 5, 8, 1 with three columns gives {1, 5},
// {10, 8} and {1, 1}. When memory runs out all columns are emptied, so that they never differ in
// length.
static void Split(const std::vector<uint32_t>& words, std::vector<uint32_t>* first,
                  std::vector<uint32_t>* second, std::vector<uint32_t>* third = nullptr) {
  std::vector<uint32_t>* columns[] = {first, second, third};
  const size_t width = third ? 3 : 2;
  try {
    for (size_t c = 0; c < width; ++c) {
      columns[c]->clear();
      columns[c]->reserve(words.size() / width);
    }
    for (size_t i = 0; i < words.size(); ++i) columns[i % width]->push_back(words[i]);
  } catch (const std::bad_alloc&) {
    for (size_t c = 0; c < width; ++c) columns[c]->clear();
  }
}

// Version 1 stores the times and the duration in 64 bits, other versions in 32. The minimum
// lengths include the 4 bytes of version and flags: 4 + 8 + 8 + 4 + 8 = 32, and 4 + 4 * 4 = 20.
static void ReadMdhd(Mp4File& file, Mp4Track& track, uint64_t length) {
  uint8_t version = Mp4ReadU8(file);
  Mp4ReadU24(file);
  if (version == 1) {
    if (length < 32) return;
    Mp4ReadU64(file);  // creation time
    Mp4ReadU64(file);  // modification time
    track.TimeScale = Mp4ReadU32(file);
    track.MediaDuration = Mp4ReadU64(file);
  } else {
    if (length < 20) return;
    Mp4ReadU32(file);
    Mp4ReadU32(file);
    track.TimeScale = Mp4ReadU32(file);
    uint32_t duration = Mp4ReadU32(file);
    // All ones in the 32-bit field means an unknown duration, and must not be taken for a real
    // length of 4294967295 units.
    track.MediaDuration = duration == 0xFFFFFFFFu ? kMp4NoDuration : duration;
  }
}

// The elementary stream descriptor; every check that fails ends the reader
// with what it has.
static void ReadEsds(Mp4File& file, Mp4Track& track, uint64_t length) {
  const uint64_t end = Mp4GetPosition(file) + length;
  // Gives 0 once the position has passed the end, where a plain subtraction would wrap and let
  // every later check pass.
  auto left = [&] { return Mp4GetPosition(file) <= end ? end - Mp4GetPosition(file) : 0; };
  if (left() < 5) return;
  Mp4ReadU32(file);  // version and flags
  if (Mp4ReadU8(file) == 3) {
    if (Mp4ReadDescriptorLength(file) < 20 || left() < 3) return;
    Mp4ReadU24(file);  // stream id and flags
  } else {
    if (left() < 2) return;
    Mp4ReadU16(file);
  }
  if (left() < 1 || Mp4ReadU8(file) != 4) return;
  // The 13 bytes are the object type (1), the stream type and buffer size (4) and two bitrates (4
  // each).
  if (Mp4ReadDescriptorLength(file) <= 12 || left() < 13) return;
  track.ObjectType = Mp4ReadU8(file);
  Mp4ReadU32(file);  // stream type and buffer size
  track.MaxBitrate = Mp4ReadU32(file);
  track.AvgBitrate = Mp4ReadU32(file);
  // From here on a failure costs only the decoder configuration; the object type and bitrates are
  // already stored.
  if (left() < 1 || Mp4ReadU8(file) != 5) return;
  uint32_t size = Mp4ReadDescriptorLength(file);
  // The declared size is cut to what the atom still holds before memory is taken for it.
  size = uint32_t(std::min<uint64_t>(size, left()));
  try {
    track.DecoderConfig.assign(size, 0);
    // Shrinks the buffer to the bytes really read, so a cut file leaves no zero padding at the
    // end.
    track.DecoderConfig.resize(Mp4ReadBytes(file, track.DecoderConfig.data(), size));
  } catch (const std::bad_alloc&) {
    track.DecoderConfig.clear();
  }
}

// The fixed part takes 28 bytes: 6 + 2 + 8 + 2 + 2 + 4 + 4. Only the first child behind it is
// looked at, and it is used only when it is an "esds" that fits.
static void ReadMp4a(Mp4File& file, Mp4Track& track, uint64_t length) {
  if (length < 28) return;
  uint8_t reserved[8];
  Mp4ReadBytes(file, reserved, 6);
  Mp4ReadU16(file);  // data reference index
  Mp4ReadBytes(file, reserved, 8);
  track.ChannelCount = Mp4ReadU16(file);
  track.SampleSize = Mp4ReadU16(file);
  Mp4ReadU32(file);
  // The rate is 16.16 fixed point and only the whole part is kept: 0xAC440000 gives 44100.
  track.SampleRate16 = int32_t(Mp4ReadU32(file) >> 16);
  if (length - 28 < 8) return;
  Mp4AtomHeader child = Mp4ReadAtomHeader(file);
  if (child.Type == kAtomEsds && Mp4AtomFits(child, length - 28))
    ReadEsds(file, track, child.Size - child.HeaderLength);
}

// Sample descriptions: the entries are walked within the atom, never past
// it, and an entry smaller than its header ends the list.
static void ReadStsd(Mp4File& file, Mp4Track& track, uint64_t length) {
  if (length < 8) return;
  Mp4ReadU32(file);
  // Stored as declared, even when fewer entries fit in the atom.
  track.StsdCount = Mp4ReadU32(file);
  const uint64_t start = Mp4GetPosition(file), room = length - 8;
  uint64_t used = 0;
  for (uint32_t i = 0; i < track.StsdCount && room - used >= 8; ++i) {
    Mp4AtomHeader entry = Mp4ReadAtomHeader(file);
    if (!Mp4AtomFits(entry, room - used)) break;
    // Each entry overwrites Kind, so with several entries the last one read decides it.
    switch (entry.Type) {
      case kAtomMp4a:
        track.Kind = kMp4KindAudio;
        ReadMp4a(file, track, entry.Size - entry.HeaderLength);
        break;
      case kAtomMp4v: track.Kind = kMp4KindVideo; break;
      case kAtomMp4s: track.Kind = kMp4KindSystem; break;
      default: track.Kind = kMp4KindOther; break;
    }
    used += entry.Size;
    // Moves to the next entry however much of this one was read.
    Mp4Seek(file, start + used);
  }
}

// Reads tables of pairs, each a count and a value that holds for that many samples. The 8 bytes
// ahead of them are version, flags and the number of pairs.
static void ReadRuns(Mp4File& file, uint64_t length, std::vector<uint32_t>* counts,
                     std::vector<uint32_t>* values) {
  if (length < 8) return;
  Mp4ReadU32(file);
  uint32_t count = Mp4ReadU32(file);
  Split(ReadTable(file, length - 8, count, 2), counts, values);
}

static void ReadStsz(Mp4File& file, Mp4Track& track, uint64_t length) {
  if (length < 12) return;
  Mp4ReadU32(file);
  track.StszSampleSize = Mp4ReadU32(file);
  track.StszCount = Mp4ReadU32(file);
  track.StszTable.clear();
  // A nonzero size applies to all samples and no table follows, so the declared count stays. With
  // size 0 the count is lowered to the entries really read: 1000 declared but 600 present gives
  // 600.
  if (track.StszSampleSize == 0) {
    track.StszTable = ReadTable(file, length - 12, track.StszCount, 1);
    track.StszCount = uint32_t(track.StszTable.size());
  }
}

static void ReadStsc(Mp4File& file, Mp4Track& track, uint64_t length) {
  if (length < 8) return;
  Mp4ReadU32(file);
  uint32_t count = Mp4ReadU32(file);
  Split(ReadTable(file, length - 8, count, 3), &track.StscFirstChunk,
        &track.StscSamplesPerChunk, &track.StscDescriptionIndex);
}

static void ReadStco(Mp4File& file, Mp4Track& track, uint64_t length) {
  if (length < 8) return;
  Mp4ReadU32(file);
  uint32_t count = Mp4ReadU32(file);
  track.StcoOffsets = ReadTable(file, length - 8, count, 1);
}

// "meta": a full atom whose children hold the item list.
static void ReadMeta(Mp4File& file, uint64_t length) {
  if (length < 4) return;
  Mp4ReadU32(file);
  const uint64_t start = Mp4GetPosition(file), room = length - 4;
  uint64_t used = 0;
  while (room - used >= 8) {
    Mp4AtomHeader child = Mp4ReadAtomHeader(file);
    // A child must have more than 4 bytes of body, so with an 8-byte header a size of 12 or less
    // ends the walk.
    if (!Mp4AtomFits(child, room - used) || child.Size <= child.HeaderLength + 4) break;
    if (child.Type == kAtomIlst) Mp4ReadItemList(file, child.Size - child.HeaderLength);
    used += child.Size;
    Mp4Seek(file, start + used);
  }
}

static void ReadLeafAtom(Mp4File& file, const Mp4AtomHeader& header) {
  const uint64_t length = header.Size - header.HeaderLength;
  const uint64_t body = Mp4GetPosition(file);
  Mp4Track* track = LastTrack(file);
  switch (header.Type) {
    case kAtomMeta: if (file.MetadataHidden == 0) ReadMeta(file, length); break;
    case kAtomMdhd: if (track) ReadMdhd(file, *track, length); break;
    case kAtomStsd: if (track) ReadStsd(file, *track, length); break;
    case kAtomStsz: if (track) ReadStsz(file, *track, length); break;
    case kAtomStsc: if (track) ReadStsc(file, *track, length); break;
    case kAtomStco: if (track) ReadStco(file, *track, length); break;
    case kAtomStts:
      // The first "stts" of a track wins. The flag is set before reading, so even an empty or cut
      // first table keeps a later one out; "ctts" works the same way.
      if (track && !track->SttsRead) {
        track->SttsRead = true;
        ReadRuns(file, length, &track->SttsSampleCounts, &track->SttsDeltas);
      }
      break;
    case kAtomCtts:
      if (track && !track->CttsRead) {
        track->CttsRead = true;
        ReadRuns(file, length, &track->CttsSampleCounts, &track->CttsOffsets);
      }
      break;
    default: break;  // "mvhd" and the rest: nothing here uses them
  }
  // Readers return early on short or odd data, so the position is set to the end of the atom here.
  Mp4Seek(file, body + length);
}

static void ReadSubAtoms(Mp4File& file, uint64_t length, int depth) {
  // Limits the recursion. Nothing is read at this point, and the caller seeks past the container.
  if (depth > kMp4MaxDepth) return;
  const uint64_t start = Mp4GetPosition(file);
  uint64_t used = 0;
  // The subtraction cannot wrap, as used grows only by sizes that fit. Fewer than 8 bytes left
  // over cannot hold a header and are ignored.
  while (length - used >= 8) {
    Mp4AtomHeader header = Mp4ReadAtomHeader(file);
    if (!Mp4AtomFits(header, length - used)) break;
    bool walk = true;
    if (header.Type == kAtomTrak) {
      // A "trak" over the limit, or one without memory, is passed over whole. Walking it would
      // write its tables into the track before it.
      walk = int(file.Tracks.size()) < kMp4MaxTracks;
      if (walk) {
        try {
          file.Tracks.push_back(std::make_unique<Mp4Track>());
        } catch (const std::bad_alloc&) {
          walk = false;
        }
      }
    }
    if (walk && !Skipped(file, header.Type)) {
      // Containers are told from leaves by their number alone, so a new container type must be
      // numbered below kAtomFirstLeaf.
      if (header.Type < kAtomFirstLeaf)
        ReadContainer(file, header, depth + 1);
      else
        ReadLeafAtom(file, header);
    }
    used += header.Size;
    Mp4Seek(file, start + used);
  }
}

// No file size is consulted: the walk ends when a header can no longer be read in full. A
// container that claims more than the file holds is therefore still entered, and its children are
// read up to the cut.
void Mp4ReadTopAtoms(Mp4File& file) {
  uint64_t position = 0;
  Mp4Seek(file, 0);
  for (;;) {
    Mp4AtomHeader header = Mp4ReadAtomHeader(file);
    // Size 0 also stands for an atom that runs to the end of the file; such an atom is not
    // entered.
    if (header.Size == 0 || header.Size < header.HeaderLength) break;
    uint64_t end = 0;
    // Sizes can be close to INT64_MAX, so a few of them could wrap the position back to an earlier
    // atom.
    if (__builtin_add_overflow(position, uint64_t(header.Size), &end)) break;
    // Leaves at the top level, such as "mdat", are stepped over unread.
    if (header.Type < kAtomFirstLeaf && !Skipped(file, header.Type)) ReadContainer(file, header, 1);
    position = end;
    Mp4Seek(file, position);
  }
}
