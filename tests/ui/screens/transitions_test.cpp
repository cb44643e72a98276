#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"
#include "platform/display/display_setup.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "tests/graphics/screen_fixture.h"

using namespace orvan;
using orvan::testing::OpenTestScreen;
using orvan::testing::ScreenSpec;

namespace {

plat::LResult Quiet(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  return m == plat::WM_CREATE ? 0 : plat::DefWindowProc(h, m, w, l);
}

struct Frame {
  uint64_t at;
  uint8_t trackListShown;
  plat::DisplayPicture picture;
  uint16_t Pixel(int x, int y) const { return picture.pixels[size_t(y * picture.width + x)]; }
};

// A player window on the virtual clock and a main screen of the given size;
// every frame shown is kept with its time.
class Transitions : public ::testing::Test {
 protected:
  void Open(int width, int height, int scaleShift = 0) {
    plat::ResetWindowSystem();
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    plat::RegisterWindowClass(u"TransitionTest", Quiet);
    MainWindow = plat::CreateWindow(u"TransitionTest", u"TransitionTest", 0, 0, 0, 10, 10, plat::Hwnd::None);
    ScreenSpec spec;
    spec.width = width;
    spec.height = height;
    ASSERT_TRUE(OpenTestScreen(MainScreen, spec));
    ScreenWidth = MainScreen.ViewWidth;
    ScreenHeight = MainScreen.ViewHeight;
    ScreenScaleShift = scaleShift;
    SlideGap = uint8_t(1 << scaleShift);
    // The bars stay hidden: the frames show the pictures alone.
    Settings.StatusBarShown = Settings.BotBarShown = 0;
    StatusBarAlpha = BotBarAlpha = 0;
    frames.clear();
    plat::SetFrameWatcher([this] { frames.push_back({plat::NowMs(), TrackListShown, plat::ReadDisplayPicture()}); });
  }
  void TearDown() override {
    plat::SetFrameWatcher({});
    ScreenClose(MainScreen);
    ScreenDestroy(MainScreen);
    plat::GetDisplaySetup() = plat::DisplaySetup{};
    plat::ResetDisplay();
    MainWindow = plat::Hwnd::None;
    plat::ResetWindowSystem();
    plat::UseVirtualClock(false);
    ScreenWidth = ScreenHeight = ScreenScaleShift = 0;
    SlideGap = 1;
    TrackListShown = 0;
    Settings = SettingsRecord{};
  }
  // The frame timer's next tick comes this many ms from now.
  uint64_t NextFrameTimerTick() {
    const uint64_t from = plat::NowMs();
    plat::Msg msg;
    while (plat::GetMessage(&msg)) {
      if (msg.message == plat::WM_TIMER && msg.wParam == kFrameTimer) return plat::NowMs() - from;
    }
    return 0;
  }
  std::vector<Frame> frames;
};

// A picture whose pixel tells its id (1 or 2, top bits), its column and
// its row, so a frame shows where each picture stood.
void MakePicture(Bitmap& b, int id, int w, int h) {
  ASSERT_TRUE(BitmapCreate(b, MainScreen, w, h, 0, false, 0));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) b.Pixels[size_t(y * w + x)] = uint16_t(id << 14 | (y & 0x3F) << 8 | (x & 0xFF));
}

// Where picture `id`, with its top at row top, stands in a frame: the x of
// its column 0, checking that every pixel of it is in place; INT32_MIN when
// it is not shown.
int PictureX(const Frame& f, int id, int pictureWidth, int top = 0) {
  int offset = INT32_MIN;
  for (int x = 0; x < f.picture.width; x++) {
    const uint16_t p = f.Pixel(x, top);
    if (p >> 14 != id) continue;
    const int at = x - (p & 0xFF);
    if (offset == INT32_MIN) offset = at;
    EXPECT_EQ(at, offset) << "column " << x;
    for (int y = top; y < f.picture.height; y++) {
      if (f.Pixel(x, y) == 0) break;
      EXPECT_EQ(f.Pixel(x, y), uint16_t(id << 14 | ((y - top) & 0x3F) << 8 | ((x - offset) & 0xFF)));
    }
  }
  if (offset != INT32_MIN) {
    // Every column the picture covers on screen shows it.
    for (int x = std::max(offset, 0); x < std::min(offset + pictureWidth, f.picture.width); x++)
      EXPECT_EQ(f.Pixel(x, top) >> 14, id) << "column " << x;
  }
  return offset;
}

}  // namespace

