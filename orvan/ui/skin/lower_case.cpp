#include "orvan/ui/skin/lower_case.h"

char16_t LowerCaseUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);  // Latin-1, but not the multiplication sign
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return u'i';         // capital I with dot above
    if (c == 0x178) return char16_t(0xFF);  // capital Y with diaeresis
    // Pairs of capital and small letter: even capitals, then odd ones from
    // 0x139 to 0x148 and from 0x179 on.
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    if (c == 0x138 || c == 0x149 || c == 0x17F) return c;  // small letters without a pair
    const bool capital = oddCapitals ? (c & 1) == 1 : (c & 1) == 0;
    return capital ? char16_t(c + 1) : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return char16_t(c + 32);  // Greek
  if (c >= 0x386 && c <= 0x38F) {
    if (c == 0x386) return char16_t(0x3AC);
    if (c >= 0x388 && c <= 0x38A) return char16_t(c + 37);
    if (c == 0x38C) return char16_t(0x3CC);
    if (c == 0x38E || c == 0x38F) return char16_t(c + 63);
  }
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);  // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
  return c;
}

void LowerCaseText(plat::U16* text) {
  for (char16_t& c : *text) c = LowerCaseUnit(c);
}
