#include "platform/media/media_control.h"
#include "platform/registry/registry.h"

namespace plat {

namespace {

// Sets the text value where the key has none yet; 0 or the first error.
int SeedString(RegKey root, U16View path, U16View name, U16View text) {
  RegKey key = 0;
  if (int rc = RegCreateKey(root, path, &key)) return rc;
  uint32_t size = 0;
  int rc = RegQueryValue(key, name, nullptr, nullptr, &size);
  if (rc == kRegNotFound) rc = RegSetString(key, name, text);
  RegCloseKey(key);
  return rc;
}

}  // namespace

int SeedDeviceRegistry() {
  int first = SeedString(HKCR, u"WMPlayer.OCX\\CLSID", u"", kMediaPlayerClassId);
  int card = SeedString(HKLM, u"System\\StorageManager\\Profiles\\SDMemory", u"Folder", u"Storage Card");
  return first ? first : card;
}

}  // namespace plat