TEST_F(Transitions, SlideIsEightStepsFiftyMsApartEndingOnTheIncomingPicture) {
  for (int width : {48, 53, 61, 240}) {
    for (int direction : {kSlideForward, kSlideBack}) {
      Open(width, 64);
      SCOPED_TRACE(::testing::Message() << "width " << width << " direction " << direction);
      Bitmap left, right;
      MakePicture(left, 1, width, 64);
      MakePicture(right, 2, width, 64);
      const int incoming = direction == kSlideForward ? 2 : 1, outgoing = 3 - incoming;
      SlideScreens(left, right, 0, 0, 0, 0, direction, kBarFixed);
      ASSERT_EQ(frames.size(), 8u);
      const int step = width >> 3;
      for (size_t i = 0; i < frames.size(); i++) {
        if (i) {
          EXPECT_GE(frames[i].at - frames[i - 1].at, 50u) << i;
        }
        const int in = PictureX(frames[i], incoming, width);
        const int out = PictureX(frames[i], outgoing, width);
        if (i + 1 < frames.size()) {
          // The two move together, the gap between them.
          const int sign = direction == kSlideForward ? 1 : -1;
          EXPECT_EQ(in, sign * (width + 1 - int(i + 1) * step)) << i;
          if (out != INT32_MIN) {
            EXPECT_EQ(in - out, sign * (width + 1)) << i;
          }
          const int gap = sign > 0 ? in - 1 : in + width;
          if (gap >= 0 && gap < width) {
            EXPECT_EQ(frames[i].Pixel(gap, 0), 0) << i;
          }
        } else {
          // The last frame is the incoming picture alone, in place.
          EXPECT_EQ(in, 0);
          EXPECT_EQ(out, INT32_MIN);
        }
      }
      EXPECT_EQ(NextFrameTimerTick(), 60u);
      TearDown();
    }
  }
}

TEST_F(Transitions, SlideOfAnotherDirectionDrawsNothingButRestartsTheFrameTimer) {
  Open(48, 64);
  Bitmap left, right;
  MakePicture(left, 1, 48, 64);
  MakePicture(right, 2, 48, 64);
  plat::SetTimer(MainWindow, kFrameTimer, 60);
  SlideScreens(left, right, 0, 0, 0, 0, 0, kBarFixed);
  SlideScreens(left, right, 0, 0, 0, 0, 3, kBarFixed);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(NextFrameTimerTick(), 60u);
}

TEST_F(Transitions, BackFromNowPlayingOnlyFromNowPlaying) {
  Open(48, 64);
  ScreenClear(MainScreen, 0x33);
  for (uint8_t state : {0, 1, 5, 6, 7}) {
    Settings.ScreenState = state;
    Settings.PrevScreenState = 2;
    PM2Back();
    EXPECT_EQ(Settings.ScreenState, state);
  }
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(BitmapHasPixels(ScreenSnapshot2));

  // From Now Playing (drawn anew, grey here, not as last drawn with its
  // bars): back to the list it came from, or to the folder browser with the
  // white Songs page sliding in, from the left.
  TearDown();
  Open(240, 320);
  Bitmap cover;
  ASSERT_TRUE(BitmapCreate(cover, MainScreen, 240, 320, 0x33, false, 0));
  BitmapTake(DefaultCoverImage, cover);
  HasCover = 0;
  CoverX = CoverY = 0;
  for (uint8_t previous : {1, 6}) {
    frames.clear();
    ScreenClear(MainScreen, 0x55);
    Settings.ScreenState = 4;
    Settings.PrevScreenState = previous;
    PM2Back();
    EXPECT_EQ(Settings.ScreenState, previous);
    ASSERT_EQ(frames.size(), 8u);
    // A step of 30 in: the page, the gap, Now Playing moving out.
    EXPECT_EQ(frames.front().Pixel(28, 150), 0xFFFF);
    EXPECT_EQ(frames.front().Pixel(29, 150), 0);
    EXPECT_EQ(frames.front().Pixel(30, 150), 0x3333);
    EXPECT_EQ(frames.back().Pixel(120, 150), 0xFFFF);
    EXPECT_EQ(NextFrameTimerTick(), 60u);
  }
  BitmapRelease(DefaultCoverImage, false);
  // Over the folder browser (drawn anew on white, not as last drawn) the
  // Songs page comes in from the right.
  frames.clear();
  ScreenClear(MainScreen, 0x33);
  Settings.ScreenState = 1;
  SlideInSongsScreen();
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_EQ(frames.front().Pixel(0, 150), 0xFFFF);
  EXPECT_EQ(frames.front().Pixel(239, 150), 0xFFFF);
  EXPECT_EQ(frames.back().Pixel(120, 150), 0xFFFF);
  EXPECT_EQ(NextFrameTimerTick(), 60u);
}

