#include "orvan/core/state/worker_events.h"

#include <mutex>
#include <vector>

#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "platform/media/media_control.h"

WorkerEvents AFEvent;
WorkerEvents DrawMusicFileEvent;
plat::Thread AFThread = nullptr;
plat::Thread DrawMusicFileThread = nullptr;

namespace {

constexpr uint32_t kStopWaitMs = 500;

std::mutex g_mutex;
std::vector<plat::Thread> g_stopped;

}  // namespace

int32_t StartAFEvent(WorkerEvents* pair, plat::Thread* thread, WorkerProc proc, int priority) {
  *thread = plat::StartThread([pair, proc] { return proc(pair); }, priority);
  if (!*thread) {
    if (DebugOn) DebugPrint(u"Error: StartAFEvent");
    return plat::E_FAIL;
  }
  return 0;
}

int32_t StopAFEvent(WorkerEvents* pair, plat::Thread* thread) {
  if (!*thread) return 0;
  plat::SetEvent(pair->quit);
  if (!plat::WaitForThread(*thread, kStopWaitMs)) DebugPrint(u"Worker still busy after %d ms; waiting for it", 500);
  std::lock_guard lock(g_mutex);
  g_stopped.push_back(*thread);
  *thread = nullptr;
  return 0;
}

bool WorkerQuitRequested(const WorkerEvents* pair) { return plat::WaitForEvent(pair->quit, 0) == 0; }

void JoinStoppedWorkers() {
  std::vector<plat::Thread> threads;
  {
    std::lock_guard lock(g_mutex);
    threads.swap(g_stopped);
  }
  for (plat::Thread t : threads) plat::JoinThread(t);
}
