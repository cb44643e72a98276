// The scheme both worker threads (album-flow cache, list thumbnails) run
// on: a pair of manual-reset events {start, quit}. A start pulse wakes a
// worker only while it waits. The quit request is set and stays set, so a
// worker in the middle of a pass sees it between items; no worker is ever
// terminated: shutdown waits its time limit, logs when it is exceeded, and
// joins the thread before the objects it uses go away.
#pragma once

#include <cstdint>

#include "platform/system/thread.h"

struct WorkerEvents {
  plat::Event start = nullptr;
  plat::Event quit = nullptr;
};

extern WorkerEvents AFEvent;
extern WorkerEvents DrawMusicFileEvent;
extern plat::Thread AFThread;
extern plat::Thread DrawMusicFileThread;

using WorkerProc = uint32_t (*)(WorkerEvents* pair);

// 0 with the thread started at the priority; E_FAIL (negative) otherwise.
int32_t StartAFEvent(WorkerEvents* pair, plat::Thread* thread, WorkerProc proc, int priority);
// Asks the worker to stop and waits at most 500 ms for it. The thread is
// joined by JoinStoppedWorkers. Returns 0.
int32_t StopAFEvent(WorkerEvents* pair, plat::Thread* thread);
// True once the pair's quit request is set: workers test it between items.
bool WorkerQuitRequested(const WorkerEvents* pair);
// Joins every worker that StopAFEvent asked to stop.
void JoinStoppedWorkers();
