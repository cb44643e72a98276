// Writes the seed corpus of the MP4 reader into the folder given: small
// files of every atom the reader parses, built with the box builder.
#include <string>

#include "support/mp4_builder.h"
#include "support/seed_files.h"

using namespace mp4build;

int main(int argc, char** argv) {
  const std::string folder = seeds::FolderArgument(argc, argv);
  if (folder.empty()) return 2;
  M4aTags tags;
  tags.title = "Title";
  tags.artist = "Artist";
  tags.album = "Album";
  tags.comment = "Comment";
  tags.genre = "Rock";
  tags.date = "2004-05-12";
  tags.track = 3;
  tags.totalTracks = 12;
  tags.genreNumber = 18;
  seeds::Save(folder, "seed_m4a_tags", M4a(44100, 441000, tags, 32));
  seeds::Save(folder, "seed_m4a_plain", M4a(48000, 4800, {}, 8));
  // The freeform "----" item names itself through nested mean and name boxes ahead of its data
  // box, while tmpo, disk and covr are known by their box type alone.
  seeds::Save(folder, "seed_items",
       Cat({Ftyp(), Box("moov", Udta(Cat({ShortItem("tmpo", 120), NumberPairItem("disk", 1, 2),
                                          Box("----", Cat({FullBox("mean", 0, 0, Text("com.apple.iTunes")),
                                                           FullBox("name", 0, 0, Text("MOOD")), Data(1, Text("calm"))})),
                                          Box("covr", Data(13, Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}))})))}));
  // A common sample size of 0 in stsz means that each sample has its own, so the count 3 is
  // followed by the sizes 100, 200 and 300.
  seeds::Save(folder, "seed_tables",
       Cat({Ftyp(), Box("moov", AudioTrak(44100, 88200, AudioSpecificConfig(),
                                          Cat({FullBox("stsz", 0, 0, Cat({U32(0), U32(3), U32(100), U32(200), U32(300)})),
                                               Table("stco", {{40}, {4000}}), Table("ctts", {{0, 1}, {2, 1024}})})))}));
  // A duration of 1 << 40 does not fit in 32 bits, so it needs the 64-bit mdhd layout.
  seeds::Save(folder, "seed_mdhd64", Cat({Ftyp(), Box64("moov", Box("trak", Box("mdia", Mdhd64(48000, 1ull << 40))))}));
  // The video track comes first, so a reader after the audio has to pass over it. Its 78 zero
  // bytes fill the fixed fields of a visual sample entry.
  seeds::Save(folder, "seed_two_tracks",
       Cat({Ftyp("3gp5"), Box("moov", Cat({Box("trak", Box("mdia", Cat({Mdhd(90000, 9000), Box("minf", Box("stbl",
                                         Stsd({Box("mp4v", Zeros(78))})))}))), AudioTrak(8000, 16000)}))}));
  return 0;
}
