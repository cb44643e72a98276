#include "orvan/core/state/settings.h"

#include <cstring>
#include <vector>

#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/window/window.h"

SettingsRecord Settings;
uint8_t DebugOn = 0;
uint8_t ACOffLCD = 0;
uint8_t RepeatAlbum = 0;
std::atomic<uint8_t> PlayShuffle{0};
uint8_t SafeMode = 0;
uint8_t AlwaysLoadEmbedAlbumPic = 0;
uint8_t LastPaused = 0;
uint8_t NoSoftKey = 0;
uint8_t ShakeAction = 0;
uint8_t HPconnectRunWMP = 0;
uint8_t SaveLastSystemVolume = 0;
uint8_t AlwaysResumeOnStart = 0;
uint8_t ShowSlide = 0;
int32_t LastDuration = 0;
plat::U16 LastMusic;
plat::U16 TimeFormat;
plat::U16 DonateUrl = kDonateUrl;
uint32_t PreVolume = 0;
uint32_t PreSoundType = 0;
uint32_t SongStartVolume = 0;
uint32_t SongStartSoundType = 0;
plat::U16 BrowsePath;
plat::U16 BrowseStart;
plat::U16 LibraryRoot;

namespace {

using plat::U16;
using plat::U16View;

constexpr size_t kBrowsePathUnits = 260;
constexpr size_t kLastMusicUnits = 400;
constexpr size_t kTimeFormatUnits = 20;
constexpr size_t kDonateUrlUnits = 260;
constexpr uint32_t kRestoreVolumeTimer = 1049;

constexpr char16_t kFirstNotice[] =
    u"Welcome to Orvan. Your music library is the storage card, or My Music when there is none. "
    u"Choose another folder at any time from the folder browser.";
constexpr char16_t kSecondNotice[] =
    u"Orvan keeps its options in the registry under HKEY_CURRENT_USER\\Software\\Halvex\\Orvan. "
    u"Options without a button on the screen can be changed there.";

// Reads a value into the bytes of a variable, as the registry call does: it
// fails when the stored value is larger than the variable, and a smaller one
// replaces only its first bytes.
bool ReadRaw(plat::RegKey key, U16View name, void* data, uint32_t size) {
  uint32_t got = size;
  return plat::RegQueryValue(key, name, nullptr, data, &got) == plat::kRegOk;
}

void ReadByte(plat::RegKey key, U16View name, uint8_t* value, bool writeBack) {
  if (!ReadRaw(key, name, value, 1) && writeBack) plat::RegSetBinary(key, name, value, 1);
}

void ReadDword(plat::RegKey key, U16View name, int32_t* value, bool writeBack) {
  if (!ReadRaw(key, name, value, 4) && writeBack) plat::RegSetDword(key, name, uint32_t(*value));
}

// A text value: the units before the first zero, or all of them; false
// when it cannot be read into capacity units.
bool ReadText(plat::RegKey key, U16View name, size_t capacity, U16* text, uint32_t* bytes) {
  std::vector<char16_t> buffer(capacity, 0);
  uint32_t size = uint32_t(capacity * 2);
  if (plat::RegQueryValue(key, name, nullptr, buffer.data(), &size) != plat::kRegOk) return false;
  size_t units = size / 2;
  size_t end = 0;
  while (end < units && buffer[end] != 0) ++end;
  if (end >= capacity) return false;  // no room for the terminator
  text->assign(buffer.data(), end);
  if (bytes) *bytes = size;
  return true;
}

// Values with a documented range: outside it the default stands.
void KeepInRange(uint8_t* value, uint8_t max, uint8_t fallback) {
  if (*value > max) *value = fallback;
}

int WriteValue(U16View name, uint32_t type, const void* data, uint32_t size) {
  plat::RegKey key;
  int error = plat::RegCreateKey(plat::HKCU, kPlayerKey, &key);
  if (error != plat::kRegOk) return error;
  error = plat::RegSetValue(key, name, type, data, size);
  if (error == plat::kRegOk) error = plat::RegFlushKey(key);
  plat::RegCloseKey(key);
  return error;
}

}  // namespace

