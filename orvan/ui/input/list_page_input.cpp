// The list pages (Playlists, Songs, Artists, Albums) under the pen: the
// page's active list takes the press, the moves and the release, and a
// tapped row does what its list's rows do.
#include "orvan/ui/input/pen_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/lists/list_screens.h"

namespace {

// The page's own list, whose press is cancelled after every release
// besides that of the list that took it.
ScrollList* PageList(uint8_t state) {
  switch (state) {
    case 0: return PlaylistOpen ? &PlaylistEntriesList : &PlaylistsList;
    case 1: return &SongsList;
    case 2: return &ArtistsList;
    case 3: return &AlbumsList;
    default: return nullptr;
  }
}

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
  ScrollList* page = PageList(state);
  if (page && page != PressedList) ScrollListCancelPress(*page);
  PressedList = nullptr;
}

void ListPageInertiaStep(uint8_t state) {
  if (ScrollList* list = ActiveList(state)) ScrollListInertiaStep(*list);
}

void SwitchListPage(int page) { ShowListPage(page); }
int ArtistsRowCount() { return ScrollListGetCount(ArtistsList); }
int ArtistAlbumsRowCount() { return ScrollListGetCount(ArtistAlbumsList); }
int AlbumsRowCount() { return ScrollListGetCount(AlbumsList); }
