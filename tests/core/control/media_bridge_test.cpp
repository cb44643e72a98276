/*
 * Runs the bridge's functions against a scripted media control and checks both directions. Calls
 * to the control are recorded in media_->calls, while its events come back as commands posted to
 * the recorder window and show up once that window is pumped. The playing tests call StartControl,
 * hand a path to PlayMusicFile, then check the two records and the global player state. That state
 * is shared, so tests set or clear parts of it before the step they check.
 */
#include <gtest/gtest.h>

#include "platform/media/control_host.h"
#include "platform/media/media_scripted.h"
#include "platform/system/system.h"
#include "support/media_fixture.h"

using plat::U16;

namespace {

class BridgeTest : public test::MediaBridgeFixture {
 protected:
  void SetUp() override {
    MediaBridgeFixture::SetUp();
    // On the virtual clock, time does not depend on how fast the test runs, so ticks and positions
    // can be compared exactly.
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    media_ = plat::UseScriptedMediaControl();
  }
  std::vector<uint32_t> Posted() {
    test::PumpFor(window_, 0);
    return test::RecordedIds();
  }
  U16 SkinValue(plat::U16View name) {
    plat::RegKey key;
    U16 text;
    if (plat::RegOpenKey(plat::HKLM, u"SOFTWARE\\Microsoft\\MediaPlayer\\Skins", &key) == plat::kRegOk) {
      plat::RegGetString(key, name, &text);
      plat::RegCloseKey(key);
    }
    return text;
  }
  std::shared_ptr<plat::ScriptedMedia> media_;
};

TEST_F(BridgeTest, InitHostsTheControlAdvisesAndSetsTheOptions) {
  Settings.MusicVolume = 64;
  StartControl();
  EXPECT_NE(Module.controlHostWindow, plat::Hwnd::None);
  EXPECT_EQ(plat::GetClassName(Module.controlHostWindow), u"AtlAxWin80");
  EXPECT_EQ(plat::GetWindowText(Module.controlHostWindow), plat::kMediaPlayerClassId);
  EXPECT_FALSE(plat::IsWindowEnabled(Module.controlHostWindow));
  EXPECT_TRUE(Module.advised);
  EXPECT_NE(Module.adviseCookie, 0u);
  // The list is exact, so order and extra calls count. autoStart is turned off, and PlayMusicFile
  // sends play as a call of its own.
  EXPECT_EQ(media_->CallNames(), (std::vector<std::string>{"volume", "autoStart", "errorDialogs"}));
  EXPECT_EQ(media_->volume, 64);
  EXPECT_FALSE(media_->autoStart);
  EXPECT_FALSE(media_->errorDialogs);
  EXPECT_NE(AudioInspector, nullptr);
  EXPECT_EQ(GetPlayerVolume(), 64);

  CloseMediaControl();
  EXPECT_FALSE(Module.advised);
  EXPECT_EQ(Module.player, nullptr);
  EXPECT_EQ(WmpControls, nullptr);
  EXPECT_EQ(media_->CallNames().back(), "close");
}

// One InitWMP attempt: how many creations are refused, which event interfaces the control offers,
// whether it refuses the advise, and the expected outcome. skinCopied tells whether OCXSkin ends
// with the portrait skin's value.
struct InitCase {
  const char* name;
  int failCreations;
  bool direct, dispatch, failAdvise;
  int32_t result;
  bool skinCopied;
};

TEST_F(BridgeTest, InitFailuresAndTheSkinRetry) {
  // After one refused creation the portrait skin is copied and the second creation succeeds,
  // giving 0. After two the result is -1, but the copied skin stays in the registry.
  const InitCase cases[] = {
      {"first creation fails, portrait skin retried", 1, true, true, false, 0, true},
      {"both creations fail", 2, true, true, false, -1, true},
      {"dispatch events only", 0, false, true, false, 0, false},
      {"no connection point", 0, false, false, false, -1, false},
      {"advise refused", 0, true, true, true, -1, false},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::RegKey key;
    // Written anew for each case, since a retry overwrites OCXSkin.
    ASSERT_EQ(plat::RegCreateKey(plat::HKLM, u"SOFTWARE\\Microsoft\\MediaPlayer\\Skins", &key), plat::kRegOk);
    plat::RegSetString(key, u"DefaultPortraitSkin", u"\\Windows\\portrait.skn");
    plat::RegSetString(key, u"OCXSkin", u"\\Windows\\landscape.skn");
    plat::RegCloseKey(key);
    media_->failCreations = c.failCreations;
    media_->offerDirect = c.direct;
    media_->offerDispatch = c.dispatch;
    media_->failAdvise = c.failAdvise;
    EXPECT_EQ(InitWMP(window_), c.result);
    EXPECT_EQ(SkinValue(u"OCXSkin"), c.skinCopied ? u"\\Windows\\portrait.skn" : u"\\Windows\\landscape.skn");
    EXPECT_EQ(Module.advised, c.result == 0);
    if (c.result < 0) {
      EXPECT_NE(plat::GetLastError(), 0u);
    }
    CloseMediaControl();
    // A fresh Module keeps one case's flags and handles out of the next.
    Module = PlayerModule{};
  }
}

TEST_F(BridgeTest, InitFailsWithoutTheClassId) {
  plat::RegDeleteKey(plat::HKCR, u"WMPlayer.OCX");
  EXPECT_EQ(InitWMP(window_), -1);
  EXPECT_EQ(media_->created, 0);
}

TEST_F(BridgeTest, DispatchFlavourPostsTheSameCommands) {
  media_->offerDirect = false;
  StartControl();
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", 0, false), 1);
  EXPECT_EQ(Posted(), (std::vector<uint32_t>{9, 6, 3}));
}

TEST_F(BridgeTest, PlayingStartHandsOverPlaysAndPowersTheDevice) {
  StartControl();
  media_->calls.clear();
  plat::SetTimer(window_, kPositionTimer, 1000);
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", 0, false), 1);
  EXPECT_EQ(media_->CallNames(), (std::vector<std::string>{"url", "play"}));
  EXPECT_EQ(media_->calls[0].text, u"\\Storage Card\\a.mp3");
  EXPECT_FALSE(plat::TimerRunning(window_, kPositionTimer));
  EXPECT_EQ(Settings.Paused, 0);
  EXPECT_EQ(StoredStatus(), 0u);
  EXPECT_EQ(plat::PowerRequirementsHeld(u"WAV1:"), 1);
  EXPECT_EQ(NowPlayingAlpha, 32);
  EXPECT_EQ(SkipNextStop, 1);
  EXPECT_EQ(PlayStartTick, plat::GetTickCount());
  // A second song keeps the one requirement.
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\b.mp3", 0, false), 1);
  EXPECT_EQ(plat::PowerRequirementsHeld(u"WAV1:"), 1);
  ReleaseWavPowerRequirement();
  EXPECT_EQ(plat::PowerRequirementsHeld(u"WAV1:"), 0);
  EXPECT_EQ(WavPowerRequirement, 0u);
}

TEST_F(BridgeTest, PausedStartHandsOverWithoutPlay) {
  StartControl();
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", 0, false), 1);
  media_->calls.clear();
  // The first song took the power requirement; the paused start must give it back, so the count
  // falls from 1 to 0.
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\b.mp3", 0, true), 1);
  EXPECT_EQ(media_->CallNames(), (std::vector<std::string>{"url"}));
  EXPECT_EQ(Settings.Paused, 1);
  EXPECT_EQ(StoredStatus(), 1u);
  EXPECT_EQ(plat::PowerRequirementsHeld(u"WAV1:"), 0);
}

TEST_F(BridgeTest, RefusedPathChangesNothingButThePositionTimer) {
  StartControl();
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", 0, false), 1);
  CurrentSongTexts.title = u"kept";
  SkipNextStop = 0;
  media_->refusedUrls.insert(u"\\Storage Card\\bad.mp3");
  plat::SetTimer(window_, kPositionTimer, 1000);
  // Position 7 and the paused flag differ from the current state, so a value stored in spite of
  // the refusal would show in the checks below.
  EXPECT_EQ(PlayMusicFile(u"\\Storage Card\\bad.mp3", 7, true), -1);
  EXPECT_FALSE(plat::TimerRunning(window_, kPositionTimer));
  EXPECT_EQ(Settings.Paused, 0);
  EXPECT_EQ(StoredStatus(), 0u);
  EXPECT_EQ(CurrentSongTexts.title, u"kept");
  EXPECT_EQ(SeekPending, 0);
  EXPECT_EQ(SkipNextStop, 0);
  EXPECT_EQ(media_->CallNames().back(), "url");
}

TEST_F(BridgeTest, SongWithoutTagsTakesThemFromTheControl) {
  StartControl();
  plat::U16 path = WriteWave("plain.wav", 3);
  media_->songs[path] = {3, u"Control Title", u"", u"Control Artist"};
  ASSERT_EQ(PlayMusicFile(path, 0, true), 1);
  EXPECT_EQ(Duration, 3);  // from the file itself
  EXPECT_EQ(TagsFromControl, 1);
  EXPECT_EQ(CurrentSongTexts.title, u"");
  // Cleared so that the 3 below must come from the control's entry. TagsFromControl is a one-time
  // request: PlayMusicFile sets it for a file without tags, and ReadNowPlayingInfo clears it once
  // it has read the texts.
  Duration = 0;
  ReadNowPlayingInfo();
  EXPECT_EQ(TagsFromControl, 0);
  EXPECT_EQ(Duration, 3);
  EXPECT_EQ(CurrentSongTexts.title, u"Control Title");
  EXPECT_EQ(CurrentSongTexts.album, u"");
  EXPECT_EQ(CurrentSongTexts.artist, u"Control Artist");
  // Read once: a later state does not read the control's texts again.
  media_->songs[path].title = u"Other";
  ReadNowPlayingInfo();
  EXPECT_EQ(CurrentSongTexts.title, u"Control Title");
}

TEST_F(BridgeTest, SongWithTagsShowsThemAndAMissingFileHasNoDuration) {
  StartControl();
  using namespace audio_bytes;
  // ID3v2 title and album before 2 s of 128 kbit/s MPEG-1 layer 3 frames.
  Bytes file = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1("Song")),
                          Id3Frame(3, "TALB", Latin1("Disc"))});
  // 77 frames of 1152 samples at 44100 Hz last 88704 / 44100 = 2.01 s, stored as 2.
  Append(file, Frames(MpegWord(1, 3, 9, 0), 417, 77));
  device_.Write("card/tagged.mp3", std::string(file.begin(), file.end()));
  // The control's texts differ from the file's, so a wrong source would show. The artist stays
  // empty although the control has one: the two sources are not mixed.
  media_->songs[u"\\Storage Card\\tagged.mp3"] = {2, u"Control", u"Control", u"Control"};
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\tagged.mp3", 0, true), 1);
  EXPECT_EQ(TagsFromControl, 0);
  EXPECT_EQ(Duration, 2);
  EXPECT_EQ(CurrentSongTexts.title, u"Song");
  EXPECT_EQ(CurrentSongTexts.album, u"Disc");
  EXPECT_EQ(CurrentSongTexts.artist, u"");
  ReadNowPlayingInfo();  // the file's tags stand
  EXPECT_EQ(CurrentSongTexts.title, u"Song");

  // The control accepts the path, so the call succeeds with no file to read, and the previous
  // song's texts must be gone.
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\missing.mp3", 0, true), 1);
  EXPECT_EQ(Duration, 0);
  EXPECT_EQ(TagsFromControl, 1);
  EXPECT_EQ(CurrentSongTexts.title, u"");
  EXPECT_EQ(CurrentSongTexts.album, u"");
}

