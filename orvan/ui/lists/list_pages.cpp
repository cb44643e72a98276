// The four list pages: white, the page's active list, the header bar.
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/header_bar.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screen_drawers.h"

namespace {

// The header bar is drawn last so that it stays above whatever the list paints. Without a list,
// only the white page and the header appear.
void DrawListPage(uint8_t screenState) {
  orvan::ScreenClear(orvan::MainScreen, 255);
  if (ScrollList* list = ActiveList(screenState)) DrawScrollList(*list, ViewRotation);
  DrawHeaderBar(HeaderBar);
}

}  // namespace

void DrawPlaylistsPage() { DrawListPage(uint8_t(Screen::Playlists)); }
void DrawSongsPage() { DrawListPage(uint8_t(Screen::Songs)); }
void DrawArtistsPage() { DrawListPage(uint8_t(Screen::Artists)); }
void DrawAlbumsPage() { DrawListPage(uint8_t(Screen::Albums)); }
