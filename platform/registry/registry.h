// The device registry: keys under three roots holding DWORD, binary and text
// values, kept in one file of the device folder and shared by every process
// that works on the same device (the player, the calibration tool, orvan-reg).
//
// Key and value names are compared without regard to ASCII case and keep the
// spelling they were created with. The empty value name is the key's default
// value. Every call that changes the store has reached the disk when it
// returns (written to a temporary file, synced and renamed over the store
// under a file lock), so there is nothing left for RegFlushKey to do and a
// write in one process is seen by the next call in any other. A store file
// that cannot be read (torn, edited, hostile) is refused with a log line: the
// registry then reads as empty, and the next write keeps the refused file
// beside the new one as "registry.bad" (later ones as "registry.bad.1"...).
//
// The store is <device folder>/Windows/registry.dat; see registry_store.h for
// its layout. Every function may be called from any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/registry/registry_store.h"
#include "platform/text/ustring.h"
#include "platform/window/window.h"

namespace plat {

// A key handle: one of the roots or a key opened by RegCreateKey/RegOpenKey.
using RegKey = uint32_t;
constexpr RegKey HKCR = 0x80000000u;  // HKEY_CLASSES_ROOT
constexpr RegKey HKCU = 0x80000001u;  // HKEY_CURRENT_USER
constexpr RegKey HKLM = 0x80000002u;  // HKEY_LOCAL_MACHINE

// Results: 0 on success, else the system's error number.
constexpr int kRegOk = 0;
constexpr int kRegNotFound = 2;            // no such key or value
constexpr int kRegAccessDenied = 5;        // a root cannot be deleted
constexpr int kRegInvalidHandle = 6;       // not a root nor an open key
constexpr int kRegOutOfMemory = 14;        // past the store's limits
constexpr int kRegInvalidParameter = 87;   // bad name, type or size
constexpr int kRegMoreData = 234;          // the buffer is smaller than the value
constexpr int kRegNoMoreItems = 259;       // enumeration index past the end
constexpr int kRegIoFailed = 1016;         // the store file could not be read or written
constexpr int kRegKeyDeleted = 1018;       // the open key was deleted meanwhile
constexpr int kRegUnsupportedType = 1630;  // a typed read found another type

// Opens the key subKey below parent, creating it and any missing parents.
// *created (may be null) tells whether the key itself is new. An empty
// subKey opens parent again. Close the key with RegCloseKey.
int RegCreateKey(RegKey parent, U16View subKey, RegKey* key, bool* created = nullptr);
// Opens an existing key; kRegNotFound when it does not exist.
int RegOpenKey(RegKey parent, U16View subKey, RegKey* key);
int RegCloseKey(RegKey key);

// Reads a value. With data null, *size receives the value's size. Otherwise
// *size is the buffer's size on entry and the value's size on return; a
// buffer smaller than the value gives kRegMoreData and copies nothing. type
// may be null. A text's size counts its terminator.
int RegQueryValue(RegKey key, U16View name, uint32_t* type, void* data, uint32_t* size);
// Sets (creates or replaces) a value. A DWORD must be four bytes; a text an
// even number of bytes, and a text without its terminator gets one.
int RegSetValue(RegKey key, U16View name, uint32_t type, const void* data, uint32_t size);
int RegDeleteValue(RegKey key, U16View name);
// Deletes subKey below parent with everything below it.
int RegDeleteKey(RegKey parent, U16View subKey);
// The key's full path as stored, root first ("HKCU\Software\Halvex").
int RegQueryKeyPath(RegKey key, U16* path);
// Checks the handle; every write is already on disk.
int RegFlushKey(RegKey key);

// The index-th sub-key name (folded-name order) or value (stored order);
// kRegNoMoreItems past the end. type and data may be null.
int RegEnumKey(RegKey key, uint32_t index, U16* name);
int RegEnumValue(RegKey key, uint32_t index, U16* name, uint32_t* type = nullptr,
                 std::vector<uint8_t>* data = nullptr);

// Typed helpers. RegGetDword needs a REG_DWORD, RegGetString a REG_SZ
// (kRegUnsupportedType otherwise). RegGetString gives the text before the
// first zero unit; capacity counts UTF-16 units with the terminator, and a
// longer text gives kRegMoreData.
int RegGetDword(RegKey key, U16View name, uint32_t* value);
int RegGetString(RegKey key, U16View name, U16* text, size_t capacity = kRegMaxValueBytes / 2);
int RegSetDword(RegKey key, U16View name, uint32_t value);
int RegSetString(RegKey key, U16View name, U16View text);  // stored with its terminator
int RegSetBinary(RegKey key, U16View name, const void* data, uint32_t size);

// Change notification for one key: RegNotifyCheck is true once for every
// time the key, its values or any key below it changed (in this process or
// another) since the notification was made or last reported a change. A
// deleted key counts as changed. Cheap enough to poll from a timer.
using RegNotify = uint32_t;
int RegNotifyChange(RegKey key, RegNotify* notify);
bool RegNotifyCheck(RegNotify notify);
int RegNotifyClose(RegNotify notify);

// A window told of one value's changes: whenever the value differs from
// what it was (written in this process, seen at once; or in another, seen
// within a tenth of a second), message is posted to the window with the new
// DWORD as wParam (0 when the value went or is not a DWORD) and id as
// lParam. The key need not exist yet.
using RegWindowNotify = uint32_t;
int RegistryNotifyWindow(RegKey root, U16View subKey, U16View valueName, Hwnd window, uint32_t message,
                         uint32_t id, RegWindowNotify* notify);
int RegistryCloseNotification(RegWindowNotify notify);

// "HKCU\Software\Halvex" or "HKEY_CURRENT_USER\Software\Halvex" -> root and
// sub-key path; false when the text does not start with a root.
bool RegSplitPath(U16View path, RegKey* root, U16* subKey);

// A write that cannot reach the store file (a read-only folder or file, no
// room) fails with kRegIoFailed; the first such failure of a process is said
// once on stderr and to the sink, and RegWriteFailed() stays true from then
// on, so a program can end with an error instead of losing settings quietly.
using RegWriteFailureSink = void (*)(U16View line);
void SetRegWriteFailureSink(RegWriteFailureSink sink);
bool RegWriteFailed();

// Why the store file on disk is refused; empty when it is readable or absent.
std::string RegStoreProblem();
// The host path of the store file for the current device folder.
std::string RegStorePath();

// Values other programs keep on a real device, written at first start where
// they are missing: the media player control's class id and the storage card
// profile. Returns the first error, 0 on success.
int SeedDeviceRegistry();

}  // namespace plat