int FolderHasEntries(U16View folder) {
  U16 pattern = (folder.size() <= 1) ? U16(u"\\*") : U16(folder) + u"\\*";
  if (pattern.size() > 260) pattern.resize(260);
  std::vector<plat::FindEntry> entries;
  return plat::FindFiles(pattern, &entries) && !entries.empty() ? 1 : 0;
}

void FindDefaultMusicFolder(U16* out, size_t capacity) {
  static constexpr const char16_t* kProfiles[] = {u"SDMemory", u"SDMMC", u"moviNAND"};
  for (const char16_t* profile : kProfiles) {
    plat::RegKey key;
    if (plat::RegOpenKey(plat::HKLM, U16(u"System\\StorageManager\\Profiles\\") + profile, &key) != plat::kRegOk)
      continue;
    U16 folder;
    bool read = ReadText(key, u"Folder", 261, &folder, nullptr);
    plat::RegCloseKey(key);
    if (!read || folder.empty()) continue;
    // The profile names a folder of the root; a name that does not fit is
    // skipped rather than cut, which could name another folder.
    U16 path = plat::Format(u"\\%s", folder);
    if (path.size() + 1 > capacity) continue;
    if (FolderHasEntries(path)) {
      *out = path;
      return;
    }
  }
  *out = plat::GetSpecialFolder(plat::SpecialFolder::MyMusic);
  if (out->size() + 1 > capacity) out->clear();
}

void WriteDefaultSettings(uint32_t key) {
  auto byte = [&](U16View name, uint8_t value) { plat::RegSetBinary(key, name, &value, 1); };
  plat::RegSetString(key, u"LastFolder", BrowsePath);
  plat::RegSetString(key, u"LastMusic", u"");
  plat::RegSetDword(key, u"MusicVolume", uint32_t(Settings.MusicVolume));
  byte(u"OffLCD", Settings.OffLCD);
  byte(u"ACOffLCD", ACOffLCD);
  byte(u"RepeatAlbum", RepeatAlbum);
  byte(u"PlayShuffle", PlayShuffle);
  byte(u"AlwaysLoadEmbedAlbumPic", AlwaysLoadEmbedAlbumPic);
  byte(u"SaveLastMusic", Settings.SaveLastMusic);
  byte(u"LastPaused", LastPaused);
  plat::RegSetDword(key, u"LastDuration", uint32_t(LastDuration));
  byte(u"SafeMode", SafeMode);
  byte(u"ResumeAfterCall", Settings.ResumeAfterCall);
  byte(u"FullScreenAlbum", Settings.FullScreenAlbum);
  byte(u"FastAlbumPic", Settings.FastAlbumPic);
  byte(u"NoSoftKey", NoSoftKey);
  byte(u"AlbumLayout", Settings.AlbumLayout);
  byte(u"ShakeAction", ShakeAction);
  plat::RegSetDword(key, u"ShakeThreshold", uint32_t(Settings.ShakeThreshold));
  byte(u"LastShowSlide", 0);
  byte(u"DisplayMode", Settings.DisplayMode);
  byte(u"AlwaysResumeOnStart", AlwaysResumeOnStart);
  plat::RegFlushKey(key);
}

