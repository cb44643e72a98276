/*
 * Holds the layout and state that the Now Playing code shares as plain globals, with no lock
 * around them. The zero start values select the default cover and let the bars fade in from
 * nothing. The positions are of no use until ComputeLayout and ResizeSongBar have filled them in.
 */
#include "orvan/ui/now_playing/now_playing_state.h"

int CoverX = 0, CoverY = 0, ReflectionY = 0;
int PanelTop = 0;
int PlayButtonX = 0, BackwardButtonX = 0, ForwardButtonX = 0;
int VolumeBarX = 0, VolumeBarY = 0, VolumeKnobY = 0;
int PositionBarX = 0, PositionBarY = 0, PositionKnobY = 0;
int ShuffleButtonX = 0, ToggleY = 0;
int ElapsedX = 0, RemainingX = 0, TimeTextY = 0;
int TrackIndexX = 0, TrackIndexY = 0;
int NowPlayingButtonX = 0, BrowserButtonY = 0;
int CreditY = 0;
int FlowBaseline = 0, FlowPlayX = 0, FlowInfoX = 0, FlowButtonY = 0;
int FlowAlbumX = 0, FlowArtistX = 0, FlowTitleX = 0;
int ScrollbarRightX = 0;
int SongBarHeight = 0;

uint8_t HasCover = 0;
plat::U16 NowPlayingFolder;
uint8_t SongBarAlpha = 0;
uint8_t SlidePanelAlpha = 0;

uint8_t PlayPressed = 0, ForwardPressed = 0, BackwardPressed = 0, VolumeKnobPressed = 0, RepeatPressed = 0,
        ShufflePressed = 0;
uint8_t SeekPreview = 0;
uint8_t TrackRowPressed = 0;
PressRect TrackRowPressRect;
int VolumeKnobX = 0, PositionKnobX = 0;
uint32_t CreditTick = 0;
