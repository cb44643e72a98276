// The album flow on a 320x240 memory screen: covers in their slots, the
// default cover of an item not loaded, the morph of a drag, the captions,
// the info panel's flow behind it, the paced moves and snaps, entering and
// leaving, and the pen-up's bands.
#include <gtest/gtest.h>

#include <vector>

#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/touch_records.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/ui/album_flow/album_flow_draw.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_model.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/display/display_setup.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "tests/graphics/screen_fixture.h"

using orvan::MainScreen;

namespace {

constexpr uint16_t kDefault = 0x5555;
constexpr int kCover = 100, kSide = 20 + kCover / 2, kBaseline = 200;

plat::LResult Quiet(plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
  return m == plat::WM_CREATE ? 0 : plat::DefWindowProc(h, m, w, l);
}

// Album n's own cover colour.
uint16_t Colour(int n) { return uint16_t(0x0841 * (n % 30 + 1)); }

class Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    plat::RegisterWindowClass(u"FlowTest", Quiet);
    MainWindow = plat::CreateWindow(u"FlowTest", u"FlowTest", 0, 0, 0, 10, 10, plat::Hwnd::None);
    orvan::testing::ScreenSpec spec;
    spec.width = 320;
    spec.height = 240;
    ASSERT_TRUE(orvan::testing::OpenTestScreen(MainScreen, spec));
    ScreenWidth = 320;
    ScreenHeight = 240;
    ScreenScaleShift = 0;
    FlowCoverSize = kCover;
    FlowSideWidth = kSide;
    FlowBaseline = kBaseline;
    ASSERT_TRUE(orvan::BitmapCreate(DefaultCoverImage, MainScreen, kCover, kCover, 0x55, false, 0));
    Settings.StatusBarShown = 0;
    StatusBarAlpha = 0;
    ClearLibraryLists();
    frames.clear();
    plat::SetFrameWatcher([this] { frames.push_back(plat::NowMs()); });
  }
  void TearDown() override {
    plat::SetFrameWatcher({});
    AssignAF(0);
    ClearLibraryLists();
    for (orvan::Bitmap* b : {&DefaultCoverImage, &FlowAlbumCaptionImage, &FlowArtistCaptionImage, &FlowSongTitleImage,
                             &FlowInfoPanelImage})
      orvan::BitmapRelease(*b, true);
    orvan::ScreenClose(MainScreen);
    orvan::ScreenDestroy(MainScreen);
    plat::GetDisplaySetup() = plat::DisplaySetup{};
    plat::ResetDisplay();
    MainWindow = plat::Hwnd::None;
    plat::ResetWindowSystem();
    plat::UseVirtualClock(false);
    Settings = SettingsRecord{};
    FlowInfoShown = 0;
    FlowEntryStage = 0;
    FlowMoveDirection = 0;
  }

  // n albums; those in `loaded` carry their own cover, as the UI thread
  // leaves them.
  void Albums(int n, std::vector<int> loaded) {
    for (int i = 0; i < n; ++i) AlbumFolders.push_back({u"\\Storage Card\\A" + plat::FromUtf8(std::to_string(i)), 0, 0});
    AssignAF(n);
    for (int i : loaded) Load(i, kFlowLoadedByUi);
  }
  void Load(int n, uint8_t state) {
    AlbumFlowItem& item = *FlowItem(n);
    ASSERT_TRUE(orvan::BitmapCreate(item.Cover, MainScreen, kCover, kCover, 0, false, 0));
    std::fill(item.Cover.Pixels, item.Cover.Pixels + kCover * kCover, Colour(n));
    item.Album = u"Album " + plat::FromUtf8(std::to_string(n));
    item.Artist = u"Artist";
    item.LoadState.store(state);
  }
  // The flow at rest around centre n, its neighbours in their slots.
  void Rest(int n) {
    SetFlowCenter(n);
    FlowCurrent = n - 1;
    FlowEntryAlbum = FlowCurrent;
    CenterFlowCover(n);
    PlaceFlowCover(FlowLeft1, kFlowLeft, 0);
    PlaceFlowCover(FlowRight1, kFlowRight, 0);
    PlaceFlowCover(FlowLeft2, kFlowLeft, -(kSide >> 1));
    PlaceFlowCover(FlowRight2, kFlowRight, kSide >> 1);
    FlowEntryStage = 2;
  }
  plat::DisplayPicture Draw(float offset) {
    orvan::ScreenBeginDraw(MainScreen);
    DrawAlbumFlowScreen(offset);
    orvan::ScreenEndDraw(MainScreen);
    orvan::ScreenPresent(MainScreen);
    return plat::ReadDisplayPicture();
  }
  static uint16_t At(const plat::DisplayPicture& p, int x, int y) { return p.pixels[size_t(y * p.width + x)]; }
  // First and last column of the colour on row y; -1, -1 when absent.
  static std::pair<int, int> Span(const plat::DisplayPicture& p, uint16_t colour, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < p.width; ++x)
      if (At(p, x, y) == colour) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  std::vector<uint64_t> frames;
};

