// What the player core tells the screens. The model (the play queue and its
// moves, the song that plays, the power events, the library scan and the
// list files) never calls the interface: it calls through this one table,
// which the interface fills at start-up (orvan/ui/view_binding.cpp). Until
// then, and in tests of the model that install none, every entry is quiet:
// it does nothing and answers "no" or empty.
#pragma once

#include <cstdint>

#include "platform/text/ustring.h"

// The text images of the current song's bar and of the album flow's title.
enum class SongTextField { Title, Album, Artist };

struct PlayerView {
  // --- the list screens ---
  // Mark the row of path as playing in the song lists (none when path is
  // empty), scrolling the list Now Playing returns to.
  void (*SyncLists)(plat::U16View path);
  // The header title and buttons of list page 0 to 3 (the Now Playing button
  // follows NowPlayingAlpha); other values change nothing.
  void (*UpdateHeaderButtons)(int screenState);
  // The key of a random song row of the Songs list, empty when it has none.
  plat::U16 (*PickRandomEntry)();
  // The row-cache lists' scroll offsets back to 0.
  void (*ResetRowCacheScroll)();
  // The pen's kinetic motion stops: the scroll velocities and their times
  // back to 0.
  void (*StopKineticScrolling)();

  // --- Now Playing ---
  // The elapsed and remaining time texts for a position, and where they
  // stand beside the position bar.
  void (*UpdateTimeTexts)(int seconds);
  void (*PlaceTimeTexts)();
  // The "k of N" index text.
  void (*UpdateTrackIndexText)();
  // Load the cover of a folder as Now Playing's (NowPlayingFolder).
  void (*LoadNowPlayingPicture)(plat::U16View folder);
  // Slide in the cover of the current song's folder (1 from the right, -1
  // from the left); nothing when the folder is the one shown.
  void (*SlideNowPlayingCover)(int direction);
  // True while Now Playing shows its track list, not its cover.
  bool (*NowPlayingShowsTrackList)();
  // Show Now Playing afresh, cover side up, sliding in from the right over
  // the screen being left (ScreenSnapshot1).
  void (*ShowNowPlayingFromRight)();
  // The track list back to its top with a new scroll limit; the album's
  // titles are to be loaded again.
  void (*ResetTrackList)(int minOffset);
  // The current album's title rows now (LoadCurrentAlbumTitles); they are
  // marked loaded.
  void (*LoadTrackListTitles)();
  // From Now Playing, slide back to PrevScreenState; nothing in another
  // state.
  void (*PM2Back)();

  // --- the song bar and the album flow ---
  // Render the text into the field's picture (the title white, also into the
  // album flow's title; album and artist grey), on the key colour 0x0A0A0A.
  void (*RenderSongText)(SongTextField field, plat::U16View text);
  // Release the field's picture (the title's also the album flow's).
  void (*ReleaseSongText)(SongTextField field);
  // Size the song bar to its texts, restart their marquees, and centre the
  // album flow's title.
  void (*LayoutSongBar)();
  // Rebuild the album table for albumCount albums from AlbumFolders.
  void (*AssignAF)(int albumCount);
  // Turn the album flow to the current song's album.
  void (*SyncAlbumFlowToCurrent)();

  // --- the status bar and what other programs read ---
  // The battery in percent (255 not reported) and the line status (0
  // battery, 1 external power, 255 not reported).
  void (*SetBatteryStatus)(uint8_t level, uint8_t acLine);
  // The current song's title, artist and album for other programs.
  void (*WriteCurrentTrackInfo)(plat::U16View title, plat::U16View artist, plat::U16View album);
};

extern PlayerView View;
