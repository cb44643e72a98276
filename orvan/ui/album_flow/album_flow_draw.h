// Drawing the album flow: the covers' shapes (flat in the centre, leaning
// trapezoids at the sides, each with its reflection), their slots, the
// morph of a drag, the captions, the two buttons, the info panel on the
// back of the centre cover, and the 4-frame snaps that flatten a centre
// left in its side shape. DrawAlbumFlowScreen, DrawAlbumFlow,
// DrawAlbumFlowInfoPanel and DrawFlowButtons are declared in
// screen_drawers.h.
//
// Everything here runs on the UI thread; it writes only the UI thread's
// share of an item (x, y, warped picture, warp step).
#pragma once

#include <cstdint>

struct AlbumFlowItem;

// The back of the centre cover is shown; the info button and a track row
// are held down; the held row (left, top, right, bottom).
extern uint8_t FlowInfoShown, FlowInfoPressed, FlowRowPressed;
extern int32_t FlowRowRect[4];
// The FlowCurrent at entry or at the last sync: while the centre is that
// album the flow shows the playing song's title and mark.
extern int32_t FlowEntryAlbum;

constexpr int kFlowLeft = 0, kFlowRight = 1;
// Fill of a warped cover's background, also its colour key.
constexpr uint32_t kFlowWarpFill = 0x10101010;

// The corners top-left, top-right, bottom-left, bottom-right of a w x h
// cover at warp step k (0 flat .. 4 side slot) on side 0 (left) or 1.
struct CoverQuad {
  int32_t x1, y1, x2, y2, x3, y3, x4, y4;
};
CoverQuad ComputeCoverQuad(int32_t w, int32_t h, int k, int side);

// The item's warped picture for step k on that side, placed in its slot.
// A warp is made once for its side, step, source cover and view turn and
// kept while the item can be on screen (the centre and three a side).
void WarpAlbumCover(AlbumFlowItem& item, int k, int side);
// An item's warped picture drawn into the view at (x, y).
void DrawFlowItem(const AlbumFlowItem& item, int x, int y, uint32_t op);
// Frees the warps of items that left the centre and its three slots a side.
void DropFarWarps();
// Item n loaded when needed and made the flat, centred, full-size cover.
void CenterFlowCover(int n);
// The near neighbours the cache thread has loaded, shaped for their slots.
void WarpFlowNeighbours();
// Item n (none for 0) loaded when needed, shaped for a first side slot and
// shifted by dx.
void PlaceFlowCover(int n, int side, int dx);

// The centre item's album and artist as caption pictures (its folder path
// while it is not loaded), centred.
void RenderFlowCaptions();
void DrawFlowCaptions();
// Sleeps what is left of 33 ms since LastFrameTick.
void PaceFlowFrame();
// One paced frame of the flow at rest with the centre as it stands (keyed),
// the status bar, buttons and captions, presented.
void PresentFlowFrame();
// The rest of every such frame over the covers drawn: status bar, buttons
// and captions, then paced and presented.
void FinishFlowFrame();
// Flattens the centre from its right (1) or left (0) side shape in four
// paced frames, then centres it.
void SnapFlowFromRight();
void SnapFlowFromLeft();

// Draw the info panel (cover, artist, album) of the current album.
void DrawFlowInfoPanel();
