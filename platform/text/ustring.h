// UTF-16 text as the player sees it, and the few conversions to the host.
//
// Everything above platform/ holds text as char16_t. UTF-8 appears only where
// Linux is reached (host paths, libraries, stderr). Case folding is ASCII-only
// so sorting and path comparison never depend on the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

using U16 = std::u16string;
using U16View = std::u16string_view;

// UTF-16 -> UTF-8. Unpaired surrogates become U+FFFD.
std::string ToUtf8(U16View text);
// UTF-8 -> UTF-16. Malformed sequences become U+FFFD, one per bad byte.
U16 FromUtf8(std::string_view text);
// Plain ASCII text (program literals) -> UTF-16.
U16 FromAscii(std::string_view text);

constexpr char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// Per-character comparison with A-Z folded; on a common prefix the shorter
// text comes first. Negative, 0 or positive.
int CompareNoCase(U16View a, U16View b);
inline bool EqualNoCase(U16View a, U16View b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }
bool EndsWithNoCase(U16View text, U16View suffix);
bool StartsWithNoCase(U16View text, U16View prefix);

// Windows-1252, the byte code page of "ANSI" text. The five bytes the code
// page leaves undefined map to the C1 controls of the same value.
char16_t Cp1252ToUnicode(uint8_t byte);
U16 FromCp1252(const uint8_t* bytes, size_t count);

// Decimal parse of a whole text; false when it is not a number in range.
bool ParseInt(U16View text, long long* out);

}  // namespace plat
