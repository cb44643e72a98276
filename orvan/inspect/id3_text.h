// Text as ID3 tags store it: the encoding byte of ID3v2 text frames, UTF-8,
// and the blank-padded byte fields of ID3v1.
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes an ID3v2 text frame's data (encoding byte first) into out, at
// most capacity - 1 units and a terminator: 0 Windows-1252, 1 UTF-16 with
// a byte-order mark, 2 UTF-16 big-endian, 3 UTF-8. The text ends at its
// first terminator. 1 when decoded; 0 for an encoding it cannot read, out
// untouched.
int DecodeId3Text(const uint8_t* data, size_t length, char16_t* out, size_t capacity);

// UTF-8 to UTF-16, at most capacity - 1 units, always terminated. A stray
// continuation byte, a broken or cut sequence, or a 0 byte ends the text.
// Returns the number of input sequences consumed.
size_t Utf8ToWide(const uint8_t* text, size_t length, char16_t* out, size_t capacity);

// One 30-byte ID3v1 field, trailing blanks dropped, Windows-1252.
void Id3v1FieldToWide(const uint8_t field[30], char16_t* out, size_t capacity);
