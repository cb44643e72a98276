// Calls from the player core into the touch interface and the phone
// services (the list screens, Now Playing, the album flow, the screen
// transitions, the status bar, power and sensors). Each is a plain function
// defined by the part named beside it.
#pragma once

#include <cstdint>

#include "platform/text/ustring.h"

// The list screens (orvan/ui/lists/): empty the Songs list.
void ClearSongsList();
// Empty the Artists, artist-albums, Albums and Playlists lists so they are
// built again when next shown.
void ClearBrowseLists();
// Build again the list page of ScreenState (Playlists 0, Artists 2,
// Albums 3) after a refresh.
void RebuildShownListPage();
// Rebuild the album table for albumCount albums from AlbumFolders
// (orvan/ui/album_flow/album_flow_items.h).
void AssignAF(int albumCount);
// The row-cache lists' scroll offsets back to 0.
void ResetRowCacheScroll();
// The folder list's scroll limits and row cache for a new number of
// folder-browser rows.
void SetFolderListRows(int rowCount);
// The folder browser's title label (orvan/ui/bars/marquee_label.cpp).
void SetFolderBrowserTitle(plat::U16View title);
// The pen's kinetic motion stops: the scroll velocities and their times
// back to 0 (orvan/ui/input/kinetic_step.cpp).
void StopKineticScrolling();
// The folder list's overscroll mark off.
void ClearFolderOverscroll();
// Render the folder browser's hint and header strip and keep a picture of
// the screen being left.
void PrepareFolderBrowser();
// Draw the folder browser and slide it in from the left; the bottom bar
// shows.
void SlideInFolderBrowser();
// Draws the Songs screen and slides it in from the right over the folder
// browser (orvan/ui/screens/transitions.cpp).
void SlideInSongsScreen();

// --- what the play queue shows ---
// The list screens: mark the row of path as playing in the song lists (none
// when path is empty), scrolling the list Now Playing returns to.
void SyncLists(plat::U16View path);
// The list screens: the header title and buttons of list page 0 to 3 (the
// Now Playing button follows NowPlayingAlpha); other values change nothing.
void UpdateHeaderButtons(int screenState);
// Now Playing's elapsed and remaining time texts for a position.
void UpdateTimeTexts(int seconds);
// Now Playing's "k of N" index text.
void UpdateTrackIndexText();
// Load the cover of a folder as Now Playing's (NowPlayingFolder).
void LoadNowPlayingPicture(plat::U16View folder);
// Slide in the cover of the current song's folder (1 from the right, -1
// from the left); nothing when the folder is the one shown.
void SlideNowPlayingCover(int direction);
// True while Now Playing shows its track list, not its cover.
bool NowPlayingShowsTrackList();
// Show Now Playing afresh, cover side up, sliding in from the right over
// the screen being left (ScreenSnapshot1).
void ShowNowPlayingFromRight();
// The Now Playing track list back to its top with a new scroll limit; the
// album's titles are to be loaded again.
void ResetTrackList(int minOffset);
// The current album's title rows now (LoadCurrentAlbumTitles); they are
// marked loaded.
void LoadTrackListTitles();
// Opens the About page from the More menu (orvan/ui/about/about_screen.cpp).
void OpenAboutScreen();
// The album flow fills it in: enter it from Now Playing (r: the view
// rotation to turn to; 0 keeps the current one), and leave it back to Now
// Playing.
void EnterAlbumFlow(int r);
void LeaveAlbumFlow();
// The album flow fills it in: one step back to the previous album (fast 1:
// two frames, the new centre left in its side shape; 0: five frames), or
// forward to the next one.
void Move2PrevAlbumFlow(int fast);
void Move2NextAlbumFlow(int fast);
// The album flow fills it in: turn to the current song's album.
void SyncAlbumFlowToCurrent();
// From Now Playing, slides back to PrevScreenState; nothing in another
// state (orvan/ui/screens/transitions.cpp).
void PM2Back();
// --- what the main window's messages reach ---
// Draws and presents one frame of the current screen state (the screen
// states, orvan/ui/screens/frame_tick.cpp).
void UpdateFrame();
// One kinetic step of the current screen after each frame
// (orvan/ui/input/kinetic_step.cpp).
void KineticStep();
// The About page's (orvan/ui/about/about_screen.cpp): its pen-down (the drag's start point and
// tick out; 1 when it can be dragged), move, pen-up (the action it asks
// for) and inertia step, and the action taken at a pen-up.
int AboutPageTouchDown(int x, int y, int* outY, uint32_t* outTick);
void AboutPageTouchMove(int x, int y, double delta, int milliseconds);
int AboutPageTouchUp(int x, int y, bool slow);
void AboutPageInertiaStep();
void TakeAboutAction(int action);
// The window is in front again: MinimizeTick back to 0
// (orvan/ui/screens/transitions.cpp).
void ClearMinimizeTick();
// Restart the song texts' marquee clocks.
void RestartSongMarquees();
// True while the position slider previews a seek.
bool SeekPreviewShown();
// The album flow fills it in: one tick of its entry animation.
void AlbumFlowEntryTick();
// The status bar (orvan/ui/bars/status_bar.h): the phone's raw signal
// strength as bars, the sound profile's icon, and the cellular data type
// shown with the operator.
void SetPhoneSignal(uint8_t strength);
void ReadSoundProfile();
void SetCellularDataType(uint8_t type);

// The key of a random song row of the Songs list, empty when it has none.
plat::U16 PickRandomEntry();

// --- the now-playing song (media-control bridge) ---
// The text images of the current song's bar and of the album flow's title.
enum class SongTextField { Title, Album, Artist };
// Render the text into the field's picture (the title white, also into the
// album flow's title; album and artist grey), on the key colour 0x0A0A0A.
void RenderSongText(SongTextField field, plat::U16View text);
// Release the field's picture (the title's also the album flow's).
void ReleaseSongText(SongTextField field);
// Size the song bar to its texts, restart their marquees, and centre the
// album flow's title.
void LayoutSongBar();
// The song bar's height from its three texts, its background strip and the
// slide panel's rows under it.
void ResizeSongBar();
// Where the time texts stand beside the position bar (after
// UpdateTimeTexts).
void PlaceTimeTexts();
// Size TrackListBackImage for the Now Playing track list.
void SizeTrackListBackground();
// Reset the shared title-row ring for a new FolderList of rowCount title
// rows, both offsets back to 0.
void ResetTitleRowRing(int rowCount);
// The album-flow track list back to its top, with its scroll limits for
// rowCount rows.
void SetFlowTrackListRows(int rowCount);
// The album flow fills it in: draw the info panel (cover, artist, album)
// of its current album.
void DrawFlowInfoPanel();
// The list screens: append a row (key, text) to SubSongsList.
void AddSubSongsRow(plat::U16View key, plat::U16View text);
