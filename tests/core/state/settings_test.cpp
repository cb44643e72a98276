/*
 * Puts values into the registry of a temporary device, runs LoadSettings, and compares both the
 * globals in memory and the bytes left in the registry. The two can differ on purpose: a value out
 * of range may be corrected in memory while the stored one stays. The settings are globals shared
 * by all tests, so the fixture resets them before each one. The registry key is opened and closed
 * around each step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "support/temp_device.h"

using plat::U16;

namespace {

// Gives each test a fresh device, and so a fresh registry, plus helpers that reach the player's
// key directly rather than through the settings code.
class SettingsTest : public ::testing::Test {
 protected:
  // Resets memory only, not the registry, so a test can call it again to imitate a new start on
  // the same device.
  void SetUp() override {
    Settings = SettingsRecord{};
    DebugOn = ACOffLCD = RepeatAlbum = SafeMode = AlwaysLoadEmbedAlbumPic = LastPaused = NoSoftKey = 0;
    ShakeAction = HPconnectRunWMP = SaveLastSystemVolume = AlwaysResumeOnStart = ShowSlide = 0;
    PlayShuffle = 0;
    LastDuration = 0;
    LastMusic.clear();
    TimeFormat.clear();
    BrowsePath.clear();
    std::memset(StatusIcons, 0, sizeof StatusIcons);
  }
  // Opens (creating) the player's key, as a previous run would have left it.
  plat::RegKey Key() {
    // Creates the key if it is missing, so a test of the first start must call LoadSettings before
    // this. The caller closes the key.
    plat::RegKey key;
    EXPECT_EQ(plat::RegCreateKey(plat::HKCU, kPlayerKey, &key), plat::kRegOk);
    return key;
  }
  // Returns the raw bytes whatever their registry type. An empty result means the value is missing
  // or could not be read into 64 bytes.
  std::vector<uint8_t> Stored(plat::U16View name) {
    plat::RegKey key = Key();
    std::vector<uint8_t> bytes(64);
    uint32_t size = uint32_t(bytes.size());
    if (plat::RegQueryValue(key, name, nullptr, bytes.data(), &size) != plat::kRegOk) size = 0;
    plat::RegCloseKey(key);
    bytes.resize(size);
    return bytes;
  }
  test::TempDevice device_;
};

}  // namespace

TEST_F(SettingsTest, FirstStartShowsTwoNoticesAndWritesTheDefaults) {
  // The count of message boxes is compared with this starting value, since earlier tests may have
  // shown some.
  size_t boxes = plat::MessageBoxesShown().size();
  LoadSettings();
  EXPECT_EQ(plat::MessageBoxesShown().size(), boxes + 2);
  EXPECT_EQ(BrowsePath, u"\\My Documents\\My Music");
  plat::RegKey key = Key();
  U16 name;
  std::vector<U16> names;
  // Enumerates until the call fails. The comparison below covers the order too, so a new default
  // must be added to the list at its place.
  for (uint32_t i = 0; plat::RegEnumValue(key, i, &name) == plat::kRegOk; ++i) names.push_back(name);
  plat::RegCloseKey(key);
  std::vector<U16> expected = {u"LastFolder", u"LastMusic", u"MusicVolume", u"OffLCD", u"ACOffLCD",
                               u"RepeatAlbum", u"PlayShuffle", u"AlwaysLoadEmbedAlbumPic", u"SaveLastMusic",
                               u"LastPaused", u"LastDuration", u"SafeMode", u"ResumeAfterCall",
                               u"FullScreenAlbum", u"FastAlbumPic", u"NoSoftKey", u"AlbumLayout",
                               u"ShakeAction", u"ShakeThreshold", u"LastShowSlide", u"DisplayMode",
                               u"AlwaysResumeOnStart"};
  EXPECT_EQ(names, expected);
  // Size is part of the check: OffLCD is one byte, while MusicVolume takes four, lowest first.
  EXPECT_EQ(Stored(u"OffLCD"), std::vector<uint8_t>{25});
  EXPECT_EQ(Stored(u"MusicVolume"), (std::vector<uint8_t>{80, 0, 0, 0}));
  EXPECT_EQ(DebugOn, 0);
  // The identity is 1 in memory although LastPlayIdentity is not among the names: the first start
  // does not write it. A load that finds the key but not the value does, as the table in the next
  // test shows.
  EXPECT_EQ(Settings.PlayIdentity, 1);

  // A later start reads the key and shows nothing.
  LoadSettings();
  EXPECT_EQ(plat::MessageBoxesShown().size(), boxes + 2);
}

// Each row stores one value, loads, and checks memory and registry. Volume 250 reads as 100 and
// 0xFFFFFFF6, which is -10, as 0, yet both stay stored as they were. OffLCD with four bytes has
// the wrong form, so the default 25 replaces it as one byte. HPconnectRunWMP counts any nonzero
// number as on, so 256 gives 1.
TEST_F(SettingsTest, StoredValueToMemoryToWrittenBack) {
  struct Case {
    const char16_t* name;
    std::vector<uint8_t> stored;  // empty: missing; a REG_DWORD when 4 bytes, else binary
    // A function, not a value, because the global must be read after LoadSettings has run.
    std::function<int()> memory;
    int want;
    // Empty here means the load must not write a default: IgnoreScreenRotation is 1 in memory but
    // stays missing.
    std::vector<uint8_t> afterwards;
  } cases[] = {
      {u"MusicVolume", {250, 0, 0, 0}, [] { return Settings.MusicVolume; }, 100, {250, 0, 0, 0}},
      {u"MusicVolume", {0xF6, 0xFF, 0xFF, 0xFF}, [] { return Settings.MusicVolume; }, 0, {0xF6, 0xFF, 0xFF, 0xFF}},
      {u"MusicVolume", {60, 0, 0, 0}, [] { return Settings.MusicVolume; }, 60, {60, 0, 0, 0}},
      {u"MusicVolume", {}, [] { return Settings.MusicVolume; }, 80, {80, 0, 0, 0}},
      {u"OffLCD", {10, 0, 0, 0}, [] { return int(Settings.OffLCD); }, 25, {25}},
      {u"OffLCD", {40}, [] { return int(Settings.OffLCD); }, 40, {40}},
      {u"LastShowSlide", {2}, [] { return int(ShowSlide); }, 0, {2}},
      {u"LastShowSlide", {1}, [] { return int(ShowSlide); }, 1, {1}},
      {u"RepeatAlbum", {9}, [] { return int(RepeatAlbum); }, 0, {9}},
      {u"HPconnectRunWMP", {0, 1, 0, 0}, [] { return int(HPconnectRunWMP); }, 1, {0, 1, 0, 0}},
      {u"HPconnectRunWMP", {}, [] { return int(HPconnectRunWMP); }, 0, {}},
      {u"LastPlayIdentity", {}, [] { return Settings.PlayIdentity; }, 1, {1, 0, 0, 0}},
      {u"LastPlayIdentity", {7, 0, 0, 0}, [] { return Settings.PlayIdentity; }, 7, {7, 0, 0, 0}},
      {u"IgnoreScreenRotation", {}, [] { return int(Settings.IgnoreScreenRotation); }, 1, {}},
      {u"NoAlbumFlow", {0}, [] { return int(Settings.NoAlbumFlow); }, 0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.name));
    // Rows share one device, so the globals must be reset by hand; otherwise a row could pass on
    // what the row before it left.
    SetUp();
    plat::RegKey key = Key();
    // An earlier row or load may have stored this value, and a row for a missing value needs it
    // really gone.
    plat::RegDeleteValue(key, c.name);
    if (c.stored.size() == 4)
      plat::RegSetValue(key, c.name, plat::REG_DWORD, c.stored.data(), 4);
    else if (!c.stored.empty())
      plat::RegSetBinary(key, c.name, c.stored.data(), uint32_t(c.stored.size()));
    plat::RegCloseKey(key);
    LoadSettings();
    EXPECT_EQ(c.memory(), c.want);
    EXPECT_EQ(Stored(c.name), c.afterwards);
  }
}

TEST_F(SettingsTest, TextsFoldersAndTheirFallbacks) {
  // The file gives the card folder an entry; an empty folder would not be chosen as the default.
  device_.Write("card/Artist/song.mp3");
  ASSERT_EQ(plat::SeedDeviceRegistry(), plat::kRegOk);  // the card's storage profile
  plat::RegKey key = Key();
  // An empty LastFolder counts as no folder, so the search for a default runs.
  plat::RegSetString(key, u"LastFolder", u"");
  plat::RegCloseKey(key);
  LoadSettings();
  EXPECT_EQ(BrowsePath, u"\\Storage Card");  // the seeded card profile, which has entries
  EXPECT_EQ(DonateUrl, kDonateUrl);

  key = Key();
  // The root is a valid folder of its own and must not be mistaken for an empty one.
  plat::RegSetString(key, u"LastFolder", u"\\");
  plat::RegSetString(key, u"LastMusic", U16(450, u'a'));
  plat::RegSetString(key, u"DonateUrl", u"https://example.org/give");
  plat::RegCloseKey(key);
  // TimeFormat is read from a second key, apart from the player's. This handle stays open across
  // the load so the text can be replaced afterwards.
  plat::RegKey lumet;
  plat::RegCreateKey(plat::HKCU, kLumetKey, &lumet);
  plat::RegSetString(lumet, u"TimeFormat", U16(25, u'h'));
  LoadSettings();
  EXPECT_EQ(BrowsePath, u"\\");
  EXPECT_EQ(LastMusic, u"");    // longer than its buffer: unreadable
  EXPECT_EQ(TimeFormat, u"");   // too long: the system's format
  EXPECT_EQ(DonateUrl, u"https://example.org/give");
  // A short text after the long one shows that the format is read anew at each load.
  plat::RegSetString(lumet, u"TimeFormat", u"HH:mm");
  plat::RegCloseKey(lumet);
  key = Key();
  plat::RegSetString(key, u"DonateUrl", U16(300, u'h'));
  plat::RegCloseKey(key);
  LoadSettings();
  EXPECT_EQ(TimeFormat, u"HH:mm");
  EXPECT_EQ(DonateUrl, kDonateUrl);  // too long to read: our own page
}

TEST_F(SettingsTest, DefaultFolderSkipsEmptyProfiles) {
  // SDMemory names a folder that exists but holds nothing, SDMMC one with a file, so only a check
  // of the contents tells them apart.
  device_.MakeFolder("device/Empty Card");
  device_.Write("device/SD Two/a.mp3");
  plat::RegKey key;
  plat::RegCreateKey(plat::HKLM, u"System\\StorageManager\\Profiles\\SDMemory", &key);
  plat::RegSetString(key, u"Folder", u"Empty Card");
  plat::RegCloseKey(key);
  plat::RegCreateKey(plat::HKLM, u"System\\StorageManager\\Profiles\\SDMMC", &key);
  plat::RegSetString(key, u"Folder", u"SD Two");
  plat::RegCloseKey(key);
  U16 folder;
  FindDefaultMusicFolder(&folder, 260);
  EXPECT_EQ(folder, u"\\SD Two");
  // With the filled profile gone only the empty card is left, and the search ends at the fixed
  // music folder.
  plat::RegDeleteKey(plat::HKLM, u"System\\StorageManager\\Profiles\\SDMMC");
  FindDefaultMusicFolder(&folder, 260);
  EXPECT_EQ(folder, u"\\My Documents\\My Music");
  EXPECT_EQ(FolderHasEntries(u"\\"), 1);
  EXPECT_EQ(FolderHasEntries(u"\\Empty Card"), 0);
}

TEST_F(SettingsTest, ResumeAndSystemVolumeRules) {
  plat::RegKey key = Key();
  uint8_t one = 1;
  plat::RegSetBinary(key, u"AlwaysResumeOnStart", &one, 1);
  plat::RegSetBinary(key, u"LastPaused", &one, 1);
  plat::RegSetBinary(key, u"SaveLastSystemVolume", &one, 1);
  plat::RegCloseKey(key);
  // Must be set before LoadSettings, which turns SaveLastSystemVolume off in memory although 1 is
  // stored.
  StatusIcons[1] = 4;  // Bluetooth on
  LoadSettings();
  // AlwaysResumeOnStart overrides the stored pause for this run only; the registry keeps its 1.
  EXPECT_EQ(LastPaused, 0);
  EXPECT_EQ(Stored(u"LastPaused"), std::vector<uint8_t>{1});
  EXPECT_EQ(SaveLastSystemVolume, 0);

  // Nothing handed to the control: the last song is stored empty, at 0 s.
  NowPlayingAlpha = 10;
  // A position and a song that would show up in the registry if they were saved as they are.
  PlayPosition = 75;
  LastMusic = u"\\Storage Card\\x.mp3";
  ASSERT_EQ(SaveLastMusicFile(), 0);
  // An empty text is still stored with its terminator, one UTF-16 zero, hence two bytes rather
  // than none.
  EXPECT_EQ(Stored(u"LastMusic"), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(Stored(u"LastDuration"), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(SettingsTest, WritersAndAlbumShuffle) {
  EXPECT_EQ(WriteRegDword(u"MusicVolume", 42), 0);
  EXPECT_EQ(Stored(u"MusicVolume"), (std::vector<uint8_t>{42, 0, 0, 0}));
  EXPECT_EQ(WriteRegByte(u"OffLCD", 7), 0);
  EXPECT_EQ(Stored(u"OffLCD"), std::vector<uint8_t>{7});
  // Only 2 is lowered, to 1, and the new value is stored at once; 0 must stay 0.
  PlayShuffle = 2;
  ReduceAlbumShuffle();
  EXPECT_EQ(PlayShuffle, 1);
  EXPECT_EQ(Stored(u"PlayShuffle"), std::vector<uint8_t>{1});
  PlayShuffle = 0;
  ReduceAlbumShuffle();
  EXPECT_EQ(PlayShuffle, 0);
}
