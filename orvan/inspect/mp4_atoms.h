// Atoms of the MP4 tree: their type numbers, their headers, and the walk.
//
// Every atom name maps to a number: containers lie below 128, leaves the
// reader parses from 128 upward, and 255 stands for every atom it skips.
#pragma once

#include <cstdint>

#include "orvan/inspect/mp4_file.h"

enum Mp4AtomType : int {
  kAtomMoov = 1, kAtomTrak = 2, kAtomEdts = 3, kAtomMdia = 4, kAtomMinf = 5,
  kAtomStbl = 6, kAtomUdta = 7, kAtomIlst = 8,
  // Items of "ilst"; the eight (c)-items are known by their last three letters.
  kAtomItemName = 9, kAtomItemArtist = 10, kAtomItemWriter = 11, kAtomItemAlbum = 12,
  kAtomItemDate = 13, kAtomItemTool = 14, kAtomItemComment = 15, kAtomItemGenre = 16,
  kAtomTrkn = 17, kAtomDisk = 18, kAtomCpil = 19, kAtomGnre = 20, kAtomTmpo = 21,
  kAtomCovr = 22,
  kAtomDrms = 23, kAtomSinf = 24, kAtomSchi = 25,
  kAtomFirstLeaf = 128,
  kAtomFtyp = 129, kAtomMdat = 130, kAtomMvhd = 131, kAtomTkhd = 132, kAtomTref = 133,
  kAtomMdhd = 134, kAtomVmhd = 135, kAtomSmhd = 136, kAtomHmhd = 137, kAtomStsd = 138,
  kAtomStts = 139, kAtomStsz = 140, kAtomStz2 = 141, kAtomStco = 142, kAtomStsc = 143,
  kAtomMp4a = 144, kAtomMp4v = 145, kAtomMp4s = 146, kAtomEsds = 147, kAtomMeta = 148,
  kAtomName = 149, kAtomData = 150, kAtomCtts = 151, kAtomFrma = 152, kAtomIviv = 153,
  kAtomPriv = 154, kAtomUser = 155, kAtomKey = 156,
  kAtomSkipped = 255,
};

int Mp4AtomTypeOf(const uint8_t name[4]);

struct Mp4AtomHeader {
  int64_t Size = 0;        // whole atom, header included; 0 at the end
  int HeaderLength = 8;    // 16 with a 64-bit size
  int Type = kAtomSkipped;
};

// Reads the header at the current position. Size 0 when fewer than 8 bytes
// (or a cut 64-bit size) were there. Counts against kMp4MaxAtoms: past the
// cap every header reads as the end.
Mp4AtomHeader Mp4ReadAtomHeader(Mp4File& file);

// True when the header can stand in `room` bytes of its parent: the walk of
// a level ends on the first header for which this is false.
bool Mp4AtomFits(const Mp4AtomHeader& header, uint64_t room);

// Walks the atoms from position 0 into `file`.
void Mp4ReadTopAtoms(Mp4File& file);
