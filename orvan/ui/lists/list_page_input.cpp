// The list pages (Playlists, Songs, Artists, Albums) under the pen: the
// page's active list takes the press, the moves and the release, and a
// tapped row does what its list's rows do.
#include "orvan/core/control/player_module.h"
#include "orvan/core/services.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/header_bar.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/screen_table.h"
#include "orvan/ui/input/touch_dispatch.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screens/frame_tick.h"

namespace {

// The list that took the last press, until the release is finished.
ScrollList* PressedList = nullptr;

}  // namespace

int ListPageTouchDown(uint8_t state, int x, int y) {
  PressedList = ActiveList(state);
  if (!PressedList) return 0;
  return ScrollListTouchDown(*PressedList, x, y, &LastTouchY, &LastMoveTick);
}

void ListPageTouchMove(uint8_t state, int x, int y, int dy, uint32_t dt) {
  if (ScrollList* list = ActiveList(state)) ScrollListTouchMove(*list, x, y, double(dy), int32_t(dt));
}

bool ListPageTouchUp(uint8_t state, int x, int y, bool slow) {
  ScrollList* list = ActiveList(state);
  PressedList = list;
  if (!list) return false;
  plat::U16 text;
  if (!ScrollListTouchUp(*list, x, y, slow, &text)) return false;
  TapListRow(state, text);
  return true;
}

void ListPageFinish(uint8_t state) {
  if (PressedList) ScrollListCancelPress(*PressedList);
  const ScreenRow* row = ScreenRowOf(state);
  ScrollList* page = row && row->pageList ? row->pageList() : nullptr;
  if (page && page != PressedList) ScrollListCancelPress(*page);
  PressedList = nullptr;
}

void ListPageInertiaStep(uint8_t state) {
  if (ScrollList* list = ActiveList(state)) ScrollListInertiaStep(*list);
}

// The page's own top list, whose press is cancelled after every release
// besides that of the list that took it (the Playlists and Songs pages'
// are their active lists).
ScrollList* ArtistsTopList() { return &ArtistsList; }
ScrollList* AlbumsTopList() { return &AlbumsList; }

// The shown page's pen events, as the screen table routes them.
int ListPagePenDown(int x, int y) {
  if (PressBotButton(x, y)) return 0;
  if (HeaderTouchDown(HeaderBar, x, y)) return 0;
  DragActive = uint8_t(ListPageTouchDown(Settings.ScreenState, x, y) ? 1 : 0);
  return DragActive;
}

void ListPagePenMove(int, int dy, uint32_t dt) { ListPageTouchMove(Settings.ScreenState, TouchX, TouchY, dy, dt); }

void ListPageRelease(int x, int y, bool slow) {
  const uint8_t state = Settings.ScreenState;  // a tapped row may change it
  if (!ListPageTouchUp(state, x, y, slow)) ListScreenPenUp(x, y);
  ListPageFinish(state);
  DragActive = 0;
  ResetBotButton();
  UpdateFrame();
}

void ListPageKineticStep() { ListPageInertiaStep(Settings.ScreenState); }

void SwitchListPage(int page) { ShowListPage(page); }
int ArtistsRowCount() { return ScrollListGetCount(ArtistsList); }
int ArtistAlbumsRowCount() { return ScrollListGetCount(ArtistAlbumsList); }
int AlbumsRowCount() { return ScrollListGetCount(AlbumsList); }
