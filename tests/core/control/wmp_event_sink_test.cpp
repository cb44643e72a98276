/*
 * Feeds play states and media errors to the event sink and checks which commands it posts to the
 * recorder window. States pass through under their own number, with 204 added after a stop and 201
 * after every second playing event, counted in the global PlayingEventCountdown. Events enter by
 * direct calls or through Invoke.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "orvan/core/control/wmp_event_sink.h"
#include "support/command_recorder.h"

namespace {

using test::RecordedIds;

class EventSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    window_ = test::MakeRecorderWindow();
    // The countdown is global and outlives the sink. From 1, the first playing event posts just 3
    // and the second posts 3 and 201.
    PlayingEventCountdown = 1;
    ASSERT_EQ(CreateWMPEventSink(&sink_), plat::S_OK);
  }
  void TearDown() override { plat::ResetWindowSystem(); }
  std::vector<uint32_t> Posted() {
    test::PumpFor(window_, 0);
    return RecordedIds();
  }
  plat::Hwnd window_;
  std::shared_ptr<plat::MediaEventSink> sink_;
};

struct SinkCase {
  const char* name;
  std::vector<int32_t> states;  // -1: a media error
  std::vector<uint32_t> posted;
};

TEST_F(EventSinkTest, PlayStatesBecomeCommands) {
  const SinkCase cases[] = {
      {"stopped is followed by 204", {1}, {1, 204}},
      {"every second playing event adds 201", {3, 3, 3, 3}, {3, 3, 201, 3, 3, 201}},
      {"a newer song's start", {9, 6, 3, 8, 1}, {9, 6, 3, 8, 1, 204}},
      {"an older song's start and end", {1, 3, 3, 1}, {1, 204, 3, 3, 201, 1, 204}},
      {"pause and other states pass as they are", {2, 10, 11}, {2, 10, 11}},
      {"a media error ends the song", {-1}, {8}},
  };
  for (const SinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordedCommands().clear();
    PlayingEventCountdown = 1;
    for (int32_t s : c.states) {
      if (s < 0) sink_->MediaError();
      else sink_->PlayStateChange(s);
    }
    EXPECT_EQ(Posted(), c.posted);
  }
}

TEST_F(EventSinkTest, PlayingCountRunsAcrossSongs) {
  sink_->PlayStateChange(3);
  // The song's end does not restart the count, so the first playing event of the next song is the
  // second one counted and brings 201.
  sink_->PlayStateChange(8);
  sink_->PlayStateChange(3);
  EXPECT_EQ(Posted(), (std::vector<uint32_t>{3, 8, 3, 201}));
}

TEST_F(EventSinkTest, DispatchCallsActAndAnswerMemberNotFound) {
  plat::DispParams state{{3}, 0}, error{{0}, 0}, named{{1}, 1}, empty{};
  // Bad parameters are turned down before anything is posted. Valid events are answered with
  // DISP_E_MEMBERNOTFOUND too, so the result cannot tell whether the sink acted; the posted
  // commands can. The unhandled id 5102 posts nothing.
  EXPECT_EQ(sink_->Invoke(plat::kDispIdPlayStateChange, nullptr), plat::E_POINTER);
  EXPECT_EQ(sink_->Invoke(plat::kDispIdPlayStateChange, &named), plat::DISP_E_NONAMEDARGS);
  EXPECT_EQ(sink_->Invoke(plat::kDispIdPlayStateChange, &empty), plat::DISP_E_MEMBERNOTFOUND);
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(sink_->Invoke(plat::kDispIdPlayStateChange, &state), plat::DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(sink_->Invoke(plat::kDispIdMediaError, &error), plat::DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(sink_->Invoke(5102, &state), plat::DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Posted(), (std::vector<uint32_t>{3, 8}));
}

TEST_F(EventSinkTest, NoWindowMeansNothingPostedAndPlacelessCreationRefused) {
  plat::ResetWindowSystem();
  // With the recorder window gone, both events must simply be dropped.
  sink_->PlayStateChange(1);
  sink_->MediaError();
  EXPECT_EQ(CreateWMPEventSink(nullptr), plat::E_POINTER);
}

TEST_F(EventSinkTest, CountdownHoldsUnderEventsFromManyThreads) {
  // 4 threads x 1000 playing events: exactly every second one posts 201.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this] {
      for (int i = 0; i < 1000; ++i) sink_->PlayStateChange(3);
    });
  for (auto& t : threads) t.join();
  // Read after the joins, when all events are in. The threads interleave freely, so the ids are
  // counted and not compared in order.
  std::vector<uint32_t> ids = Posted();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 3u), 4000);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 201u), 2000);
}

}  // namespace
