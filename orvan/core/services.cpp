#include "orvan/core/services.h"

// The model with no screens: every call is quiet.
PlayerView View = {
    .SyncLists = [](plat::U16View) {},
    .UpdateHeaderButtons = [](int) {},
    .PickRandomEntry = []() { return plat::U16(); },
    .ResetRowCacheScroll = []() {},
    .StopKineticScrolling = []() {},
    .UpdateTimeTexts = [](int) {},
    .PlaceTimeTexts = []() {},
    .UpdateTrackIndexText = []() {},
    .LoadNowPlayingPicture = [](plat::U16View) {},
    .SlideNowPlayingCover = [](int) {},
    .NowPlayingShowsTrackList = []() { return false; },
    .ShowNowPlayingFromRight = []() {},
    .ResetTrackList = [](int) {},
    .LoadTrackListTitles = []() {},
    .PM2Back = []() {},
    .RenderSongText = [](SongTextField, plat::U16View) {},
    .ReleaseSongText = [](SongTextField) {},
    .LayoutSongBar = []() {},
    .AssignAF = [](int) {},
    .SyncAlbumFlowToCurrent = []() {},
    .SetBatteryStatus = [](uint8_t, uint8_t) {},
    .WriteCurrentTrackInfo = [](plat::U16View, plat::U16View, plat::U16View) {},
};