void LoadSettings() {
  DonateUrl = kDonateUrl;
  plat::RegKey key;
  bool created = false;
  if (plat::RegCreateKey(plat::HKCU, kPlayerKey, &key, &created) != plat::kRegOk) {
    FindDefaultMusicFolder(&BrowsePath, kBrowsePathUnits);
    TimeFormat.clear();
    return;
  }
  if (created) {
    const uint32_t flags = plat::MB_OK | plat::MB_TOPMOST | plat::MB_SETFOREGROUND;
    plat::MessageBox(plat::Hwnd::None, kFirstNotice, u"Orvan", flags);
    plat::MessageBox(plat::Hwnd::None, kSecondNotice, u"Orvan", flags);
    FindDefaultMusicFolder(&BrowsePath, kBrowsePathUnits);
    WriteDefaultSettings(key);
    plat::RegCloseKey(key);
  } else {
    ReadByte(key, u"DebugOn", &DebugOn, false);

    uint32_t bytes = 0;
    U16 folder;
    if (ReadText(key, u"LastFolder", kBrowsePathUnits, &folder, &bytes) && bytes >= 3 && !folder.empty())
      BrowsePath = folder;
    else
      FindDefaultMusicFolder(&BrowsePath, kBrowsePathUnits);

    if (!ReadText(key, u"LastMusic", kLastMusicUnits, &LastMusic, nullptr)) LastMusic.clear();

    ReadDword(key, u"MusicVolume", &Settings.MusicVolume, true);
    // The control takes 0 to 100; the registry keeps what it holds.
    if (Settings.MusicVolume > 100) Settings.MusicVolume = 100;
    if (Settings.MusicVolume < 0) Settings.MusicVolume = 0;

    ReadByte(key, u"OffLCD", &Settings.OffLCD, true);
    ReadByte(key, u"ACOffLCD", &ACOffLCD, true);
    ReadByte(key, u"RepeatAlbum", &RepeatAlbum, true);
    KeepInRange(&RepeatAlbum, 3, 0);
    uint8_t shuffle = PlayShuffle;
    ReadByte(key, u"PlayShuffle", &shuffle, true);
    KeepInRange(&shuffle, 2, 0);
    PlayShuffle = shuffle;
    ReadByte(key, u"AlwaysLoadEmbedAlbumPic", &AlwaysLoadEmbedAlbumPic, true);
    ReadByte(key, u"SaveLastMusic", &Settings.SaveLastMusic, true);
    ReadByte(key, u"LastPaused", &LastPaused, true);
    ReadDword(key, u"LastDuration", &LastDuration, true);
    if (LastDuration < 0) LastDuration = 0;
    ReadByte(key, u"SafeMode", &SafeMode, true);
    ReadByte(key, u"ResumeAfterCall", &Settings.ResumeAfterCall, true);
    ReadByte(key, u"FullScreenAlbum", &Settings.FullScreenAlbum, true);
    ReadByte(key, u"FastAlbumPic", &Settings.FastAlbumPic, true);
    ReadByte(key, u"NoSoftKey", &NoSoftKey, true);
    ReadByte(key, u"AlbumLayout", &Settings.AlbumLayout, true);
    KeepInRange(&Settings.AlbumLayout, 2, 2);
    ReadByte(key, u"ShakeAction", &ShakeAction, true);
    KeepInRange(&ShakeAction, 3, 0);
    ReadDword(key, u"ShakeThreshold", &Settings.ShakeThreshold, true);
    ReadByte(key, u"DisplayMode", &Settings.DisplayMode, true);
    int32_t identity = 1;
    ReadDword(key, u"LastPlayIdentity", &identity, true);
    Settings.PlayIdentity = identity;
    uint8_t showSlide = 0;
    ReadByte(key, u"LastShowSlide", &showSlide, true);
    ShowSlide = showSlide == 1 ? 1 : 0;
    ReadByte(key, u"AlwaysResumeOnStart", &AlwaysResumeOnStart, true);
    if (AlwaysResumeOnStart) LastPaused = 0;
    ReadByte(key, u"IgnoreScreenRotation", &Settings.IgnoreScreenRotation, false);
    ReadByte(key, u"SaveLastSystemVolume", &SaveLastSystemVolume, false);
    if (StatusIcons[1]) SaveLastSystemVolume = 0;
    // Written by the calibration tool as a DWORD: all 32 bits count.
    int32_t runWmp = 0;
    ReadDword(key, u"HPconnectRunWMP", &runWmp, false);
    HPconnectRunWMP = runWmp != 0 ? 1 : 0;
    ReadDword(key, u"HTCRemoteOffset", &Settings.HTCRemoteOffset, false);
    ReadByte(key, u"NoAlbumFlow", &Settings.NoAlbumFlow, false);
    // Checked where it is used: only a web address is ever opened.
    if (!ReadText(key, u"DonateUrl", kDonateUrlUnits, &DonateUrl, nullptr) || DonateUrl.empty())
      DonateUrl = kDonateUrl;

    if (SaveLastSystemVolume) {
      SavePreVolume();
      plat::SetTimer(MainWindow, kRestoreVolumeTimer, 500);
    }
    plat::RegCloseKey(key);
  }

  TimeFormat.clear();
  plat::RegKey lumet;
  if (plat::RegOpenKey(plat::HKCU, kLumetKey, &lumet) == plat::kRegOk) {
    if (!ReadText(lumet, u"TimeFormat", kTimeFormatUnits, &TimeFormat, nullptr)) TimeFormat.clear();
    plat::RegCloseKey(lumet);
  }
}

