// The folder browser screen, where the user picks the library's folder: the
// folder list under a header with the browsed path, a hint, and the Up and
// Now Playing buttons.
#pragma once

#include "platform/text/ustring.h"

// The right end of a folder row, where a tap opens the folder (scaled by
// the screen's scale shift); the row's name ends before it.
inline constexpr int kFolderArrowZone = 40;

// The header over the rows: its strip, the hint, the title label and the
// two buttons. DrawFolderList draws it last, so every picture of the
// screen carries it.
void DrawFolderBrowserHeader();

// Render the folder browser's hint and header strip and keep a picture of
// the screen being left.
void PrepareFolderBrowser();
// Draw the folder browser and slide it in from the left; the bottom bar
// shows.
void SlideInFolderBrowser();
