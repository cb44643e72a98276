// lang.ini: the interface texts' translations, one "key=text" a line, in
// 16-bit little-endian units (a byte-order mark is just part of the first
// line). Lines end with "\r\n"; a line is read at most 259 units at a time
// (a longer one goes on as a further line), the way a line reader with a
// 260-unit buffer reads it.
//
// A lookup starts at the top of the file for every key: the first line that
// holds the key text (key and "=") anywhere in it gives the units right
// after the key up to its first "\r" or the end of the line as read (a line
// without "\r" keeps its "\n"). Nothing is trimmed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/ustring.h"

// Units per read line, and the most of a file that is read.
constexpr size_t kLangIniLineUnits = 259;
constexpr size_t kLangIniMaxBytes = 1 << 20;

struct LangIni {
  std::vector<plat::U16> lines;  // as read, each ending at its "\n" or its 259th unit
};

// The lines of the bytes; an odd last byte is dropped.
LangIni ParseLangIni(const uint8_t* data, size_t size);
// Reads the file (at most its first kLangIniMaxBytes). False when it cannot
// be opened.
bool OpenLangIni(plat::U16View path, LangIni* file);

// The value of key (with its "=") into destination, else the default; either
// is cut to limit - 1 units. file may be null (no lang.ini).
void ReadIniValue(const LangIni* file, plat::U16View key, plat::U16* destination, plat::U16View defaultText,
                  int limit);

int FuzzLangIni(const uint8_t* data, size_t size);
