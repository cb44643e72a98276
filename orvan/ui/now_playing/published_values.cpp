// The now-playing values other programs read from the player's key: the
// cover picture's path and the current song's album, artist and title.
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "platform/registry/registry.h"

namespace {

// Opens (or makes) the player's key; false when that fails, and then
// nothing is written.
bool OpenPlayerKey(plat::RegKey* key) { return plat::RegCreateKey(plat::HKCU, kPlayerKey, key) == plat::kRegOk; }

void FlushAndClose(plat::RegKey key) {
  plat::RegFlushKey(key);
  plat::RegCloseKey(key);
}

}  // namespace

void WriteCurrentAlbum(plat::U16View coverPath) {
  plat::RegKey key;
  if (!OpenPlayerKey(&key)) return;
  plat::RegSetString(key, u"CurrentAlbum", coverPath);
  FlushAndClose(key);
}

void WriteCurrentTrackInfo(plat::U16View title, plat::U16View artist, plat::U16View album) {
  plat::RegKey key;
  if (!OpenPlayerKey(&key)) return;
  plat::RegSetString(key, u"CurrentAlbumName", album);
  plat::RegSetString(key, u"CurrentArtist", artist);
  plat::RegSetString(key, u"CurrentTitle", title);
  FlushAndClose(key);
}
