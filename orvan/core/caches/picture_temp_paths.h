// The temporary picture files in the program folder that embedded covers
// are extracted into. Each thread that extracts has its own file, so one
// album's picture never becomes another album's "folder.jpg".
#pragma once

#include "platform/text/ustring.h"

extern plat::U16 PictureTempPath;       // "orvan.bmp": the now-playing song (UI thread)
extern plat::U16 FlowPictureTempPath;   // "orvanaf.bmp": album-flow loads on the UI thread
extern plat::U16 CachePictureTempPath;  // "orvanafbg.bmp": the album-flow cache thread
extern plat::U16 ListPictureTempPath;   // "orvanlt.bmp": the list thumbnail worker

// Fixes the four paths in the program folder (start-up, with the skin).
void SetPictureTempPaths(plat::U16View programFolder);
