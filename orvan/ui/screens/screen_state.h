// The screen states' shared state: which sub-lists are open, the Now
// Playing card side, the folder browser's pressed row, the album flow's
// drag speed and the pacing tick of the 33 ms animations.
//
// Settings.ScreenState picks the screen the frame tick draws:
// 0 Playlists, 1 Songs, 2 Artists, 3 Albums, 4 Now Playing, 5 album flow,
// 6 folder browser, 7 About; values above 7 draw nothing.
#pragma once

#include <cstdint>

// Which sub-list of the Playlists (0), Artists (2) and Albums (3) pages is
// open; the list screens open and close them.
extern uint8_t PlaylistOpen;
extern uint8_t ArtistOpen;
extern uint8_t SubSongsOpen;

// Now Playing shows its track list on the back of the cover; only the
// middle of a Now Playing flip toggles it.
extern uint8_t TrackListShown;

// While set, each folder-browser frame darkens FolderPressRect (left, top,
// right, bottom).
extern uint8_t FolderRowPressed;
extern int32_t FolderPressRect[4];

// The album flow's drag speed (pixels) and the side the centre cover is
// snapped flat from after a move: 0 none, 1 from the left (after a move
// back), 2 from the right (after a move forward).
extern float FlowSpeed;
extern uint8_t FlowMoveDirection;

// Tick count after the last presented frame of a 33 ms-paced animation.
extern uint32_t LastFrameTick;
