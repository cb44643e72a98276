// Where the tags of an MPEG audio file lie, so that durations and rates
// count the audio alone: a leading ID3v2 tag, and at the end an ID3v1 tag
// and an APEv2 tag before it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvan/inspect/locked_file.h"

constexpr size_t kApeFooterBytes = 32;

// The bytes of a well-formed ID3v2 tag at offset 0 (header, body, footer):
// "ID3", version 2.2 to 2.4, a size of four 7-bit bytes, inside the file.
// 0 for none.
uint64_t LeadingId3v2Bytes(LockedFile& file, uint64_t fileSize);
// The bytes of an ID3v1 tag ("TAG", the last 128 bytes) and of an APEv2 tag
// (header and items, ended by its "APETAGEX" footer) before it, that lie at
// or after audioStart. 0 for none.
uint64_t TrailingTagBytes(LockedFile& file, uint64_t fileSize, uint64_t audioStart);
// The same over the last bytes of a file: tail holds the file's final
// tailSize bytes; room is how many bytes the tags may take at most.
uint64_t TrailingTagBytesOf(const uint8_t* tail, size_t tailSize, uint64_t room);
