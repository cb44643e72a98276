// The blocking screen changes: the horizontal slide between two pictures,
// the card flip of Now Playing and the album flow, the rotate-and-scale of
// entering and leaving the album flow, the snapshots they start from, and
// self-minimising. Each runs on the UI thread without pumping messages, so
// input that arrives meanwhile waits in the queue. The slide and the flip
// stop the frame timer and start it again with 60 ms when they end.
//
// PM2Back and SlideInSongsScreen (the core's calls into them) and
// ClearMinimizeTick are declared in services.h.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"

// Slide directions and bottom-bar modes of SlideScreens.
constexpr int kSlideForward = 1;  // the right picture comes in from the right
constexpr int kSlideBack = 2;     // the left picture comes in from the left
constexpr int kBarFixed = 0;
constexpr int kBarWithLeft = 1;
constexpr int kBarWithRight = 2;

// Slides from one picture to the other in 8 steps of ScreenWidth / 8, at
// least 50 ms apart, with SlideGap between them; the bottom bar, credit line
// and status bar are drawn over every step. An x of 0 centres the picture.
// Another direction draws nothing (the frame timer still restarts).
void SlideScreens(const orvan::Bitmap& left, const orvan::Bitmap& right, int leftX, int leftY, int rightX, int rightY,
                  int direction, int barMode);

// Turns the card from the front picture to the back one: 2 shrinking
// frames, 7 folding and 7 unfolding ones 33 ms apart, 2 growing ones.
// direction 1 turns one way, any other value the other. Over the album flow
// (albumFlow 1) the flow stays behind and the pictures are colour-keyed;
// otherwise the ground is black, the song bar is drawn and the card's
// middle toggles TrackListShown.
void FlipNowPlayingScreen(const orvan::Bitmap& front, const orvan::Bitmap& back, int frontY, int backY,
                          bool frontReflection, bool backReflection, int direction, int albumFlow);

// Six frames of the picture turned by 15 to 90 degrees (Plus90) or 345 down
// to 270 (Minus90), scaled towards toExtent / fromExtent, 10 ms apart. An
// extent of 0 or less draws nothing. The frame timer is the caller's.
void AnimateRotationPlus90(const orvan::Bitmap& picture, int fromExtent, int toExtent);
void AnimateRotationMinus90(const orvan::Bitmap& picture, int fromExtent, int toExtent);

// A copy of the back buffer as it stands.
void Snapshot(orvan::Bitmap& target);
// The pictures a slide starts from: the page drawn again into the back
// buffer without the status bar and the credit line, which the slide draws
// over every step, and kept in target.
void SnapshotListPage(orvan::Bitmap& target, uint8_t screenState);
void SnapshotNowPlaying(orvan::Bitmap& target);

// The folder list on white, drawn into the back buffer and kept in target.
void SnapshotFolderBrowser(orvan::Bitmap& target);
// The album flow's info panel drawn upright: the whole frame in
// ScreenSnapshot2, the panel's rectangle (FlowInfoPanelImage's size, centred,
// under the status bar) in ScreenSnapshot1.
void SnapshotAlbumFlowInfo();

// Fades out, suspends the screen and minimises the window.
void MinimizePlayer();
// The same for a pen-up in the top-right corner (25 x 15, scaled): 1 when
// it minimised, else 0.
int HandleMinimizeCornerTap(int x, int y);

// Draws the Songs screen and slides it in from the right over the folder
// browser.
void SlideInSongsScreen();
// From Now Playing, slides back to PrevScreenState; nothing in another
// state.
void PM2Back();
// The window is in front again: MinimizeTick back to 0.
void ClearMinimizeTick();
