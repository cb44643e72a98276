// The Now Playing screen's state and the layout of every screen element for
// the current view: where the cover, the song bar, the slide panel, the
// transport panel, the credit line and the album flow's buttons stand.
// ComputeLayout (layout.cpp) sets most of the layout values; the song bar's
// height and what hangs from it follow its texts (ResizeSongBar).
#pragma once

#include <cstdint>

#include "orvan/core/services.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/screens/screen_state.h"
#include "platform/text/ustring.h"

// --- layout values (pixels) ---
extern int CoverX, CoverY, ReflectionY;
extern int PanelTop;
extern int PlayButtonX, BackwardButtonX, ForwardButtonX;
extern int VolumeBarX, VolumeBarY, VolumeKnobY;
extern int PositionBarX, PositionBarY, PositionKnobY;
extern int ShuffleButtonX, ToggleY;
extern int ElapsedX, RemainingX, TimeTextY;
extern int TrackIndexX, TrackIndexY;
extern int NowPlayingButtonX, BrowserButtonY;
extern int CreditY;
extern int FlowBaseline, FlowPlayX, FlowInfoX, FlowButtonY;
extern int FlowAlbumX, FlowArtistX, FlowTitleX;
extern int ScrollbarRightX;
// The song bar's height: its picture's, which follows the three texts.
extern int SongBarHeight;

// --- the screen's state ---
// 1 while CoverImage and SmallCoverImage hold the album's cover, 0 while
// the default pictures stand in.
extern uint8_t HasCover;
// The album folder whose cover is shown.
extern plat::U16 NowPlayingFolder;
// The song bar's alpha (0..32, follows SongBarShown by 8 a frame) and the
// slide panel's (0..30, follows ShowSlide by 5 a frame).
extern uint8_t SongBarAlpha;
extern uint8_t SlidePanelAlpha;

// Press marks the touch code sets and clears.
extern uint8_t PlayPressed, ForwardPressed, BackwardPressed, VolumeKnobPressed, RepeatPressed, ShufflePressed;
// The position knob is being dragged: PositionKnobX follows the pen, not
// the play position.
extern uint8_t SeekPreview;
struct PressRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
extern uint8_t TrackRowPressed;
extern PressRect TrackRowPressRect;
// Where the knobs were last drawn (the touch code hit-tests them).
extern int VolumeKnobX, PositionKnobX;
// Tick of the credit line's last step.
extern uint32_t CreditTick;

// --- operations ---
// The cover's y for a cover picture of that height (the cover rule).
int CoverTopFor(int coverHeight);
// CoverY for that cover picture; ReflectionY is left as it is.
void PlaceNowPlayingCover(const orvan::Bitmap& cover);
// Song-bar height, SongBarImage and the slide panel's rows from the three
// text heights.
void ResizeSongBar();
// For each song-bar text whether it scrolls; still ones are centred on the
// screen width.
void InitSongBarMarquees();
// Loads the folder's cover (or the tags' cover) into coverTarget with its
// reflection, places it and publishes CurrentAlbum.
void LoadNowPlayingPicture(plat::U16View folder, orvan::Bitmap& coverTarget, orvan::Bitmap& reflectionTarget);
// One scrolling song-bar text at box left x, y.
void StepSongBarMarquee(SongBarText& text, int x, int y, uint32_t alpha, float speed);
// The slide panel under the song bar, and the track-list page, at offsetX.
void DrawSlidePanel(int offsetX);
void DrawTrackListPage(int offsetX);
// The index text: "k of N".
plat::U16 TrackIndexText();
// The time texts' words: "m:ss", "-m:ss".
plat::U16 ElapsedTimeText(int seconds);
plat::U16 RemainingTimeText(int seconds, int duration);

// Now Playing's elapsed and remaining time texts for a position, and where
// they stand beside the position bar (after UpdateTimeTexts).
void UpdateTimeTexts(int seconds);
void PlaceTimeTexts();
// Now Playing's "k of N" index text.
void UpdateTrackIndexText();
// True while the position slider previews a seek.
bool SeekPreviewShown();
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
// Where the cover stands, and the layout of the song bar and the slide
// panel around it.
void PlaceNowPlayingCover();
void ComputeLayout();
// Render the text into the field's picture (the title white, also into the
// album flow's title; album and artist grey), on the key colour 0x0A0A0A,
// and release it (the title's also the album flow's).
void RenderSongText(SongTextField field, plat::U16View text);
void ReleaseSongText(SongTextField field);
// Size the song bar to its texts, restart their marquees, and centre the
// album flow's title.
void LayoutSongBar();
// The song bar's height from its three texts, its background strip and the
// slide panel's rows under it.
void ResizeSongBar();
// Restart the song texts' marquee clocks.
void RestartSongMarquees();
// What other programs read of the current song and album.
void WriteCurrentTrackInfo(plat::U16View title, plat::U16View artist, plat::U16View album);
void WriteCurrentAlbum(plat::U16View coverPath);
