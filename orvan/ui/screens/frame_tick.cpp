#include "orvan/ui/screens/frame_tick.h"

#include "orvan/core/caches/list_thumbnail_worker.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/services.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/startup_steps.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/album_flow/album_flow_moves.h"

using orvan::MainScreen;

namespace {

// What the list pages draw over themselves.
void DrawListPageBars() {
  DrawStatusBar();
  DrawBotBar(0);
  DrawCreditLine();
}

}  // namespace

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
  if (screenState == 2) return ArtistOpen && !SubSongsOpen;
  if (screenState == 3) return !SubSongsOpen;
  return false;
}

void DrawListPage(uint8_t screenState) {
  switch (screenState) {
    case 0: DrawPlaylistsPage(); break;
    case 1: DrawSongsPage(); break;
    case 2: DrawArtistsPage(); break;
    case 3: DrawAlbumsPage(); break;
    default: break;
  }
}

void UpdateFrame() {
  orvan::ScreenBeginDraw(MainScreen);
  const uint8_t state = Settings.ScreenState;
  switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
      DrawListPage(state);
      DrawListPageBars();
      // A pulse, not a set: one that arrives during a pass is lost and the
      // next frame pulses again.
      if (ListPageWantsThumbnails(state)) WakeListWorker(state);
      break;
    case 4:
      DrawNowPlayingScreen(0);
      DrawStatusBar();
      DrawCreditLine();
      break;
    case 5:
      DrawAlbumFlowScreen(AlbumFlowSpeedStep(Move2PrevAlbumFlow, Move2NextAlbumFlow));
      DrawStatusBar();
      DrawFlowButtons();
      break;
    case 6:
      DrawFolderBrowserScreen();
      if (FolderRowPressed) {
        orvan::ScreenSelectObject(MainScreen, &BlackBrush);
        orvan::ScreenFillRectRotated(MainScreen, FolderPressRect[0], FolderPressRect[1], FolderPressRect[2],
                                     FolderPressRect[3], 15, ViewRotation);
      }
      break;
    case 7:
      DrawAboutPage();
      DrawStatusBar();
      DrawBotBar(0);
      break;
    default:  // no screen: nothing between begin and present
      break;
  }
  orvan::ScreenEndDraw(MainScreen);
  orvan::ScreenPresent(MainScreen);
}

void RedrawScreenState(uint8_t screenState) {
  // Into the back buffer only: the caller fades it in. Artists, Albums and
  // About fade in the unchanged buffer and the next frame tick draws them.
  switch (screenState) {
    case 0:
    case 1:
      DrawListPage(screenState);
      DrawListPageBars();
      break;
    case 4:
      DrawNowPlayingScreen(0);
      DrawStatusBar();
      break;
    case 5:
      DrawAlbumFlowScreen(0.0f);
      DrawStatusBar();
      DrawFlowButtons();
      break;
    case 6:
      orvan::ScreenClear(MainScreen, 0xFF);
      DrawFolderBrowserScreen();
      break;
    default:
      break;
  }
}
