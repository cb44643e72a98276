// The list pages on a memory screen: the display opened at a chosen size
// and scale, the interface sizes and texts the lists use, a throw-away
// device, and the library's lists emptied before and after.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graphics/screen_fixture.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/album_flow/album_flow_items.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/skin/interface_texts.h"
#include "platform/system/clock.h"
#include "support/temp_device.h"

namespace test {

class ListScreenTest : public ::testing::Test {
 public:
  TempDevice device;

  // Opens the display at width x height with the scale shift s.
  void OpenScreen(int width, int height, int s) {
    orvan::testing::ScreenSpec spec;
    spec.width = width;
    spec.height = height;
    ASSERT_TRUE(orvan::testing::OpenTestScreen(orvan::MainScreen, spec));
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenScaleShift = s;
    ViewRotation = 0;
    StatusBarHeight = 16 << s;
    ScaledPixel = uint8_t(1 << s);
    RowTextHeight = uint8_t(14 << s);
    TitleTextHeight = uint8_t(15 << s);
    BotBarTop = height - (40 << s);
  }

  void SetUp() override {
    ClearLibraryLists();
    Settings = SettingsRecord{};
    DebugOn = 0;
    PlayShuffle = 0;
    PlaylistOpen = ArtistOpen = SubSongsOpen = 0;
    s_song = u"song", s_Songs = u"songs", s_artist = u"artist", s_Artists = u"artists";
    s_album = u"album", s_Albums = u"albums", s_Playlist = u"playlist", s_Playlists = u"playlists";
    s_Shuffle = u"Shuffle", s_ShuffleAlbums = u"Shuffle Albums", s_AllSongs = u"All Songs";
    AudioInspector = CreateAudioFileInfo();
    // Slides and waits run on the virtual clock.
    plat::UseVirtualClock(true);
    plat::BindClockToThisThread();
    OpenScreen(240, 320, 0);
  }
  void TearDown() override {
    for (ScrollList* list :
         {&SongsList, &AlbumsList, &SubSongsList, &ArtistsList, &ArtistAlbumsList, &PlaylistsList, &PlaylistEntriesList})
      ScrollListClear(*list);
    AssignAF(0);
    ClearLibraryLists();
    DestroyAudioFileInfo(AudioInspector);
    AudioInspector = nullptr;
    orvan::ScreenClose(orvan::MainScreen);
    orvan::ScreenDestroy(orvan::MainScreen);
    plat::UseVirtualClock(false);
  }
};

}  // namespace test
