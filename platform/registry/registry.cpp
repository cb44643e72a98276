#include "platform/registry/registry.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/registry/registry_file.h"

namespace plat {

namespace {

struct Watch {
  U16 path;
  uint64_t digest;
};

// One lock for the store copy, the open keys and the notifications.
std::mutex gMutex;
std::unordered_map<RegKey, U16> gOpenKeys;  // handle -> key path
std::unordered_map<RegNotify, Watch> gWatches;
uint32_t gNextHandle = 1;

uint32_t NewHandle() {
  // Handles count up from 1, never reach the roots' range and skip any
  // still in use after a wrap.
  while (true) {
    uint32_t handle = gNextHandle;
    gNextHandle = gNextHandle >= 0x7FFFFFFFu ? 1 : gNextHandle + 1;
    if (!gOpenKeys.count(handle) && !gWatches.count(handle)) return handle;
  }
}

// The path behind a handle, or null when it is neither a root nor open.
const U16* KeyPath(RegKey key) {
  static const U16 roots[] = {u"HKCR", u"HKCU", u"HKLM"};
  if (key >= HKCR && key <= HKLM) return &roots[key - HKCR];
  auto it = gOpenKeys.find(key);
  return it == gOpenKeys.end() ? nullptr : &it->second;
}

// parent's path joined with subKey; false when subKey is not a valid path.
bool JoinKeyPath(const U16& parent, U16View subKey, U16* path) {
  *path = parent;
  if (subKey.empty()) return true;
  *path += u'\\';
  *path += subKey;
  return IsValidRegPath(*path);
}

bool ValidValueName(U16View name) {
  return name.size() <= kRegMaxValueNameUnits && name.find(u'\0') == U16View::npos;
}

// Resolves the handle and brings the store up to date; on success *path is
// the key's path and *record the key. kRegKeyDeleted when the key is gone.
int Look(RegKey key, U16* path, const RegKeyRecord** record) {
  const U16* known = KeyPath(key);
  if (!known) return kRegInvalidHandle;
  if (int rc = RegRefreshStore()) return rc;
  *path = *known;
  auto it = RegLoadedStore().keys.find(FoldRegPath(*path));
  if (it == RegLoadedStore().keys.end()) return kRegKeyDeleted;
  *record = &it->second;
  return kRegOk;
}

int OpenKey(RegKey parent, U16View subKey, RegKey* key, bool create, bool* created) {
  if (created) *created = false;
  if (!key) return kRegInvalidParameter;
  std::lock_guard lock(gMutex);
  U16 parentPath;
  const RegKeyRecord* record = nullptr;
  if (int rc = Look(parent, &parentPath, &record)) return rc;
  U16 path;
  if (!JoinKeyPath(parentPath, subKey, &path)) return kRegInvalidParameter;
  auto& keys = RegLoadedStore().keys;
  if (keys.find(FoldRegPath(path)) == keys.end()) {
    if (!create) return kRegNotFound;
    bool made = false;
    int rc = RegCommitStore([&](RegStore& store, bool* changed) {
      AddRegKey(store, path, &made);
      *changed = made;
      return kRegOk;
    });
    if (rc) return rc;
    if (created) *created = made;
  }
  *key = NewHandle();
  gOpenKeys[*key] = path;
  return kRegOk;
}

// Runs a change on the key behind the handle, inside one commit.
int ChangeKey(RegKey key, const std::function<int(RegStore&, RegKeyRecord&, bool*)>& change) {
  std::lock_guard lock(gMutex);
  const U16* known = KeyPath(key);
  if (!known) return kRegInvalidHandle;
  U16 path = *known;
  return RegCommitStore([&](RegStore& store, bool* changed) {
    RegKeyRecord* record = FindRegKey(store, path);
    if (!record) return kRegKeyDeleted;
    return change(store, *record, changed);
  });
}

// After a change of values: the windows that watch one are told.
int Changed(int rc) {
  if (rc == kRegOk) RegCheckWindowNotifications();
  return rc;
}

}  // namespace

int RegCreateKey(RegKey parent, U16View subKey, RegKey* key, bool* created) {
  return OpenKey(parent, subKey, key, true, created);
}

int RegOpenKey(RegKey parent, U16View subKey, RegKey* key) { return OpenKey(parent, subKey, key, false, nullptr); }

int RegCloseKey(RegKey key) {
  std::lock_guard lock(gMutex);
  if (key >= HKCR && key <= HKLM) return kRegOk;
  return gOpenKeys.erase(key) ? kRegOk : kRegInvalidHandle;
}

int RegQueryValue(RegKey key, U16View name, uint32_t* type, void* data, uint32_t* size) {
  if (!size && data) return kRegInvalidParameter;
  std::lock_guard lock(gMutex);
  U16 path;
  const RegKeyRecord* record = nullptr;
  if (int rc = Look(key, &path, &record)) return rc;
  const RegValue* value = FindRegValue(*record, name);
  if (!value) return kRegNotFound;
  uint32_t have = size ? *size : 0;
  uint32_t need = uint32_t(value->data.size());
  if (type) *type = value->type;
  if (size) *size = need;
  if (!data) return kRegOk;
  if (have < need) return kRegMoreData;
  if (need) std::memcpy(data, value->data.data(), need);
  return kRegOk;
}

int RegSetValue(RegKey key, U16View name, uint32_t type, const void* data, uint32_t size) {
  if (!ValidValueName(name) || (size && !data)) return kRegInvalidParameter;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> stored(bytes, bytes + size);
  if (type == REG_SZ && size % 2 == 0 && (size == 0 || bytes[size - 2] != 0 || bytes[size - 1] != 0))
    stored.insert(stored.end(), {0, 0});
  if (!CheckRegValue(type, stored.data(), stored.size()).empty()) return kRegInvalidParameter;
  return Changed(ChangeKey(key, [&](RegStore&, RegKeyRecord& record, bool* changed) {
    RegValue* value = FindRegValue(record, name);
    if (!value) {
      record.values.push_back(RegValue{U16(name), type, std::move(stored)});
      *changed = true;
    } else if (value->type != type || value->data != stored) {
      value->type = type;
      value->data = std::move(stored);
      *changed = true;
    }
    return kRegOk;
  }));
}

int RegDeleteValue(RegKey key, U16View name) {
  return Changed(ChangeKey(key, [&](RegStore&, RegKeyRecord& record, bool* changed) {
    for (auto it = record.values.begin(); it != record.values.end(); ++it) {
      if (EqualNoCase(it->name, name)) {
        record.values.erase(it);
        *changed = true;
        return kRegOk;
      }
    }
    return kRegNotFound;
  }));
}

int RegDeleteKey(RegKey parent, U16View subKey) {
  if (subKey.empty()) return kRegAccessDenied;  // would be parent itself, maybe a root
  auto remove = [&] {
    std::lock_guard lock(gMutex);
    const U16* known = KeyPath(parent);
    if (!known) return kRegInvalidHandle;
    U16 path;
    if (!JoinKeyPath(*known, subKey, &path)) return kRegInvalidParameter;
    return RegCommitStore([&](RegStore& store, bool* changed) {
      if (!FindRegKey(store, *known)) return kRegKeyDeleted;
      if (!FindRegKey(store, path)) return kRegNotFound;
      DeleteRegKeyTree(store, path);
      *changed = true;
      return kRegOk;
    });
  };
  return Changed(remove());
}

int RegQueryKeyPath(RegKey key, U16* path) {
  std::lock_guard lock(gMutex);
  U16 known;
  const RegKeyRecord* record = nullptr;
  if (int rc = Look(key, &known, &record)) return rc;
  *path = record->path;
  return kRegOk;
}

int RegFlushKey(RegKey key) {
  std::lock_guard lock(gMutex);
  U16 path;
  const RegKeyRecord* record = nullptr;
  return Look(key, &path, &record);
}

int RegEnumKey(RegKey key, uint32_t index, U16* name) {
  std::lock_guard lock(gMutex);
  U16 path;
  const RegKeyRecord* record = nullptr;
  if (int rc = Look(key, &path, &record)) return rc;
  std::vector<U16> names = ListRegSubKeys(RegLoadedStore(), path);
  if (index >= names.size()) return kRegNoMoreItems;
  if (name) *name = std::move(names[index]);
  return kRegOk;
}

int RegEnumValue(RegKey key, uint32_t index, U16* name, uint32_t* type, std::vector<uint8_t>* data) {
  std::lock_guard lock(gMutex);
  U16 path;
  const RegKeyRecord* record = nullptr;
  if (int rc = Look(key, &path, &record)) return rc;
  if (index >= record->values.size()) return kRegNoMoreItems;
  const RegValue& value = record->values[index];
  if (name) *name = value.name;
  if (type) *type = value.type;
  if (data) *data = value.data;
  return kRegOk;
}

int RegGetDword(RegKey key, U16View name, uint32_t* value) {
  uint8_t bytes[4];
  uint32_t type = 0, size = sizeof bytes;
  if (int rc = RegQueryValue(key, name, &type, bytes, &size)) return rc;
  if (type != REG_DWORD || size != 4) return kRegUnsupportedType;
  *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return kRegOk;
}

int RegGetString(RegKey key, U16View name, U16* text, size_t capacity) {
  uint32_t type = 0, size = 0;
  if (int rc = RegQueryValue(key, name, &type, nullptr, &size)) return rc;
  if (type != REG_SZ) return kRegUnsupportedType;
  if (size / 2 > capacity) return kRegMoreData;
  std::vector<uint8_t> bytes(size);
  // The value may have grown since its size was asked.
  if (int rc = RegQueryValue(key, name, &type, bytes.data(), &size)) return rc;
  if (type != REG_SZ) return kRegUnsupportedType;
  U16 out;
  for (uint32_t i = 0; i + 1 < size; i += 2) {
    char16_t c = char16_t(bytes[i] | bytes[i + 1] << 8);
    if (c == 0) break;
    out += c;
  }
  *text = std::move(out);
  return kRegOk;
}

int RegSetDword(RegKey key, U16View name, uint32_t value) {
  const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  return RegSetValue(key, name, REG_DWORD, bytes, sizeof bytes);
}

int RegSetString(RegKey key, U16View name, U16View text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t c : text) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
  }
  bytes.insert(bytes.end(), {0, 0});
  if (bytes.size() > kRegMaxValueBytes) return kRegInvalidParameter;
  return RegSetValue(key, name, REG_SZ, bytes.data(), uint32_t(bytes.size()));
}