const int kRow = kBaseline - kCover / 2;  // a row through every cover

}  // namespace

TEST_F(Flow, SlotsAtRestAndCoversNotLoaded) {
  Albums(5, {3});
  Rest(3);  // neighbours not loaded: the default cover stands in
  auto shot = Draw(0);
  EXPECT_EQ(Span(shot, Colour(3), kRow).first, (320 - kCover) / 2);
  EXPECT_EQ(At(shot, kSide / 2, kRow), kDefault);        // first left slot
  EXPECT_EQ(At(shot, 320 - kSide / 2, kRow), kDefault);  // first right slot
  EXPECT_EQ(At(shot, 160, kBaseline - kCover - 2), 0);   // ground above the covers

  // The cache thread loads the right neighbour: the next frame shapes it.
  Load(4, kFlowLoadedByCache);
  shot = Draw(0);
  EXPECT_EQ(FlowItem(4)->LoadState.load(), kFlowLoadedByUi);
  EXPECT_EQ(At(shot, 320 - kSide / 2, kRow), Colour(4));

  // A centre not loaded is captioned with its folder, without an artist.
  AssignAF(5);
  SetFlowCenter(2);
  RenderFlowCaptions();
  EXPECT_GT(FlowAlbumCaptionImage.Width, 0);
  EXPECT_FALSE(orvan::BitmapHasPixels(FlowArtistCaptionImage));
  Load(2, kFlowLoadedByUi);
  RenderFlowCaptions();
  EXPECT_TRUE(orvan::BitmapHasPixels(FlowArtistCaptionImage));
}

// Warps are kept only for the items that can be on screen: the centre and
// three a side. Browsing on frees the others.
TEST_F(Flow, WarpsAreKeptNearTheCentreOnly) {
  std::vector<int> all;
  for (int n = 1; n <= 30; ++n) all.push_back(n);
  Albums(30, all);
  for (int centre : {5, 6, 7, 20, 27}) {
    Rest(centre);
    Draw(0);
    Draw(kSide * 0.3f);   // a drag that brings in the previous album's third neighbour
    Draw(-kSide * 0.3f);  // and the next one's
    Draw(0);
    for (int n = 1; n <= 30; ++n)
      EXPECT_EQ(orvan::BitmapHasPixels(FlowItem(n)->Warped), std::abs(n - centre) <= 3) << centre << " " << n;
  }
}

// The flow drawn into a turned view is the same picture, turned.
TEST_F(Flow, ATurnedViewShowsTheSamePicture) {
  Albums(5, {1, 2, 3, 4, 5});
  std::vector<plat::DisplayPicture> upright;
  for (float offset : {0.0f, kSide * 0.3f, -kSide * 0.6f}) {
    Rest(3);
    upright.push_back(Draw(offset));
  }
  orvan::testing::ScreenSpec spec;
  spec.width = 240;
  spec.height = 320;
  spec.orientation = plat::kOrientation90;
  ASSERT_TRUE(orvan::testing::OpenTestScreen(MainScreen, spec));
  orvan::ScreenApplyRotation(MainScreen, orvan::kRotation90);
  ASSERT_TRUE(orvan::ViewRunsByColumns(MainScreen));
  size_t i = 0;
  for (float offset : {0.0f, kSide * 0.3f, -kSide * 0.6f}) {
    Rest(3);
    const plat::DisplayPicture turned = Draw(offset);
    ASSERT_EQ(turned.width, 320);
    EXPECT_TRUE(turned.pixels == upright[i].pixels) << offset;
    EXPECT_TRUE(orvan::BitmapHasPixels(FlowItem(3)->WarpedView)) << offset;
    ++i;
  }
}

