#include "orvan/core/library_seam.h"

#include <cstdio>

#include "platform/fs.h"

plat::U16 LibraryRoot = u"\\";
plat::U16 BrowsePath = u"\\";
plat::U16 BrowseStart = u"\\";
int ScreenState = 1;
uint8_t NowPlayingAlpha = 10;

namespace {
bool debugOn = false;
}

// The settings step replaces these with Settings.DebugOn and FastAlbumPic.
bool LibraryDebugOn() { return debugOn; }
uint8_t LibraryFastAlbumPic() { return 1; }

// The debug log step replaces this with DebugPrint.
void LibraryDebugPrint(plat::U16View line) { std::fprintf(stderr, "%s\n", plat::ToUtf8(line).c_str()); }

// The skin step fixes ProgramFolder from the program file's path.
plat::U16 ListFilesFolder() { return plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder); }
