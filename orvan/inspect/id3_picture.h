// Embedded pictures of ID3v2 tags ("PIC" and "APIC" frames) as the JPEG or
// PNG bytes a cover file gets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Extracts the picture of a frame's data. threeCharFormat is true for the
// ID3v2.2 "PIC" frame (a 3-character image format where "APIC" has a MIME
// type). The picture must begin with a JPEG or PNG signature; a frame whose
// fields cannot be parsed is searched for one. A JPEG stored unsynchronised
// (a 0 after its first marker) loses the 0 after every FF, unless
// fastPicture asks for the bytes as stored. False when there is no picture.
bool ExtractId3Picture(const uint8_t* data, size_t size, bool threeCharFormat, bool fastPicture,
                       std::vector<uint8_t>* picture);