TEST_F(Flow, DragMorphsTheCentreAndTheIncomingCover) {
  Albums(5, {1, 2, 3, 4, 5});
  struct Case {
    float offset;
    int centreStep, incoming, incomingStep;
  } cases[] = {
      {kSide / 20.0f, 0, 2, 4},  // below a tenth of a slot: no morph yet
      {kSide * 0.3f, 3, 2, 1},
      {kSide * 0.6f, 4, 2, 0},  // past four tenths: held at the side shape
      {-kSide / 20.0f, 0, 4, 4},
      {-kSide * 0.6f, 4, 4, 0},
  };
  for (const Case& c : cases) {
    Rest(3);
    const auto rest = Span(Draw(0), Colour(3), kRow);
    const auto shot = Draw(c.offset);
    EXPECT_EQ(FlowItem(3)->WarpStep, c.centreStep) << c.offset;
    EXPECT_EQ(FlowItem(c.incoming)->WarpStep, c.incomingStep) << c.offset;
    // Both already move with the finger.
    const auto moved = Span(shot, Colour(3), kRow);
    ASSERT_GE(moved.first, 0) << c.offset;
    if (c.offset > 0)
      EXPECT_GT(moved.first, rest.first) << c.offset;
    else
      EXPECT_LT(moved.first, rest.first) << c.offset;
  }
}

TEST_F(Flow, OneAlbumDragsAlone) {
  Albums(1, {1});
  Rest(1);
  EXPECT_EQ(FlowLeft1 + FlowRight1 + FlowLeft2 + FlowRight2, 0);
  const auto shot = Draw(20);
  EXPECT_GT(Span(shot, Colour(1), kRow).first, (320 - kCover) / 2);
  EXPECT_EQ(At(shot, 5, kRow), 0);
}

TEST_F(Flow, CaptionsAndInfoPanel) {
  Albums(3, {1, 2, 3});
  Rest(2);
  StatusBarAlpha = 32;
  ASSERT_TRUE(orvan::BitmapCreate(SongBarImage, MainScreen, 320, 40, 0, false, 0));
  ASSERT_TRUE(orvan::BitmapCreate(FlowSongTitleImage, MainScreen, 60, 10, 0, false, 0));
  std::fill(FlowSongTitleImage.Pixels, FlowSongTitleImage.Pixels + 600, uint16_t(0xF800));
  FlowSongTitleImage.Pixels[0] = 0;  // the key
  FlowTitleX = 130;
  auto titleShown = [&](const plat::DisplayPicture& p) { return Span(p, 0xF800, 0).first >= 0 || [&] {
      for (int y = 200; y < 240; ++y)
        if (Span(p, 0xF800, y).first >= 0) return true;
      return false;
    }(); };
  EXPECT_TRUE(titleShown(Draw(0)));
  // Another album in the centre: no song title.
  FlowCurrent = 0;
  EXPECT_FALSE(titleShown(Draw(0)));
  FlowCurrent = 1;
  // With the info panel up, no captions, and the covers behind it rest.
  FlowInfoShown = 1;
  const auto shot = Draw(30);
  EXPECT_FALSE(titleShown(shot));
  EXPECT_EQ(At(shot, kSide / 2, kRow), Colour(1));
  orvan::BitmapRelease(SongBarImage, true);
}

TEST_F(Flow, CentreAbove255IsItself) {
  Albums(300, {290, 289, 291});
  Rest(290);
  EXPECT_EQ(FlowCenter.load(), 290);
  EXPECT_EQ(At(Draw(0), 160, kRow), Colour(290));
}

TEST_F(Flow, MovesAndSnapsArePaced) {
  Albums(4, {1, 2, 3, 4});
  Rest(1);
  struct Case {
    void (*move)(int);
    int fast;
    size_t frames;
    int current, centreStep;
  } cases[] = {
      {Move2NextAlbumFlow, 0, 5, 1, 0},
      {Move2NextAlbumFlow, 1, 2, 2, 4},  // the new centre keeps its side shape
      {Move2PrevAlbumFlow, 0, 5, 1, 0},
      {Move2PrevAlbumFlow, 0, 5, 0, 0},
      {Move2PrevAlbumFlow, 0, 0, 0, 0},  // at the start: nothing moves
  };
  for (const Case& c : cases) {
    frames.clear();
    c.move(c.fast);
    EXPECT_EQ(frames.size(), c.frames);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 33u);
    EXPECT_EQ(FlowCurrent, c.current);
    EXPECT_EQ(FlowCenter.load(), c.current + 1);
    EXPECT_EQ(FlowItem(FlowCenter)->WarpStep, c.centreStep);
    if (c.fast) {
      // The snap flattens it in four paced frames.
      FlowMoveDirection = 2;
      frames.clear();
      FinishAlbumFlowMove();
      EXPECT_EQ(frames.size(), 4u);
      for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 33u);
      EXPECT_EQ(FlowItem(FlowCenter)->WarpStep, 0);
      EXPECT_EQ(FlowMoveDirection, 0);
    }
  }
  // Before the entry has placed the neighbours, moves wait.
  FlowEntryStage = 1;
  Move2NextAlbumFlow(0);
  EXPECT_EQ(FlowCurrent, 0);
}

