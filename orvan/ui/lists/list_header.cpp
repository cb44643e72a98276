// What the header bar shows over a list page, and the playing song's mark
// in the song lists.
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/header_bar.h"
#include "orvan/ui/bars/marquee_label.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/now_playing/now_playing_state.h"

namespace {

struct HeaderChoice {
  const ScrollList* list;
  const orvan::Bitmap* left;  // the back button, or none
};

// The title's list and the back button of a list page.
HeaderChoice ChooseHeader(int pageType) {
  switch (pageType) {
    case 0:
      return PlaylistOpen ? HeaderChoice{&PlaylistEntriesList, &PlaylistsButtonImage}
                          : HeaderChoice{&PlaylistsList, nullptr};
    case 1:
      return {&SongsList, nullptr};
    case 2:
      if (SubSongsOpen)
        return {&SubSongsList,
                ScrollListGetCount(ArtistAlbumsList) < 2 ? &ArtistsButtonImage : &AlbumsButtonImage};
      return ArtistOpen ? HeaderChoice{&ArtistAlbumsList, &ArtistsButtonImage} : HeaderChoice{&ArtistsList, nullptr};
    case 3:
      return SubSongsOpen ? HeaderChoice{&SubSongsList, &AlbumsButtonImage} : HeaderChoice{&AlbumsList, nullptr};
    default:
      return {nullptr, nullptr};
  }
}

}  // namespace

void UpdateHeaderButtons(int pageType) {
  if (DebugOn) DebugPrint(u"UpdateHeaderButtons %d", pageType);
  const HeaderChoice choice = ChooseHeader(pageType);
  // Not a list page (Now Playing's return to the folder browser, say): the
  // header stays as it is.
  if (!choice.list) return;
  const int s = ScreenScaleShift;
  const bool songLoaded = NowPlayingAlpha.load() == kSongLoaded;
  SetHeaderIcons(HeaderBar, choice.left, songLoaded ? &NowPlayingButtonImage : nullptr);
  if (songLoaded) {
    MarqueeLabelSetWidth(MarqueeLabel, ScreenWidth - (4 << s) - NowPlayingButtonImage.Width - BackButtonImage.Width,
                         ScreenWidth);
  } else {
    MarqueeLabelSetWidth(MarqueeLabel, ScreenWidth - (2 << s) - BackButtonImage.Width, ScreenWidth);
    WriteCurrentTrackInfo(u"", u"", u" ");
    WriteCurrentAlbum(u"");
  }
  SetHeaderTitle(HeaderBar, choice.list->title, TitleTextHeight, 400, 0xFFFFFF, 0x0A0A0A);
}

void SyncLists(plat::U16View path) {
  if (DebugOn) DebugText(u"SyncLists");
  const Screen previous = PrevScreen();
  ScrollToEntry(SongsList, path, previous != Screen::Songs);
  ScrollToEntry(SubSongsList, path, !((previous == Screen::Artists || previous == Screen::Albums) && SubSongsOpen));
  ScrollToEntry(PlaylistEntriesList, path, !(previous == Screen::Playlists && PlaylistOpen == 1));
}
