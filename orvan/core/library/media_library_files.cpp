// The platform media player's library files, moved aside while the player
// runs so the platform player does not scan the card alongside it, and
// moved back at the end.
#include <vector>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs.h"

namespace {

struct LibraryFile {
  plat::U16 library, backup;
};

// The pairs whose paths fit; a folder that would make a path too long has
// no library file of its own to move.
std::vector<LibraryFile> LibraryFiles() {
  std::vector<LibraryFile> files;
  files.push_back({u"\\Application Data\\Microsoft\\Media Player\\XMEMediaLibrary.mlb",
                   u"\\Application Data\\Microsoft\\Media Player\\XMEMediaLibrary.bak"});
  plat::U16 music, metadata;
  FindDefaultMusicFolder(&music, plat::kMaxPath + 1);
  LibraryFile card;
  if (!music.empty() && plat::JoinPath(music, u"MSMETADATA", &metadata) &&
      plat::JoinPath(metadata, u"XMEMediaLibrary.mlb", &card.library) &&
      plat::JoinPath(metadata, u"XMEMediaLibrary.bak", &card.backup))
    files.push_back(card);
  return files;
}

// Moves from to to when from exists. An existing target is kept: both
// files stay, and the log tells which pair was left alone.
void MoveAside(plat::U16View from, plat::U16View to) {
  if (!plat::FileExists(from)) return;
  if (plat::FileExists(to)) {
    if (DebugOn) DebugPrint(u"Library file kept, %s exists", to);
    return;
  }
  if (!plat::MoveFile(from, to) && DebugOn) DebugPrint(u"Library file not moved: %s", from);
}

}  // namespace

void HideMediaLibrary() {
  for (const LibraryFile& f : LibraryFiles()) MoveAside(f.library, f.backup);
}

void RestoreMediaLibrary() {
  for (const LibraryFile& f : LibraryFiles()) MoveAside(f.backup, f.library);
}
