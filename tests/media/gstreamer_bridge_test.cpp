// The bridge driving the real engine: a generated WAV file played through a
// clock-synchronised fakesink, in real time.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/media/media_gstreamer.h"
#include "support/media_fixture.h"

namespace {

// A string_view carries no terminator, so the zero that ends a RIFF INFO text is added here.
audio_bytes::Bytes Latin1Z(std::string_view text) {
  audio_bytes::Bytes out(text.begin(), text.end());
  out.push_back(0);
  return out;
}

class GStreamerBridgeTest : public test::MediaBridgeFixture {
 protected:
  void SetUp() override {
    MediaBridgeFixture::SetUp();
    // Set before the control is chosen, and reset only after the base fixture has been torn down.
    plat::GetConfig().headless = true;
    plat::UseGStreamerMediaControl();
  }
  void TearDown() override {
    MediaBridgeFixture::TearDown();
    plat::GetConfig().headless = false;
  }
  // Runs messages until the command has been posted count times.
  bool WaitFor(uint32_t command, int count, uint64_t limitMs) {
    // Counts over everything recorded so far, so commands from an earlier song satisfy the wait
    // unless the list is cleared first.
    return test::PumpUntil(
        window_,
        [&] {
          auto ids = test::RecordedIds();
          return std::count(ids.begin(), ids.end(), command) >= count;
        },
        limitMs);
  }
  // nth counts from 1 and drops only on a matching id. The result is 0 if there are too few, so
  // callers wait for the command first.
  uint64_t TimeOf(uint32_t command, int nth = 1) {
    for (const auto& c : test::RecordedCommands())
      if (c.id == command && --nth == 0) return c.atMs;
    return 0;
  }
};

struct EndCase {
  int osMinor;
  std::vector<uint32_t> posted;
  uint32_t last;  // the command that shows the end
  int lastCount;
};

TEST_F(GStreamerBridgeTest, TwoSecondWaveEndsWithTheCommandsOfTheOsVersion) {
  const EndCase cases[] = {
      {2, {9, 6, 3, 8, 1, 204}, 204, 1},
      {1, {1, 204, 3, 3, 201, 1, 204}, 204, 2},
  };
  plat::U16 path = WriteWave("two.wav", 2);
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.osMinor);
    UseOs(c.osMinor);
    test::RecordedCommands().clear();
    PlayingEventCountdown = 1;
    StartControl();
    const uint64_t handedOver = plat::NowMs();
    ASSERT_EQ(PlayMusicFile(path, 0, false), 1);
    EXPECT_EQ(Duration, 2);
    EXPECT_EQ(StoredStatus(), 0u);
    ASSERT_TRUE(WaitFor(c.last, c.lastCount, 15000)) << ::testing::PrintToString(test::RecordedIds());
    EXPECT_EQ(test::RecordedIds(), c.posted);
    // The fakesink keeps real time: the end comes no sooner than the song's
    // two seconds after the hand-over, however late a loaded machine
    // reports that it plays.
    uint64_t played = TimeOf(1, c.osMinor == 2 ? 1 : 2) - handedOver;
    // Allows 100 ms less than the two seconds for timing tolerance.
    EXPECT_GE(played, 1900u);
    EXPECT_LT(played, 15000u);
    // The end of the song alone does not release the power requirement; UpdatePlayStatus(1) below
    // does.
    EXPECT_EQ(plat::PowerRequirementsHeld(u"WAV1:"), 1);
    ReadNowPlayingInfo();
    EXPECT_EQ(Duration, 2);
    UpdatePlayStatus(1);
    EXPECT_EQ(StoredStatus(), 1u);
    EXPECT_EQ(plat::PowerRequirementsHeld(u"WAV1:"), 0);
    CloseMediaControl();
    // SetUp runs once for both cases, so the module state is reset by hand.
    Module = PlayerModule{};
  }
}

TEST_F(GStreamerBridgeTest, PauseSeekAndAFileThatCannotPlay) {
  plat::U16 path = WriteWave("three.wav", 3);
  StartControl();
  ASSERT_EQ(PlayMusicFile(path, 0, false), 1);
  ASSERT_TRUE(WaitFor(3, 1, 10000));
  WmpControls->Pause();
  UpdatePlayStatus(1);
  ASSERT_TRUE(WaitFor(2, 1, 10000));
  // LastDuration holds the seek target in seconds, which the position check below expects.
  LastDuration = 2;
  SeekPending = 1;
  ApplyPendingSeek();  // paused: the position is set, the seek stays pending
  EXPECT_EQ(SeekPending, 1);
  EXPECT_TRUE(test::PumpUntil(window_, [] { return GetPlayPosition() == 2; }, 5000));
  EXPECT_EQ(GetPlayerVolume(), 80);

  device_.Write("card/broken.mp3", "not music at all");
  test::RecordedCommands().clear();
  // The hand-over succeeds even for a file that cannot play; the failure arrives later as command
  // 8.
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\broken.mp3", 0, false), 1);
  EXPECT_TRUE(WaitFor(8, 1, 10000)) << ::testing::PrintToString(test::RecordedIds());
}

TEST_F(GStreamerBridgeTest, TagsTheFileLacksComeFromTheStream) {
  using namespace audio_bytes;
  Bytes info;
  Append(info, "INFO");
  Append(info, Chunk("INAM", Latin1Z("Wave Title"), true));
  Append(info, Chunk("IART", Latin1Z("Wave Artist"), true));
  // 16000 bytes of 16-bit mono at 8000 Hz are one second, hence the Duration of 1.
  Bytes wave = Riff({Chunk("fmt ", WaveFormatBody(1, 1, 8000, 16)), Chunk("LIST", info), Chunk("data", Bytes(16000, 0))});
  device_.Write("card/info.wav", std::string(wave.begin(), wave.end()));
  StartControl();
  ASSERT_EQ(PlayMusicFile(u"\\Storage Card\\info.wav", 0, false), 1);
  ASSERT_EQ(TagsFromControl, 1);
  // The tags come from the running stream, so they are read only after command 6 has arrived.
  ASSERT_TRUE(WaitFor(6, 1, 10000));
  ReadNowPlayingInfo();
  EXPECT_EQ(CurrentSongTexts.title, u"Wave Title");
  EXPECT_EQ(CurrentSongTexts.artist, u"Wave Artist");
  EXPECT_EQ(Duration, 1);
}

}  // namespace