TEST_F(BridgeTest, EmptyPlaylistIsNotRead) {
  StartControl();
  TagsFromControl = 1;
  Duration = 42;
  ReadNowPlayingInfo();
  EXPECT_EQ(Duration, 42);
  EXPECT_EQ(TagsFromControl, 1);
}

// pendingAfter is SeekPending after one ApplyPendingSeek: 0 when the seek is finished, 1 when it
// is kept for a later call.
struct SeekCase {
  int osMinor;
  bool paused;
  std::vector<std::string> calls;
  uint8_t pendingAfter;
};

TEST_F(BridgeTest, PendingSeekByOsVersionAndPauseState) {
  // A playing song is paused before its position is set. With minor version 2 play follows and the
  // seek is done; with 1 no play is sent and the seek stays pending. A paused song gets just the
  // position.
  const SeekCase cases[] = {
      {2, false, {"pause", "position", "play"}, 0},
      {1, false, {"pause", "position"}, 1},
      {2, true, {"position"}, 1},
  };
  StartControl();
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.osMinor << " paused " << c.paused);
    UseOs(c.osMinor);
    LastDuration = 5;
    ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", LastDuration, c.paused), 1);
    EXPECT_EQ(PlayPosition, 5);
    EXPECT_EQ(SeekPending, 1);
    media_->calls.clear();
    ApplyPendingSeek();
    EXPECT_EQ(media_->CallNames(), c.calls);
    // Picks the position call: three calls ending in play give index 3 - 2 = 1, pause and position
    // 2 - 1 = 1, position alone 1 - 1 = 0.
    EXPECT_EQ(media_->calls[c.calls.size() - (c.calls.back() == "play" ? 2 : 1)].number, 5.0);
    EXPECT_EQ(SeekPending, c.pendingAfter);
    // Keeps a pending seek out of the next case; after the last one it makes the final
    // ApplyPendingSeek do nothing.
    SeekPending = 0;
  }
  media_->calls.clear();
  ApplyPendingSeek();
  EXPECT_TRUE(media_->calls.empty());
}

