// The four list pages: white, the page's active list, the header bar.
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/primitives.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/header_bar.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/screen_drawers.h"

namespace {

void DrawListPage(uint8_t screenState) {
  orvan::ScreenClear(orvan::MainScreen, 255);
  if (ScrollList* list = ActiveList(screenState)) DrawScrollList(*list, ViewRotation);
  DrawHeaderBar(HeaderBar);
}

}  // namespace

void DrawPlaylistsPage() { DrawListPage(0); }
void DrawSongsPage() { DrawListPage(1); }
void DrawArtistsPage() { DrawListPage(2); }
void DrawAlbumsPage() { DrawListPage(3); }