int WriteRegDword(U16View name, uint32_t value) { return WriteValue(name, plat::REG_DWORD, &value, 4); }

int WriteRegByte(U16View name, uint8_t value) { return WriteValue(name, plat::REG_BINARY, &value, 1); }

int SaveLastFolder() {
  plat::RegKey key;
  int error = plat::RegCreateKey(plat::HKCU, kPlayerKey, &key);
  if (error != plat::kRegOk) return error;
  error = plat::RegSetString(key, u"LastFolder", LibraryRoot);
  plat::RegFlushKey(key);
  plat::RegCloseKey(key);
  return error;
}

int SaveLastMusicFile() {
  if (!Settings.SaveLastMusic) return 0;
  if (DebugOn) DebugPrint(u"SaveLastMusicFile %d", Settings.Paused);
  plat::RegKey key;
  int error = plat::RegCreateKey(plat::HKCU, kPlayerKey, &key);
  if (error != plat::kRegOk) return error;
  if (NowPlayingAlpha == 32) {
    LastMusic = CurrentSongPath();
    // A path that does not fit is not stored cut: it could name another song.
    if (LastMusic.size() > kLastMusicUnits - 1) LastMusic.clear();
  } else {
    LastMusic.clear();
    PlayPosition = 0;
  }
  if (DebugOn) DebugPrint(u"SaveLastMusicFile (%s)", LastMusic);
  LastPaused = Settings.Paused;
  plat::RegSetString(key, u"LastMusic", LastMusic);
  plat::RegSetBinary(key, u"LastPaused", &LastPaused, 1);
  plat::RegSetDword(key, u"LastDuration", uint32_t(PlayPosition));
  error = plat::RegSetDword(key, u"LastPlayIdentity", uint32_t(Settings.PlayIdentity));
  plat::RegFlushKey(key);
  plat::RegCloseKey(key);
  return error;
}

void SavePreVolume() {
  PreSoundType = plat::GetSystemSoundType();
  PreVolume = plat::GetWaveOutVolume();
  // Until a song starts, quitting puts back what was found.
  SongStartVolume = PreVolume;
  SongStartSoundType = PreSoundType;
  if (DebugOn) DebugPrint(u"PreVolume S=%0X P=%0X", PreSoundType, PreVolume);
}

void RestoreLastSystemVolume() {
  plat::RegKey key;
  if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return;
  uint32_t state = 0;
  if (plat::RegGetDword(key, u"LastSystemVolumeState", &state) == plat::kRegOk) {
    if (DebugOn) DebugPrint(u"LastVolumeState %0X", state);
    plat::SetSystemSoundType(state);
    uint32_t volume = 0;
    if (plat::RegGetDword(key, u"LastSystemVolume", &volume) == plat::kRegOk) {
      plat::SetWaveOutVolume(volume);
      if (DebugOn) DebugPrint(u"LastVolume %0X", volume);
    }
  }
  plat::RegCloseKey(key);
}

void ReduceAlbumShuffle() {
  if (PlayShuffle != 2) return;
  PlayShuffle = 1;
  WriteRegByte(u"PlayShuffle", 1);
}