int RegSetBinary(RegKey key, U16View name, const void* data, uint32_t size) {
  return RegSetValue(key, name, REG_BINARY, data, size);
}

int RegNotifyChange(RegKey key, RegNotify* notify) {
  if (!notify) return kRegInvalidParameter;
  std::lock_guard lock(gMutex);
  U16 path;
  const RegKeyRecord* record = nullptr;
  if (int rc = Look(key, &path, &record)) return rc;
  *notify = NewHandle();
  gWatches[*notify] = Watch{path, DigestRegKeyTree(RegLoadedStore(), path)};
  return kRegOk;
}

bool RegNotifyCheck(RegNotify notify) {
  std::lock_guard lock(gMutex);
  auto it = gWatches.find(notify);
  if (it == gWatches.end() || RegRefreshStore() != kRegOk) return false;
  uint64_t digest = DigestRegKeyTree(RegLoadedStore(), it->second.path);
  if (digest == it->second.digest) return false;
  it->second.digest = digest;
  return true;
}

int RegNotifyClose(RegNotify notify) {
  std::lock_guard lock(gMutex);
  return gWatches.erase(notify) ? kRegOk : kRegInvalidHandle;
}

bool RegSplitPath(U16View path, RegKey* root, U16* subKey) {
  static const struct {
    const char16_t* shortName;
    const char16_t* longName;
    RegKey key;
  } roots[] = {{u"HKCR", u"HKEY_CLASSES_ROOT", HKCR},
               {u"HKCU", u"HKEY_CURRENT_USER", HKCU},
               {u"HKLM", u"HKEY_LOCAL_MACHINE", HKLM}};
  size_t end = path.find(u'\\');
  U16View first = path.substr(0, end);
  for (const auto& r : roots) {
    if (!EqualNoCase(first, r.shortName) && !EqualNoCase(first, r.longName)) continue;
    *root = r.key;
    *subKey = end == U16View::npos ? U16() : U16(path.substr(end + 1));
    return true;
  }
  return false;
}

std::string RegStoreProblem() {
  std::lock_guard lock(gMutex);
  RegRefreshStore();
  return RegLoadedProblem();
}

}  // namespace plat
