/*
 * Joins four fixed file names to the program folder and keeps the paths in globals; one that
 * cannot be joined is left empty, so no earlier path remains in use.
 */
#include "orvan/core/caches/picture_temp_paths.h"

#include "platform/fs/fs.h"

plat::U16 PictureTempPath;
plat::U16 FlowPictureTempPath;
plat::U16 CachePictureTempPath;
plat::U16 ListPictureTempPath;

void SetPictureTempPaths(plat::U16View programFolder) {
  const struct {
    plat::U16* path;
    const char16_t* name;
  } files[] = {{&PictureTempPath, u"orvan.bmp"},
               {&FlowPictureTempPath, u"orvanaf.bmp"},
               {&CachePictureTempPath, u"orvanafbg.bmp"},
               {&ListPictureTempPath, u"orvanlt.bmp"}};
  for (const auto& f : files)
    if (!plat::JoinPath(programFolder, f.name, f.path)) f.path->clear();
}
