// The player's options and the state that survives a restart, kept as
// values under HKCU "Software\Halvex\Orvan". LoadSettings reads them once
// at start; from then on the program works on the copies here, and writes
// a value back when it changes (WriteRegDword, WriteRegByte) or at exit.
#pragma once

#include <atomic>
#include <cstdint>

#include "orvan/core/state/screen.h"
#include "platform/text/ustring.h"

inline constexpr char16_t kPlayerKey[] = u"Software\\Halvex\\Orvan";
inline constexpr char16_t kLumetKey[] = u"Software\\Halvex\\Lumet";

// Options together with interface and player state; one global instance
// whose initial contents are the defaults.
struct SettingsRecord {
  int32_t MusicVolume = 80;
  uint8_t StatusIconWidths[10] = {21, 18, 18, 18, 13, 21, 17, 18, 17, 17};
  uint8_t ScreenState = uint8_t(Screen::Songs);
  uint8_t StatusIconOffsets[10] = {0, 23, 45, 66, 89, 110, 152, 170, 188, 206};
  uint8_t SensorOrientation = 0xFF;
  uint8_t PrevScreenState = uint8_t(Screen::Songs);
  int32_t PlayIdentity = 1;
  uint8_t BotBarShown = 1;
  uint8_t StatusBarShown = 1;
  uint8_t FirstShow = 1;
  double CreditLineX = 100.0;
  uint8_t Paused = 1;  // the shake thread reads it: written as an atomic (UpdatePlayStatus)
  uint8_t SongBarShown = 1;
  uint8_t OffLCD = 25;
  uint8_t SaveLastMusic = 1;
  int32_t AlbumPosition = -1;
  uint8_t ResumeAfterCall = 1;
  uint8_t FullScreenAlbum = 1;
  uint8_t FastAlbumPic = 1;
  uint8_t AlbumLayout = 2;
  int32_t ShakeThreshold = 100;
  int32_t HTCRemoteOffset = 0xC018;
  uint8_t DisplayMode = 1;
  uint8_t IgnoreScreenRotation = 1;
  uint8_t NoAlbumFlow = 1;
};
extern SettingsRecord Settings;

// The shown screen and the one before it, as the bytes hold them (possibly
// no screen at all).
inline Screen ShownScreen() { return Screen(Settings.ScreenState); }
inline Screen PrevScreen() { return Screen(Settings.PrevScreenState); }
inline bool IsShown(Screen screen) { return ShownScreen() == screen; }
inline void SetScreen(Screen screen) { Settings.ScreenState = uint8_t(screen); }
inline void SetPrevScreen(Screen screen) { Settings.PrevScreenState = uint8_t(screen); }

// The remaining settings, zero (empty) at start.
extern uint8_t DebugOn;
extern uint8_t ACOffLCD;
extern uint8_t RepeatAlbum;
extern std::atomic<uint8_t> PlayShuffle;  // the shake thread changes it too
extern uint8_t SafeMode;
extern uint8_t AlwaysLoadEmbedAlbumPic;
extern uint8_t LastPaused;
extern uint8_t NoSoftKey;
extern uint8_t ShakeAction;
extern uint8_t HPconnectRunWMP;
extern uint8_t SaveLastSystemVolume;
extern uint8_t AlwaysResumeOnStart;
extern uint8_t ShowSlide;
extern int32_t LastDuration;
extern plat::U16 LastMusic;   // at most 399 units
extern plat::U16 TimeFormat;  // at most 19 units; empty: the system's format
// The donation page the About page opens (at most 259 units; kDonateUrl
// unless the registry holds another).
extern plat::U16 DonateUrl;
inline constexpr char16_t kDonateUrl[] = u"https://orvan.example/donate";

// The system volume found at start, and the pair saved at exit (refreshed
// at every song start).
extern uint32_t PreVolume;
extern uint32_t PreSoundType;
extern uint32_t SongStartVolume;
extern uint32_t SongStartSoundType;

// The folder browser's path (260 units) and the library root.
extern plat::U16 BrowsePath;
extern plat::U16 BrowseStart;
extern plat::U16 LibraryRoot;

void LoadSettings();
// Writes the 22 defaults into a new key (open handle) and flushes it.
void WriteDefaultSettings(uint32_t key);
// Each opens (creates) the key, writes, flushes and closes: 0 or the error.
int WriteRegDword(plat::U16View name, uint32_t value);
int WriteRegByte(plat::U16View name, uint8_t value);
int SaveLastFolder();
int SaveLastMusicFile();
// The default library folder: the first storage card profile whose folder
// has entries, else My Music. capacity counts the terminator.
void FindDefaultMusicFolder(plat::U16* out, size_t capacity);
int FolderHasEntries(plat::U16View folder);
void SavePreVolume();
void RestoreLastSystemVolume();
void ReduceAlbumShuffle();