TEST_F(Flow, EnterAndLeave) {
  // No table: entering does nothing.
  Settings.NoAlbumFlow = 0;
  Settings.ScreenState = 4;
  EnterAlbumFlow(0);
  EXPECT_EQ(Settings.ScreenState, 4);

  Albums(3, {1, 2, 3});
  PlayList = {{u"\\Storage Card\\A1\\01.mp3", 0, 0}};
  CurrentIndex = 0;
  Settings.NoAlbumFlow = 1;
  EnterAlbumFlow(0);
  EXPECT_EQ(Settings.ScreenState, 4);
  Settings.NoAlbumFlow = 0;

  // An ordinal from a larger table never passes the end.
  PlayList = {{u"\\Storage Card\\Elsewhere\\01.mp3", 0, 0}};
  FlowCurrent = 9;
  EnterAlbumFlow(0);
  EXPECT_EQ(Settings.ScreenState, 5);
  EXPECT_EQ(ViewRotation, 0);
  EXPECT_EQ(FlowCurrent, 2);
  EXPECT_EQ(FlowCenter.load(), 3);
  EXPECT_TRUE(plat::TimerRunning(MainWindow, kAlbumFlowEntryTimer));
  // Leaving before the entry ticks have run stops them.
  LeaveAlbumFlow();
  EXPECT_EQ(Settings.ScreenState, 4);
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kAlbumFlowEntryTimer));
  EXPECT_EQ(AFAbort.load(), 1);

  // Entering again centres on the playing album; the two ticks place the
  // neighbours and let moves run.
  PlayList = {{u"\\Storage Card\\A1\\01.mp3", 0, 0}};
  EnterAlbumFlow(0);
  EXPECT_EQ(FlowCurrent, 1);
  EXPECT_EQ(FlowEntryStage, 0);
  AlbumFlowEntryTick();
  EXPECT_EQ(FlowEntryStage, 1);
  AlbumFlowEntryTick();
  EXPECT_EQ(FlowEntryStage, 2);
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kAlbumFlowEntryTimer));
  EXPECT_EQ(FlowItem(1)->WarpStep, 4);
  EXPECT_EQ(FlowItem(3)->WarpStep, 4);
  LeaveAlbumFlow();
}

// A new song in another album walks the flow there: fast moves of two
// frames each, then the four-frame snap that flattens the new centre; the
// playing album is then the one shown. Back in the shown album nothing moves.
TEST_F(Flow, ANewSongsAlbumWalksTheFlowThere) {
  Albums(5, {1, 2, 3, 4, 5});
  Rest(1);
  Settings.ScreenState = 5;
  struct Case {
    const char16_t* song;
    int current;
    size_t frames;
  } cases[] = {{u"\\Storage Card\\A3\\01.mp3", 3, 3 * 2 + 4},
               {u"\\Storage Card\\A1\\02.mp3", 1, 2 * 2 + 4},
               {u"\\Storage Card\\A1\\03.mp3", 1, 0}};
  for (const Case& c : cases) {
    PlayList = {{c.song, 0, 0}};
    CurrentIndex = 0;
    frames.clear();
    SyncAlbumFlowToCurrent();
    EXPECT_EQ(FlowCurrent, c.current);
    EXPECT_EQ(FlowCenter.load(), c.current + 1);
    EXPECT_EQ(FlowEntryAlbum, c.current);
    EXPECT_EQ(FlowItem(FlowCenter)->WarpStep, 0);
    EXPECT_EQ(FlowMoveDirection, 0);
    EXPECT_EQ(frames.size(), c.frames);
  }
  // Outside the flow the model alone moves on.
  Settings.ScreenState = 4;
  PlayList = {{u"\\Storage Card\\A4\\01.mp3", 0, 0}};
  frames.clear();
  SyncAlbumFlowToCurrent();
  EXPECT_EQ(FlowCurrent, 1);
  EXPECT_TRUE(frames.empty());
}

