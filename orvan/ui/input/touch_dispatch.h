// What a touch means on each screen: the pen-down of every screen state,
// the pen-ups of the list pages, the folder browser and Now Playing, and
// the drags and press tracking that follow the finger.
#pragma once

#include <cstdint>

// The pen-down at (x, y) in view coordinates; it marks the button under
// the finger or starts a drag. The caller draws a frame afterwards.
int HandleTouchDown(int x, int y);
// The pen-up on the list pages (when no row was tapped) and on the folder
// browser: the menu, the header's and top buttons, the bottom bar and the
// folder rows.
void ListScreenPenUp(int x, int y);
// The header's back icon on the Playlists, Artists and Albums pages: one
// level up on the page's sub-lists, slid in from the left.
void PlaylistsHeaderBack();
void ArtistsHeaderBack();
void AlbumsHeaderBack();

// A move that a widget takes before the drag measurement: true when the
// move ends there (the volume and seek drags); the menu follows the finger
// and lets the move go on.
bool PenMoveTakenByWidget(int x, int y);
// After a handled move: the pressed rows follow the finger while it stays
// near its touch-down, and the flicks of Now Playing are told.
void TrackPenGestures();

// The screens' routing (pen_routing.cpp): a handled move of (dx, dy) over
// dt ms after the pen input measured it, and a pen-up at (x, y).
void RoutePenMove(int dx, int dy, uint32_t dt);
void RoutePenUp(int x, int y, bool slow);
