// Lower case for the interface's count words ("songs", "Lieder" -> "lieder"),
// by a fixed table, never the locale: A-Z, Latin-1, Latin Extended-A, Greek
// and Cyrillic capitals. Every other unit stays as it is.
#pragma once

#include "platform/text/ustring.h"

char16_t LowerCaseUnit(char16_t c);
void LowerCaseText(plat::U16* text);
