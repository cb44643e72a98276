// Big-endian reads through the MP4 reader's callbacks.
//
// Every read advances the reader's position by the bytes asked for; bytes
// missing at the end of the stream read as 0, so a cut file gives zeros
// rather than stale memory. Callers that must know whether the bytes were
// really there use the count `Mp4ReadBytes` returns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvan/inspect/mp4_file.h"

size_t Mp4ReadBytes(Mp4File& file, void* buffer, size_t length);
uint8_t Mp4ReadU8(Mp4File& file);
uint16_t Mp4ReadU16(Mp4File& file);
uint32_t Mp4ReadU24(Mp4File& file);
uint32_t Mp4ReadU32(Mp4File& file);
uint64_t Mp4ReadU64(Mp4File& file);
// MPEG-4 descriptor length: up to 4 bytes of 7 bits, a set top bit
// announcing another byte.
uint32_t Mp4ReadDescriptorLength(Mp4File& file);
void Mp4Seek(Mp4File& file, uint64_t position);
uint64_t Mp4GetPosition(const Mp4File& file);

// Reads `length` bytes as text and keeps them up to the first zero byte, at
// most kMp4MaxValueBytes of them; the stream is left at the end of the
// `length` bytes. False when the stream ended before the text did.
bool Mp4ReadText(Mp4File& file, uint64_t length, std::string* text);
