// Entering and leaving the album flow, the steps from album to album, the
// snap of a pending move, the walk to a newly played song's album and the
// pen-up of screen state 5. EnterAlbumFlow, LeaveAlbumFlow, the moves,
// SyncAlbumFlowToCurrent and AlbumFlowEntryTick are declared in services.h.
#pragma once

#include <cstdint>

// 0 right after entering, 1 after the first entry tick, 2 after the
// second; moves wait for 2.
extern uint8_t FlowEntryStage;

// Snaps a centre cover left in its side shape flat (FlowMoveDirection) and
// stops the drag's speed.
void FinishAlbumFlowMove();
// Every pen-up in state 5, at view coordinates.
void AlbumFlowPenUp(int x, int y);
// A tap on track row `row` of the info panel: plays that song of the
// centre album. Nothing for a row outside the album or a song the queue
// does not hold.
void PlayFlowTrackRow(int row);

// Enter the album flow from Now Playing (r: the view rotation to turn to;
// 0 keeps the current one), and leave it back to Now Playing.
void EnterAlbumFlow(int r);
void LeaveAlbumFlow();
// One step back to the previous album (fast 1: two frames, the new centre
// left in its side shape; 0: five frames), or forward to the next one.
void Move2PrevAlbumFlow(int fast);
void Move2NextAlbumFlow(int fast);
// Turn to the current song's album.
void SyncAlbumFlowToCurrent();
// One tick of the entry animation.
void AlbumFlowEntryTick();
