// What the library takes from parts of the core that are still being
// written: the settings, the debug log and the program folder. Each entry
// goes once its owner lands.
#pragma once

#include <cstdint>

#include "platform/text/ustring.h"

// Settings.DebugOn: detail lines of the library are logged only when set.
bool LibraryDebugOn();
// Settings.FastAlbumPic, passed to the tag reader.
uint8_t LibraryFastAlbumPic();
// DebugPrint of one finished line.
void LibraryDebugPrint(plat::U16View line);
// ProgramFolder: where the list files live.
plat::U16 ListFilesFolder();

// The library root, the folder the browser shows, and where it opens.
extern plat::U16 LibraryRoot;
extern plat::U16 BrowsePath;
extern plat::U16 BrowseStart;
// Settings.ScreenState: 0 Playlists, 1 Songs, 2 Artists, 3 Albums, 4 Now
// Playing, 5 album flow, 6 folder browser, 7 About.
extern int ScreenState;
// 32 once a song has been handed to the control, 10 after a full stop.
extern uint8_t NowPlayingAlpha;