TEST_F(BridgeTest, NegativePositionIsClampedAndPositionIsWholeSeconds) {
  StartControl();
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", 0, false), 1);
  SetPlayPosition(-3);
  EXPECT_EQ(media_->calls.back().number, 0.0);
  SetPlayPosition(4);
  // 4 s plus 1.9 s of playing is 5.9 s, which is cut to 5 and not rounded to 6.
  test::PumpFor(window_, 1900);
  EXPECT_EQ(GetPlayPosition(), 5);
}

TEST_F(BridgeTest, OsFiveSongEndsWithStopsAndTheSecondPlaying) {
  UseOs(1);
  StartControl();
  media_->songs[u"\\Storage Card\\a.mp3"] = {2, {}, {}, {}};
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\a.mp3", 0, false), 1);
  // Both stops bring a 204 and the second playing event a 201, seven commands in all. The time
  // check below ties the last stop to the end of the two-second song.
  EXPECT_TRUE(test::PumpUntil(window_, [] { return test::RecordedIds().size() >= 7; }, 5000));
  EXPECT_EQ(test::RecordedIds(), (std::vector<uint32_t>{1, 204, 3, 3, 201, 1, 204}));
  EXPECT_GE(test::RecordedCommands().back().atMs - test::RecordedCommands().front().atMs, 2000u);
}

}  // namespace
