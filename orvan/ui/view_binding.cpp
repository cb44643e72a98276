/*
 * Fills the core's view table with the screens' own functions, so that the core reaches the
 * screens through the entries of View. The included headers supply the functions being stored, and
 * none of them is called while the table is filled.
 */
#include "orvan/ui/view_binding.h"

#include "orvan/core/services.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/screens/transitions.h"

void BindPlayerView() {
  // The assignment replaces the whole table, so an entry set earlier is lost. Designators must
  // keep the order of PlayerView's members, and a member left out falls back to its default or
  // empty value.
  View = PlayerView{
      .SyncLists = SyncLists,
      .UpdateHeaderButtons = UpdateHeaderButtons,
      .PickRandomEntry = PickRandomEntry,
      .ResetRowCacheScroll = ResetRowCacheScroll,
      .StopKineticScrolling = StopKineticScrolling,
      .UpdateTimeTexts = UpdateTimeTexts,
      .PlaceTimeTexts = PlaceTimeTexts,
      .UpdateTrackIndexText = UpdateTrackIndexText,
      .LoadNowPlayingPicture = LoadNowPlayingPicture,
      .SlideNowPlayingCover = SlideNowPlayingCover,
      .NowPlayingShowsTrackList = NowPlayingShowsTrackList,
      .ShowNowPlayingFromRight = ShowNowPlayingFromRight,
      .ResetTrackList = ResetTrackList,
      .LoadTrackListTitles = LoadTrackListTitles,
      .PM2Back = PM2Back,
      .RenderSongText = RenderSongText,
      .ReleaseSongText = ReleaseSongText,
      .LayoutSongBar = LayoutSongBar,
      .AssignAF = AssignAF,
      .SyncAlbumFlowToCurrent = SyncAlbumFlowToCurrent,
      .SetBatteryStatus = SetBatteryStatus,
      .WriteCurrentTrackInfo = WriteCurrentTrackInfo,
  };
}