// Leaving after browsing away from the playing album fades the screen out;
// leaving on it does not.
TEST_F(Flow, LeavingAnotherAlbumFadesOut) {
  Albums(3, {1, 2, 3});
  PlayList = {{u"\\Storage Card\\A0\\01.mp3", 0, 0}};
  CurrentIndex = 0;
  Settings.ScreenState = 4;
  Settings.NoAlbumFlow = 0;
  std::vector<size_t> counts;
  for (bool browse : {false, true}) {
    EnterAlbumFlow(0);
    ASSERT_EQ(Settings.ScreenState, 5);
    AlbumFlowEntryTick();
    AlbumFlowEntryTick();
    if (browse) Move2NextAlbumFlow(0);
    EXPECT_EQ(FlowCurrent != FlowEntryAlbum, browse);
    frames.clear();
    LeaveAlbumFlow();
    EXPECT_EQ(Settings.ScreenState, 4);
    counts.push_back(frames.size());
  }
  EXPECT_EQ(counts[0], 0u);
  EXPECT_GT(counts[1], 3u) << "the fade's frames";
}

// While the display is dark, turning into the album flow shows no frame
// and leaves the frame tick stopped; the display coming back starts it.
TEST_F(Flow, EnteringWhileTheDisplayIsDarkShowsNothing) {
  Albums(3, {1, 2, 3});
  PlayList = {{u"\\Storage Card\\A1\\01.mp3", 0, 0}};
  CurrentIndex = 0;
  Settings.ScreenState = 4;
  Settings.NoAlbumFlow = 0;
  plat::KillTimer(MainWindow, kFrameTimer);
  LcdOff = 1;
  EnterAlbumFlow(orvan::kRotation90);
  EXPECT_EQ(Settings.ScreenState, 5);
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kFrameTimer));
  LeaveAlbumFlow();
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(plat::TimerRunning(MainWindow, kFrameTimer));
  LcdOff = 0;
  EnterAlbumFlow(0);
  EXPECT_TRUE(plat::TimerRunning(MainWindow, kFrameTimer));
  LeaveAlbumFlow();
}

TEST_F(Flow, PenUpOnTheBands) {
  Albums(4, {1, 2, 3, 4});
  Rest(2);
  Settings.ScreenState = 5;
  auto tap = [](int downX, int downY, int upX, int upY) {
    DragActive = 1;
    TouchDownX = downX;
    TouchDownY = downY;
    TouchDownTick = plat::GetTickCount();
    plat::Sleep(60);
    AlbumFlowPenUp(upX, upY);
    DragActive = 0;
  };
  const AlbumFlowItem& z = *FlowItem(2);
  struct Case {
    int downX, downY, upX, upY, current;
  } cases[] = {
      {10, 100, 12, 101, 0},                // left band: back one album
      {312, 100, 310, 100, 1},              // right band: forward
      {z.X + 4, 100, z.X - 2, 100, 1},      // starts on the cover, ends on the band
      {310, 100, 300, 60, 1},               // moved too far for a tap
  };
  for (const Case& c : cases) {
    tap(c.downX, c.downY, c.upX, c.upY);
    EXPECT_EQ(FlowCurrent, c.current) << c.downX << "," << c.upX;
  }
  // The info button turns the centre cover to its panel and back.
  ASSERT_TRUE(orvan::BitmapCreate(AlbumBackImage, MainScreen, 50, 50, 0x33, false, 0));
  CoverSize = 140;
  FlowInfoX = 280;
  FlowButtonY = 200;
  for (uint8_t shown : {1, 0}) {
    FlowInfoPressed = 1;
    frames.clear();
    AlbumFlowPenUp(300, 220);
    EXPECT_EQ(FlowInfoShown, shown);
    EXPECT_FALSE(frames.empty());  // the card turned
    EXPECT_EQ(FlowInfoPressed, 0);
  }
  EXPECT_EQ(FlowInfoPanelImage.Width, CoverSize - 20);
  orvan::BitmapRelease(AlbumBackImage, true);

  // A double tap on the bottom band leaves.
  AlbumFlowPenUp(160, 235);
  EXPECT_EQ(Settings.ScreenState, 5);
  plat::Sleep(100);
  AlbumFlowPenUp(165, 236);
  EXPECT_EQ(Settings.ScreenState, 4);
}
