// The list thumbnail worker: a low-priority thread that builds the missing
// caches of the album rows the Artists and Albums screens show. The frame
// tick wakes it (WakeListWorker) after drawing an album list; one pass
// covers the rows whose caches were still missing, and a wake-up that
// arrives during a pass is lost.
#pragma once

#include <atomic>
#include <cstdint>

#include "orvan/core/caches/album_rows.h"
#include "orvan/core/state/worker_events.h"

// The album mode of ArtistAlbumsList (one artist's albums) and of
// AlbumsList: the list screens keep these records for their two lists.
extern AlbumRows ArtistAlbumRows;
extern AlbumRows AlbumListRows;

// 1 while the worker builds caches; written by the worker only.
extern std::atomic<uint8_t> ListWorkerBusy;

// The frame tick, after drawing an album list: unless a pass is running,
// records which screen asks (2 Artists, 3 Albums) and pulses the worker.
void WakeListWorker(uint8_t screenState);

uint32_t ListThumbnailThreadProc(WorkerEvents* pair);
