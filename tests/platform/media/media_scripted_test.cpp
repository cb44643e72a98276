/*
 * Drives the scripted media control and checks the state numbers its sink hears. The fixture
 * creates a control on a virtual clock, a test advises the sink and issues calls, and RunFor then
 * pumps the thread's messages so that scheduled work, such as the end of a song, comes due. Both
 * event flavours end in the sink's single seen list. The osMinor setting decides which sequence of
 * states is raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/media_scripted.h"
#include "platform/run/config.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

using namespace plat;

namespace {

// Records what reaches it, by either flavour.
struct RecordingSink : MediaEventSink {
  std::vector<int32_t> seen;  // -1: a media error
  void PlayStateChange(int32_t s) override { seen.push_back(s); }
  void MediaError() override { seen.push_back(-1); }
  HResult Invoke(int32_t id, const DispParams* p) override {
    if (id == kDispIdPlayStateChange) seen.push_back(p->args.at(0));
    if (id == kDispIdMediaError) seen.push_back(-1);
    // The result is the same for handled ids too, so the sender has to go on raising events
    // whatever Invoke returns.
    return DISP_E_MEMBERNOTFOUND;
  }
};

class ScriptedMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystem();
    UseVirtualClock(true);
    BindClockToThisThread();
    // The config outlives a test and StateSequencesFollowTheOsVersion changes osMinor, so it is
    // set again each time.
    GetConfig().osMinor = 2;
    media_ = UseScriptedMediaControl(u"{test}");
    // Registered as {test} and created as {TEST}: ids match without regard to case.
    control_ = CreateMediaControl(u"{TEST}");
    ASSERT_TRUE(control_);
    sink_ = std::make_shared<RecordingSink>();
  }
  void TearDown() override {
    control_.reset();
    ResetWindowSystem();
    UseVirtualClock(false);
  }
  void Advise(EventInterface which = EventInterface::Direct) {
    uint32_t cookie = 0;
    ASSERT_EQ(control_->Advise(which, sink_, &cookie), S_OK);
    cookie_ = cookie;
  }
  // Runs the thread's scheduled work up to ms from now.
  void RunFor(uint64_t ms) {
    uint64_t end = NowMs() + ms;
    // The quit message ends the GetMessage loop at the chosen time, after the work that fell due
    // earlier. Calls add up, so RunFor(400) and RunFor(200) reach 600 ms.
    ScheduleOnThisThread(end, [] { PostQuitMessage(0); });
    Msg msg;
    while (GetMessage(&msg)) DispatchMessage(msg);
  }
  std::shared_ptr<ScriptedMedia> media_;
  std::unique_ptr<MediaControl> control_;
  std::shared_ptr<RecordingSink> sink_;
  uint32_t cookie_ = 0;
};

struct SequenceCase {
  int osMinor;
  std::vector<int32_t> afterUrl, afterPlay, afterPause, afterEnd;
};

TEST_F(ScriptedMediaTest, StateSequencesFollowTheOsVersion) {
  const SequenceCase cases[] = {
      {2, {9}, {6, 3}, {2}, {6, 3, 8, 1}},
      {1, {1}, {3, 3}, {2}, {3, 3, 1}},
      {0, {1}, {3, 3}, {2}, {3, 3, 1}},
  };
  Advise();
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.osMinor);
    GetConfig().osMinor = c.osMinor;
    // With auto start on, PutUrl would go straight on to the playing states and spoil afterUrl.
    control_->PutAutoStart(false);
    sink_->seen.clear();
    ASSERT_EQ(control_->PutUrl(u"\\a.mp3"), S_OK);
    EXPECT_EQ(sink_->seen, c.afterUrl);
    sink_->seen.clear();
    control_->Play();
    EXPECT_EQ(sink_->seen, c.afterPlay);
    RunFor(4000);
    sink_->seen.clear();
    control_->Pause();
    EXPECT_EQ(sink_->seen, c.afterPause);
    double at = 0;
    control_->GetCurrentPosition(&at);
    EXPECT_DOUBLE_EQ(at, 4.0);
    sink_->seen.clear();
    control_->Play();
    // The song's end and RunFor's quit fall due at the same millisecond, and the end still has to
    // be heard.
    RunFor(6000);  // the 10 s default song ends 6 s later
    EXPECT_EQ(sink_->seen, c.afterEnd);
  }
}

TEST_F(ScriptedMediaTest, AutoStartPlaysOnTheUrlAndSeekMovesTheEnd) {
  Advise(EventInterface::Dispatch);
  media_->songs[u"\\b.wav"] = {3, u"T", u"Al", u"Ar"};
  ASSERT_EQ(control_->PutUrl(u"\\b.wav"), S_OK);  // autoStart is on by default
  EXPECT_EQ(sink_->seen, (std::vector<int32_t>{9, 6, 3}));
  // A 3 s song sought to 2.5 has 500 ms left: nothing after 400 ms, the end by 600 ms.
  ASSERT_EQ(control_->PutCurrentPosition(2.5), S_OK);
  RunFor(400);
  EXPECT_EQ(sink_->seen.size(), 3u);
  RunFor(200);
  EXPECT_EQ(sink_->seen, (std::vector<int32_t>{9, 6, 3, 8, 1}));
  U16 title;
  double duration = 0;
  control_->GetItemInfo(0, u"title", &title);
  control_->GetItemDuration(0, &duration);
  EXPECT_EQ(title, u"T");
  EXPECT_EQ(duration, 3.0);
  EXPECT_EQ(media_->CallNames(), (std::vector<std::string>{"url", "position"}));
}

TEST_F(ScriptedMediaTest, HooksRefuseErrAndUnadviseSilences) {
  Advise();
  media_->refusedUrls.insert(u"\\bad.mp3");
  EXPECT_TRUE(Failed(control_->PutUrl(u"\\bad.mp3")));
  int32_t count = 5;
  control_->GetPlaylistCount(&count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(sink_->seen.empty());
  control_->PutUrl(u"\\ok.mp3");
  RaiseScriptedMediaError(*media_);
  RunFor(20000);  // the error stopped the song: no end follows
  EXPECT_EQ(sink_->seen, (std::vector<int32_t>{9, 6, 3, -1}));
  ASSERT_EQ(control_->Unadvise(cookie_), S_OK);
  EXPECT_EQ(control_->Unadvise(cookie_), CONNECT_E_NOCONNECTION);
  control_->Stop();
  EXPECT_EQ(sink_->seen.size(), 4u);
  EXPECT_TRUE(Failed(control_->PutVolume(101)));
  EXPECT_EQ(control_->PutVolume(100), S_OK);
}

TEST_F(ScriptedMediaTest, CreationCanFailAndAClosedControlIsSilent) {
  // The count is used up by the first creation, so the second succeeds.
  media_->failCreations = 1;
  EXPECT_FALSE(CreateMediaControl(u"{test}"));
  EXPECT_TRUE(CreateMediaControl(u"{test}"));
  EXPECT_FALSE(CreateMediaControl(u"{unknown}"));
  Advise();
  control_->PutUrl(u"\\c.mp3");
  control_->Close();
  // Cleared after Close, so only what comes later counts; 20 s runs well past the 10 s default
  // song.
  sink_->seen.clear();
  RunFor(20000);
  EXPECT_TRUE(sink_->seen.empty());
  EXPECT_TRUE(Failed(control_->Play()));
}

}  // namespace
