// Now Playing and the folder browser under the pen, driven as window
// messages on the virtual clock over the stand-in skin.
#include <gtest/gtest.h>

#include "../stand_in_skin.h"
#include "core/queue/queue_fixture.h"
#include "orvan/app/pen_input.h"
#include "orvan/app/window_messages.h"
#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/input/touch_gestures.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/registry/registry.h"
#include "platform/system/clock.h"

// Reads 1 while a press on the flip button is held and 0 after the release; the flip test checks
// it between the two messages.
extern uint8_t FlipPressed;

namespace {

// Packs a pen position the way a mouse message carries it, x in the low 16 bits and y in the high
// 16: Point(100, 30) gives 0x001E0064. Nothing is masked, so x must not be negative, or its upper
// bits would overwrite y.
plat::LParam Point(int x, int y) { return plat::LParam(uint32_t(x) | (uint32_t(y) << 16)); }

// Each test posts pen or key messages to a window whose procedure is WindowMessage, then reads the
// player's globals, the registry or the log. Holds and gaps come from plat::Sleep on the virtual
// clock, so timing limits can be tested to the millisecond.
class NowPlayingInput : public test::QueueTest {
 protected:
  void SetUp() override {
    test::QueueTest::SetUp();
    plat::ResetWindowSystem();
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    ASSERT_TRUE(plat::RegisterWindowClass(u"OrvanTest", WindowMessage));
    MainWindow = plat::CreateWindow(u"OrvanTest", u"Orvan", 0, 0, 0, 240, 320, plat::Hwnd::None);
    ASSERT_TRUE(uitest::OpenInterface(240, 320, 0));
    uitest::MakeStandInSkin(0);
    // Thirds of the 240-pixel width. The column flick test's x values of 20, 220 and 120 fall in
    // the left, right and middle third.
    ThirdWidth = 80;
    TwoThirdsWidth = 160;
    ComputeLayout();
    ResizeSongBar();
    // Positions depend on the song bar's height, so the layout is computed again once the bar has
    // been resized.
    ComputeLayout();
    Settings.ScreenState = kNowPlayingScreen;
    Settings.NoAlbumFlow = 0;
    ShowSlide = 0;
    NoSoftKey = 0;
    DragActive = 0;
    // Puts the last tap ten seconds back, so that a test's first tap cannot pair up with it as a
    // double tap.
    LastTapTick = plat::GetTickCount() - 10000;
  }
  void TearDown() override {
    // Closes the log that TraceCalls may have opened, before the base fixture is torn down, and
    // stops tracing for the next test.
    CloseDebugLog();
    DebugOn = 0;
    uitest::ReleaseInterface();
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
    plat::ResetDisplay();
    plat::ResetWindowSystem();
    plat::UseVirtualClock(false);
    MainWindow = plat::Hwnd::None;
    ViewRotation = 0;
    test::QueueTest::TearDown();
  }
  void Send(uint32_t message, int x, int y) { plat::SendMessage(MainWindow, message, 0, Point(x, y)); }
  void Down(int x, int y) { Send(plat::WM_LBUTTONDOWN, x, y); }
  void Up(int x, int y) { Send(plat::WM_LBUTTONUP, x, y); }
  // The hold lies between press and release, so holdMs alone decides whether the press counts as a
  // tap.
  void Tap(int x, int y, uint32_t holdMs) {
    Down(x, y);
    plat::Sleep(holdMs);
    Up(x, y);
  }
  // Sends one move every 10 ms, evenly spaced, then releases where the last move ended.
  // Multiplying before dividing makes the last move land exactly on (x2, y2): from x 200 to 40 in
  // 16 steps, each move goes 10 px left.
  void Drag(int x1, int y1, int x2, int y2, int steps) {
    Down(x1, y1);
    for (int i = 1; i <= steps; ++i) {
      plat::Sleep(10);
      Send(plat::WM_MOUSEMOVE, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    }
    Up(x2, y2);
  }
  // A stored value's first byte (bytes and words are little-endian), 0xFF
  // when it is missing.
  uint8_t StoredByte(const char16_t* name) {
    plat::RegKey key;
    // The query's result is not checked: the 0xFF set here is what comes back when the value is
    // missing.
    uint8_t data[4] = {0xFF, 0, 0, 0};
    uint32_t type = 0, size = sizeof data;
    if (plat::RegOpenKey(plat::HKCU, kPlayerKey, &key) != plat::kRegOk) return 0xFF;
    plat::RegQueryValue(key, name, &type, data, &size);
    plat::RegCloseKey(key);
    return data[0];
  }
  // Calls into the album flow show in the debug log (its entry needs an
  // album table, which these tests do without).
  void TraceCalls() {
    OpenDebugLog(&DebugLogFile, u"orvan.log");
    DebugOn = 1;
  }
  // Counts the entries logged so far in the whole test, so a test that makes several strokes has
  // to compare the count before and after each.
  int Entries() {
    const std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
    std::u16string log;
    // Joins byte pairs, low byte first, into UTF-16 units, starting after the first two bytes. The
    // uint8_t casts keep a char above 0x7F from being sign-extended into the other half.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) log += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    int n = 0;
    for (size_t at = log.find(u"EnterAlbumFlow"); at != std::u16string::npos; at = log.find(u"EnterAlbumFlow", at + 1)) ++n;
    return n;
  }
  int CoverMiddleY() { return (TopBarHeight + PanelTop) / 2; }
};

// The taps follow each other without a pause, and still each long enough one toggles the panel: on
// the cover's middle, quick taps do not pair up.
TEST_F(NowPlayingInput, APageTapTogglesTheSlidePanelOnlyAfter26Ms) {
  int y = CoverMiddleY();
  Tap(120, y, 20);
  EXPECT_EQ(ShowSlide, 0) << "too short for a tap";
  Tap(120, y, 30);
  EXPECT_EQ(ShowSlide, 1);
  Tap(120, y, 30);
  EXPECT_EQ(ShowSlide, 0);
  EXPECT_EQ(DragActive, 0);
}

TEST_F(NowPlayingInput, TwoTapsOnTheTopBandEnterTheAlbumFlow) {
  TraceCalls();
  Tap(100, 30, 30);
  plat::Sleep(600);
  Tap(105, 35, 30);
  EXPECT_EQ(Entries(), 0) << "600 ms apart: only recorded";
  // The late second tap replaces the first as the one to pair with, so the third needs to be near
  // this one only.
  EXPECT_EQ(LastTapX, 105);
  plat::Sleep(270);
  // Pressed 270 ms after the last release, 300 ms after the last press, and 5 px away in both
  // directions: close enough to pair.
  Tap(110, 40, 30);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(NowPlayingInput, AFlipReleasedInTheStatusStripDoesNotFlip) {
  Down(ScreenWidth - 5, 30);
  EXPECT_EQ(FlipPressed, 1);
  // The last pixel row of the status strip. The press is let go in any case, but the track list
  // stays hidden.
  Up(ScreenWidth - 5, StatusBarHeight - 1);
  EXPECT_EQ(FlipPressed, 0);
  EXPECT_EQ(TrackListShown, 0);
  Tap(ScreenWidth - 5, 30, 30);
  EXPECT_EQ(TrackListShown, 1) << "released on the button it flips";
  EXPECT_EQ(AlbumTitlesLoaded, 1);
}

TEST_F(NowPlayingInput, ASeekReleasedAwayFromTheBarIsDropped) {
  ShowSlide = 1;
  Duration = 200;
  PlayPosition = 10;
  int h = SmallBarButtonImage.Height;
  struct Case {
    int releaseY;
    // Release heights relative to the knob, in button heights: one above and two below are too
    // far, one below still counts.
    bool taken;
  } cases[] = {{PositionKnobY - h, false}, {PositionKnobY + 2 * h, false}, {PositionKnobY + h, true}};
  for (const Case& c : cases) {
    PlayPosition = 10;
    SeekPending = 0;
    Down(PositionKnobX + 1, PositionKnobY + 1);
    ASSERT_TRUE(SeekPreviewShown());
    Send(plat::WM_MOUSEMOVE, PositionBarX + SmallBarOnImage.Width / 2, PositionKnobY + 1);
    // Half of the bar over a 200 s song previews second 100. LastDuration holds the preview, while
    // PlayPosition changes only if the release is accepted.
    EXPECT_EQ(LastDuration, 100);
    Up(PositionBarX + SmallBarOnImage.Width / 2, c.releaseY);
    EXPECT_FALSE(SeekPreviewShown());
    EXPECT_EQ(PlayPosition, c.taken ? 100 : 10) << c.releaseY;
  }
}

TEST_F(NowPlayingInput, RepeatAndShuffleCycleAndAreStored) {
  ShowSlide = 1;
  ASSERT_GT(SongBarHeight, 0);
  ASSERT_GT(RepeatFrameWidth, 0);
  UpdateFrame();  // the song bar takes its height from its texts as it is drawn
  int y = StatusBarHeight + SongBarHeight + 2;
  std::string repeat;
  for (int i = 0; i < 4; ++i) {
    Tap(RepeatFrameWidth - 2, y, 30);
    repeat += char('0' + RepeatAlbum);
  }
  EXPECT_EQ(repeat, "1230");
  EXPECT_EQ(StoredByte(u"RepeatAlbum"), 0);
  // With a sub-list playing, the cycle leaves out mode 2 and goes 1, 3, 0.
  PlaySubList = 1;
  repeat.clear();
  for (int i = 0; i < 3; ++i) {
    Tap(RepeatFrameWidth - 2, y, 30);
    repeat += char('0' + RepeatAlbum);
  }
  EXPECT_EQ(repeat, "130");
  std::string shuffle;
  for (int i = 0; i < 3; ++i) {
    Tap(ScreenWidth - 2, y, 30);
    shuffle += char('0' + PlayShuffle);
  }
  EXPECT_EQ(shuffle, "120");
  // One more tap leaves shuffle at 1, so the stored value checked is not the 0 on which the cycle
  // ended.
  Tap(ScreenWidth - 2, y, 30);
  EXPECT_EQ(StoredByte(u"PlayShuffle"), 1);
}

TEST_F(NowPlayingInput, VolumeDragSetsTheVolumeAndSavesItOnRelease) {
  int y = VolumeKnobY + 2;
  Down(VolumeKnobX + 1, y);
  Send(plat::WM_MOUSEMOVE, VolumeBarX + BarOnImage.Width / 4, y);
  EXPECT_EQ(Settings.MusicVolume, 25);
  EXPECT_EQ(GetPlayerVolume(), 25);
  // 50 px beyond the bar's right end, the volume is held at 100.
  Send(plat::WM_MOUSEMOVE, VolumeBarX + BarOnImage.Width + 50, y);
  EXPECT_EQ(Settings.MusicVolume, 100);
  Up(VolumeBarX + BarOnImage.Width, y);
  EXPECT_EQ(StoredByte(u"MusicVolume"), 100);
  // Over a bar of no width the drag does nothing.
  orvan::BitmapRelease(BarOnImage, true);
  Down(VolumeKnobX + 1, y);
  Send(plat::WM_MOUSEMOVE, VolumeBarX + 10, y);
  EXPECT_EQ(Settings.MusicVolume, 100);
  Up(VolumeBarX + 10, y);
}

// A flick down or up the cover's left or right third enters the album flow
// while the finger is still down; the middle third does not.
TEST_F(NowPlayingInput, AColumnFlickEntersTheAlbumFlowByItsThird) {
  TraceCalls();
  struct Case {
    int x, dy, entries;
  } cases[] = {{20, 120, 1}, {220, 120, 1}, {20, -120, 1}, {120, 120, 0}, {20, 90, 0}};
  // Without an album table the flow is not entered, so the state stays and
  // each later move of the same stroke asks again: count strokes that asked.
  for (const Case& c : cases) {
    int before = Entries();
    // Starts 5 px inside the cover, at the edge the stroke moves away from. A stroke of 120 px is
    // enough to ask for the flow, one of 90 px is not.
    int top = c.dy > 0 ? TopBarHeight + 5 : PanelTop - 5;
    Drag(c.x, top, c.x, top + c.dy, 12);
    EXPECT_EQ(Entries() > before, c.entries > 0) << c.x << " " << c.dy;
  }
}

TEST_F(NowPlayingInput, AnAlbumFlickChangesTheAlbumOnce) {
  LayOut("A1 A2 B1 B2 C1");
  SetPlayMusic(test::SongPath("A1"));
  int y = StatusBarHeight + 2 * SongBarHeight + 10;
  ASSERT_LT(y, PanelTop);
  Drag(200, y, 40, y, 16);  // 160 px to the left
  // The step goes to the next album's first song, past A2, and the rest of the long stroke does
  // not carry on to C1.
  EXPECT_EQ(Handed(), "A1 B1");
}

TEST_F(NowPlayingInput, ATrackRowTapPlaysThatSongOfTheQueue) {
  LayOut("A1 A2 A3 A4 A5 B1");
  SetPlayMusic(test::SongPath("A1"));
  LoadCurrentAlbum(0);
  TrackListShown = 1;
  // A point 5 px into the given row. Rows count from 0, so row 3 is the fourth song, A4, and row 7
  // lies beyond the five songs of album A.
  auto rowY = [](int row) { return SongBarHeight + TrackListOffset + 16 + row * TrackRowHeight + 5; };
  Tap(100, rowY(3), 30);
  EXPECT_EQ(CurrentIndex, 3);
  EXPECT_EQ(Settings.AlbumPosition, 3);
  EXPECT_EQ(Handed(), "A1 A4");
  Tap(100, rowY(1), 30);
  EXPECT_EQ(Handed(), "A1 A4 A2");
  Tap(100, rowY(7), 30);
  EXPECT_EQ(Handed(), "A1 A4 A2") << "past the album's rows nothing plays";
}

// A queue made of rows from elsewhere: the album's songs need not lie
// together, and a song the queue does not hold plays nothing.
TEST_F(NowPlayingInput, ATrackRowTapOnAMixedQueueFindsTheSongByPath) {
  LayOut("!A1 B1 A3 A2");
  SetPlayMusic(test::SongPath("A1"));
  LoadCurrentAlbum(0);
  TrackListShown = 1;
  ASSERT_EQ(AlbumSize(), 3);
  auto rowY = [](int row) { return SongBarHeight + TrackListOffset + 16 + row * TrackRowHeight + 5; };
  // Rows follow the album's order A1, A2, A3, while the queue holds A1, B1, A3, A2. Row 1
  // therefore has to lead to queue index 3.
  Tap(100, rowY(1), 30);  // A2: one step on is B1
  EXPECT_EQ(Handed(), "A1 A2");
  EXPECT_EQ(CurrentIndex, 3);
  PlayList.erase(PlayList.begin() + 2);  // A3 leaves the queue
  // The removal moved A2 from index 3 to 2, so the current index follows it. Row 2 still names A3,
  // which the queue no longer holds.
  CurrentIndex = 2;
  Tap(100, rowY(2), 30);
  EXPECT_EQ(Handed(), "A1 A2");
  EXPECT_EQ(CurrentIndex, 2);
}

TEST_F(NowPlayingInput, HeldRightArrowPreviewsAndSeeksOnRelease) {
  ShowSlide = 1;
  Duration = 100;
  PlayPosition = 10;
  // 0x27 is the right arrow key. Repeated key-downs without a key-up stand for holding it, and
  // only the key-up moves the song.
  for (int i = 0; i < 4; ++i) plat::SendMessage(MainWindow, plat::WM_KEYDOWN, 0x27, 0);
  EXPECT_EQ(LastDuration, 30) << "the fourth repeat is 20 s past the position";
  EXPECT_EQ(PlayPosition, 10) << "only previewed";
  plat::SendMessage(MainWindow, plat::WM_KEYUP, 0x27, 0);
  EXPECT_EQ(PlayPosition, 30);
  EXPECT_EQ(SeekKeyRepeats, 0);
  // With no duration the knob stays at the bar's start.
  Duration = 0;
  plat::SendMessage(MainWindow, plat::WM_KEYDOWN, 0x27, 0);
  EXPECT_EQ(PositionKnobX, PositionBarX - (SmallBarButtonImage.Width >> 1));
  plat::SendMessage(MainWindow, plat::WM_KEYUP, 0x27, 0);
}

}  // namespace
