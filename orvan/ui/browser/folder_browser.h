// The folder browser screen, where the user picks the library's folder: the
// folder list under a header with the browsed path, a hint, and the Up and
// Now Playing buttons.
#pragma once

#include "platform/text/ustring.h"

// The header over the rows: its strip, the hint, the title label and the
// two buttons. DrawFolderList draws it last, so every picture of the
// screen carries it.
void DrawFolderBrowserHeader();