TEST_F(Transitions, FlipIsTwoSevenSevenTwoFramesTogglingTheCardSideOnce) {
  for (int albumFlow : {0, 1}) {
    for (int direction : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "album flow " << albumFlow << " direction " << direction);
      Open(96, 160);
      Bitmap front, back;
      MakePicture(front, 1, 96, 128);
      MakePicture(back, 2, 96, 128);
      TrackListShown = 0;
      LastFrameTick = plat::GetTickCount();
      FlipNowPlayingScreen(front, back, 16, 16, false, false, direction, albumFlow);
      ASSERT_EQ(frames.size(), 18u);
      for (size_t i = 3; i < 16; i++) EXPECT_GE(frames[i].at - frames[i - 1].at, 33u) << i;
      for (size_t i = 0; i < 18; i++)
        EXPECT_EQ(frames[i].trackListShown, albumFlow == 0 && i >= 9 ? 1 : 0) << i;
      EXPECT_EQ(TrackListShown, albumFlow == 0 ? 1 : 0);

      // Folding, the card's near edge stays tall and its far edge shortens:
      // the short edge is on the left for direction 1, on the right else.
      const Frame& fold = frames[5];
      int leftColumn = -1, rightColumn = -1;
      for (int x = 0; x < fold.picture.width; x++)
        if (fold.Pixel(x, 80) >> 14 == 1) {
          if (leftColumn < 0) leftColumn = x;
          rightColumn = x;
        }
      ASSERT_GE(leftColumn, 0);
      auto top = [&](int x) {
        for (int y = 0; y < fold.picture.height; y++)
          if (fold.Pixel(x, y) >> 14 == 1) return y;
        return -1;
      };
      const int leftTop = top(leftColumn + 1), rightTop = top(rightColumn - 1);
      if (direction == 1) {
        EXPECT_GT(leftTop, rightTop + 6);
      } else {
        EXPECT_LT(leftTop + 6, rightTop);
      }

      // The last frame is the back picture whole and in place.
      const Frame& last = frames.back();
      EXPECT_EQ(PictureX(last, 2, 96, 16), 0);
      for (int y = 0; y < 160; y++)
        EXPECT_EQ(last.Pixel(10, y) >> 14, y >= 16 && y < 144 ? 2 : 0) << y;
      EXPECT_EQ(NextFrameTimerTick(), 60u);
      TearDown();
    }
  }
}

TEST_F(Transitions, FlipOfAPictureTallerThanTheScreenTurnsItsVisibleBand) {
  Open(64, 96);
  Bitmap front, back;
  MakePicture(front, 1, 64, 200);
  MakePicture(back, 2, 64, 64);
  // Shown from its row 40 on: the first frame starts there, at the top.
  FlipNowPlayingScreen(front, back, -40, 0, false, false, 1, 0);
  ASSERT_EQ(frames.size(), 18u);
  const uint16_t firstRow = frames[0].Pixel(32, 1);
  EXPECT_EQ(firstRow >> 14, 1);
  EXPECT_NEAR((firstRow >> 8) & 0x3F, 40, 2);
  EXPECT_EQ(frames[0].Pixel(32, 0), 0);
}

TEST_F(Transitions, RotationTurnsAndScalesInSixFramesAndNeedsPositiveExtents) {
  Open(96, 96);
  Bitmap picture;
  MakePicture(picture, 1, 20, 10);
  AnimateRotationPlus90(picture, 0, 40);
  AnimateRotationPlus90(picture, 40, 0);
  AnimateRotationMinus90(picture, -5, 40);
  EXPECT_TRUE(frames.empty());

  // Doubling: 20 x 10 grows by 4 x 2 a frame to 40 x 20, turned upright.
  for (bool plus : {true, false}) {
    frames.clear();
    plus ? AnimateRotationPlus90(picture, 20, 40) : AnimateRotationMinus90(picture, 20, 40);
    ASSERT_EQ(frames.size(), 6u);
    for (size_t i = 1; i < 6; i++) EXPECT_GE(frames[i].at - frames[i - 1].at, 10u);
    int minX = 96, maxX = -1, minY = 96, maxY = -1;
    const Frame& last = frames.back();
    for (int y = 0; y < 96; y++)
      for (int x = 0; x < 96; x++)
        if (last.Pixel(x, y) >> 14 == 1) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_NEAR(maxX - minX + 1, 20, 1) << plus;
    EXPECT_NEAR(maxY - minY + 1, 40, 1) << plus;
    EXPECT_NEAR((minX + maxX) / 2, 48, 1) << plus;
  }
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kFrameTimer));  // the callers' timer
}

