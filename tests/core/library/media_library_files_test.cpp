/*
 * Checks that hiding the media library moves each library file to its backup name and that
 * restoring moves it back, on the phone and on the card. Each round clears the four paths, writes
 * a starting state, hides, compares, restores and compares again. The last test runs the restore
 * alone on a leftover backup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/media_fixture.h"

namespace {

class LibraryFilesTest : public test::MediaBridgeFixture {
 protected:
  bool Exists(const std::string& relative) { return std::filesystem::exists(device_.root() + "/" + relative); }
};

constexpr const char* kPhoneMlb = "device/Application Data/Microsoft/Media Player/XMEMediaLibrary.mlb";
constexpr const char* kPhoneBak = "device/Application Data/Microsoft/Media Player/XMEMediaLibrary.bak";
constexpr const char* kCardMlb = "card/MSMETADATA/XMEMediaLibrary.mlb";
constexpr const char* kCardBak = "card/MSMETADATA/XMEMediaLibrary.bak";

struct MoveCase {
  const char* name;
  bool mlb, bak;            // present before
  bool mlbAfter, bakAfter;  // after hiding
  // With only a library file this is "library", because that file itself was moved. With both
  // present it is "old backup", because the move was skipped.
  std::string bakText;      // the backup's bytes after hiding
};

TEST_F(LibraryFilesTest, HideAndRestoreNeverOverwrite) {
  device_.Write("card/song.mp3");  // the card has entries: its library file counts
  const MoveCase cases[] = {
      {"none", false, false, false, false, ""},
      {"only the library file", true, false, false, true, "library"},
      {"both: both kept", true, true, true, true, "old backup"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one device, so leftovers of one round must not reach the next. Removing a
    // path that does not exist is no error.
    for (const char* path : {kPhoneMlb, kPhoneBak, kCardMlb, kCardBak})
      std::filesystem::remove(device_.root() + "/" + path);
    for (auto [mlb, bak] : {std::pair{kPhoneMlb, kPhoneBak}, std::pair{kCardMlb, kCardBak}}) {
      if (c.mlb) device_.Write(mlb, "library");
      if (c.bak) device_.Write(bak, "old backup");
    }
    HideMediaLibrary();
    for (auto [mlb, bak] : {std::pair{kPhoneMlb, kPhoneBak}, std::pair{kCardMlb, kCardBak}}) {
      EXPECT_EQ(Exists(mlb), c.mlbAfter) << mlb;
      EXPECT_EQ(Exists(bak), c.bakAfter) << bak;
      if (c.bakAfter) {
        EXPECT_EQ(device_.Read(bak), c.bakText);
      }
    }
    RestoreMediaLibrary();
    for (auto [mlb, bak] : {std::pair{kPhoneMlb, kPhoneBak}, std::pair{kCardMlb, kCardBak}}) {
      EXPECT_EQ(Exists(mlb), c.mlb) << mlb;
      // In the case with both files, "library" here shows that the restore did not put "old
      // backup" over it.
      if (c.mlb) {
        EXPECT_EQ(device_.Read(mlb), "library");
      }
      EXPECT_EQ(Exists(bak), c.bak) << bak;
    }
  }
}

TEST_F(LibraryFilesTest, RestoreBringsBackABackupLeftByACrash) {
  device_.Write(kPhoneBak, "library");
  // Nothing was hidden in this test, so the restore has to go by the files it finds.
  RestoreMediaLibrary();
  EXPECT_TRUE(Exists(kPhoneMlb));
  EXPECT_FALSE(Exists(kPhoneBak));
}

}  // namespace
