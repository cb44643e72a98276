#include "orvan/ui/screens/frame_tick.h"

#include "orvan/core/caches/list_thumbnail_worker.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/phone/power_events.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_table.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/window/window.h"

using orvan::MainScreen;

namespace {

// What the list pages draw over themselves.
void DrawListPageBars() {
  DrawStatusBar();
  DrawBotBar(0);
  DrawCreditLine();
}

}  // namespace

void StartFrameTick() {
  if (!LcdOff) plat::SetTimer(MainWindow, kFrameTimer, 60);
}

float AlbumFlowSpeedStep(void (*back)(int fast), void (*forward)(int fast)) {
  const float quarter = float(FlowSideWidth >> 2);
  const float half = float(FlowSideWidth >> 1);
  if (FlowSpeed == 0.0f) {
    FlowMoveDirection = 0;
    return 0.0f;
  }
  if (FlowSpeed > quarter) {  // dragged to the right: the previous album
    if (FlowSpeed > half) {
      back(1);
      if (DragActive) FlowSpeed -= half;
    } else {
      back(0);
      FlowSpeed = 0.0f;
    }
    if (!DragActive) FlowMoveDirection = 1;
    return 0.0f;
  }
  if (FlowSpeed < -quarter) {  // dragged to the left: the next album
    if (FlowSpeed < -half) {
      forward(1);
      if (DragActive) FlowSpeed += half;
    } else {
      forward(0);
      FlowSpeed = 0.0f;
    }
    if (!DragActive) FlowMoveDirection = 2;
    return 0.0f;
  }
  return FlowSpeed;  // the covers follow the finger
}

bool ListPageWantsThumbnails(uint8_t screenState) {
  if (Screen(screenState) == Screen::Artists) return ArtistOpen && !SubSongsOpen;
  if (Screen(screenState) == Screen::Albums) return !SubSongsOpen;
  return false;
}

void DrawListPage(uint8_t screenState) {
  if (const ScreenRow* row = ScreenRowOf(screenState); row && row->drawPage) row->drawPage();
}

void DrawListPageFrame() {
  const uint8_t state = Settings.ScreenState;
  DrawListPage(state);
  DrawListPageBars();
  // A pulse, not a set: one that arrives during a pass is lost and the
  // next frame pulses again.
  if (ListPageWantsThumbnails(state)) WakeListWorker(state);
}

void DrawNowPlayingFrame() {
  DrawNowPlayingScreen(0);
  DrawStatusBar();
  DrawCreditLine();
}

void DrawAlbumFlowFrame() {
  DrawAlbumFlowScreen(AlbumFlowSpeedStep(Move2PrevAlbumFlow, Move2NextAlbumFlow));
  DrawStatusBar();
  DrawFlowButtons();
}

void DrawFolderBrowserFrame() {
  DrawFolderBrowserScreen();
  if (FolderRowPressed) {
    orvan::ScreenSelectObject(MainScreen, &BlackBrush);
    orvan::ScreenFillRectRotated(MainScreen, FolderPressRect[0], FolderPressRect[1], FolderPressRect[2],
                                 FolderPressRect[3], 15, ViewRotation);
  }
}

void DrawAboutFrame() {
  DrawAboutPage();
  DrawStatusBar();
  DrawBotBar(0);
}

void UpdateFrame() {
  orvan::ScreenBeginDraw(MainScreen);
  // No screen draws nothing between begin and present.
  if (const ScreenRow* row = ShownScreenRow(); row && row->drawFrame) row->drawFrame();
  orvan::ScreenEndDraw(MainScreen);
  orvan::ScreenPresent(MainScreen);
}

void RedrawPlaylistsPage() {
  DrawPlaylistsPage();
  DrawListPageBars();
}

void RedrawSongsPage() {
  DrawSongsPage();
  DrawListPageBars();
}

void RedrawNowPlaying() {
  DrawNowPlayingScreen(0);
  DrawStatusBar();
}

void RedrawAlbumFlow() {
  DrawAlbumFlowScreen(0.0f);
  DrawStatusBar();
  DrawFlowButtons();
}

void RedrawFolderBrowser() {
  orvan::ScreenClear(MainScreen, 0xFF);
  DrawFolderBrowserScreen();
}

void RedrawScreenState(uint8_t screenState) {
  // Into the back buffer only: the caller fades it in. Artists, Albums and
  // About fade in the unchanged buffer and the next frame tick draws them.
  if (const ScreenRow* row = ScreenRowOf(screenState); row && row->redraw) row->redraw();
}