TEST_F(Transitions, MinimizeCornerExcludesItsEdges) {
  struct Case {
    int width, shift, x, y;
    bool minimises;
  } cases[] = {
      {240, 0, 216, 14, true},  {240, 0, 215, 14, false}, {240, 0, 239, 15, false}, {240, 0, 239, 0, true},
      {480, 1, 431, 29, true},  {480, 1, 430, 29, false}, {480, 1, 479, 30, false},
  };
  for (const Case& c : cases) {
    Open(c.width, c.width * 4 / 3, c.shift);
    plat::ShowWindow(MainWindow, plat::SW_SHOW);
    MinimizeTick = 0;
    const uint32_t before = plat::GetTickCount();
    EXPECT_EQ(HandleMinimizeCornerTap(c.x, c.y), c.minimises ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(plat::IsIconic(MainWindow), c.minimises);
    EXPECT_EQ(MainScreen.Suspended != 0, c.minimises);
    if (c.minimises) {
      EXPECT_GE(MinimizeTick, before);
      EXPECT_EQ(MinimizeTick, plat::GetTickCount());
    } else {
      EXPECT_EQ(MinimizeTick, 0u);
      EXPECT_TRUE(frames.empty());
    }
    ScreenResume(MainScreen);
    TearDown();
  }
  MinimizeTick = 123;
  ClearMinimizeTick();
  EXPECT_EQ(MinimizeTick, 0u);
}

TEST_F(Transitions, AlbumFlowInfoSnapshotIsTakenUpright) {
  Open(48, 64);
  ScreenApplyRotation(MainScreen, kRotation90);
  ScreenWidth = MainScreen.ViewWidth;
  ScreenHeight = MainScreen.ViewHeight;
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 48; x++) *PhysicalPixel(MainScreen, x, y) = uint16_t(y << 8 | x);
  ASSERT_TRUE(BitmapCreate(FlowInfoPanelImage, MainScreen, 30, 20, 0, false, 0));
  for (int i = 0; i < 30 * 20; i++) FlowInfoPanelImage.Pixels[i] = uint16_t(0x8000 | i);
  StatusBarHeight = 16;
  SnapshotAlbumFlowInfo();
  EXPECT_EQ(MainScreen.Rotation, kRotation90);
  EXPECT_EQ(ScreenWidth, 64);
  EXPECT_EQ(ScreenHeight, 48);
  ASSERT_EQ(ScreenSnapshot1.Width, 30);
  ASSERT_EQ(ScreenSnapshot1.Height, 20);
  // Cut from the upright frame: the panel as drawn there, centred in its
  // 48 columns under the bar, the frame around it as it was.
  EXPECT_EQ(ScreenSnapshot1.Pixels[0], uint16_t(0x8000));
  EXPECT_EQ(ScreenSnapshot1.Pixels[19 * 30 + 29], uint16_t(0x8000 | (19 * 30 + 29)));
  EXPECT_EQ(ScreenSnapshot2.Pixels[16 * 48 + 8], uint16_t(16 << 8 | 8));
  EXPECT_EQ(ScreenSnapshot2.Width, 48);
  EXPECT_EQ(ScreenSnapshot2.Height, 64);
  BitmapRelease(FlowInfoPanelImage, true);

  // The folder browser's snapshot: its list on white.
  SnapshotFolderBrowser(ScreenSnapshot1);
  ASSERT_EQ(ScreenSnapshot1.Width, 48);
  for (int i = 0; i < 48 * 64; i++) ASSERT_EQ(ScreenSnapshot1.Pixels[i], 0xFFFF);
  BitmapRelease(ScreenSnapshot1, true);
  BitmapRelease(ScreenSnapshot2, true);
}
