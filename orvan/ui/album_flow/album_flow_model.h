// The album flow's model beyond the table: which items stand in the centre
// and the six side slots, the centre album's ordinal, and the loading of an
// item's names and cover on the UI thread (LoadAlbumPicture) and on the
// cover cache thread (CacheAlbumPicture, AlbumFlowCacheThreadProc in
// startup_steps.h).
//
// Slot indices are item numbers; 0 means no item in that slot. FlowCenter is
// atomic because the cache thread skips the centre item; the UI thread alone
// writes every slot index.
#pragma once

#include <atomic>
#include <cstdint>
#include "orvan/core/state/worker_events.h"

struct AlbumFlowItem;

extern std::atomic<int32_t> FlowCenter;
extern int32_t FlowLeft1, FlowLeft2, FlowLeft3;
extern int32_t FlowRight1, FlowRight2, FlowRight3;
// The centre album's ordinal counted from 0 (FlowCenter - 1 after a move).
extern int32_t FlowCurrent;

// The item in the centre slot, or null (UI thread).
AlbumFlowItem* Centre();
// Centre n held to 1..AlbumFlowCount, the three slots on each side; a left
// slot below 1 and every right slot from the first past the last album are 0.
void SetFlowCenter(int n);
// FlowCurrent := the ordinal of the album whose folder holds the current
// song; unchanged when no album folder matches or there is no table.
void FindPlayingAlbumIndex();

// Loads the item's album, artist and cover under FlowLoadLock on the UI
// thread; load state 2. Does nothing to an item the cache thread has
// loaded meanwhile (state 1): that one is only shaped.
void LoadAlbumPicture(AlbumFlowItem& item);
// The same on the cache thread; load state 1. The caller holds FlowLoadLock.
void CacheAlbumPicture(AlbumFlowItem& item);

// Wakes the cache thread for one pass (lost while a pass runs).
void StartAlbumFlowCachePass();

// The cover cache thread.
uint32_t AlbumFlowCacheThreadProc(WorkerEvents* pair);
