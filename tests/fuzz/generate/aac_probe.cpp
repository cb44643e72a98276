// Writes the seed corpus of the AAC probe into the folder given: silent ADTS
// streams (with an ID3v2 tag before and an ID3v1 tag after), ADIF streams,
// and small M4A files, all built bit by bit.
#include <string>

#include "support/aac_builder.h"
#include "support/mp4_builder.h"
#include "support/seed_files.h"

using namespace aacbuild;

int main(int argc, char** argv) {
  const std::string folder = seeds::FolderArgument(argc, argv);
  if (folder.empty()) return 2;
  using mp4build::Cat;
  seeds::Save(folder, "seed_adts_mono", Repeat(AdtsFrame(SilentBlock(1)), 20));
  seeds::Save(folder, "seed_adts_stereo_48k", Repeat(AdtsFrame(SilentBlock(2), 3, 2), 20));
  seeds::Save(folder, "seed_adts_padded", Repeat(AdtsFrame(SilentBlock(1, 60), 7), 6));
  Bytes id3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
  id3.resize(30, 0);
  Bytes id3v1 = {'T', 'A', 'G'};
  id3v1.resize(128, ' ');
  seeds::Save(folder, "seed_adts_tagged", Cat({id3, Repeat(AdtsFrame(SilentBlock(1)), 8), id3v1}));
  seeds::Save(folder, "seed_adif", Cat({AdifHeader(128000), Repeat(SilentBlock(1), 6)}));
  seeds::Save(folder, "seed_adif_copyright", Cat({AdifHeader(64000, 3, true), Repeat(SilentBlock(1), 6)}));
  seeds::Save(folder, "seed_m4a", mp4build::M4a(44100, 441000, {}, 16));
  seeds::Save(folder, "seed_m4a_he", Cat({mp4build::Ftyp(), mp4build::Box("moov", mp4build::AudioTrak(48000, 96000,
                                                                 Bytes{0x2B, 0x11, 0x88, 0x00}))}));
  return 0;
}
