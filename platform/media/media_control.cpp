/*
 * Maps control class ids to engine factories and makes controls from them; it also tells which
 * play-state sequence the OS version calls for. One mutex guards the table, and ids match without
 * regard to case.
 */
#include "platform/media/media_control.h"

#include <mutex>
#include <vector>

#include "platform/system/system.h"

namespace plat {
namespace {

struct Entry {
  U16 classId;
  MediaControlFactory factory;
};

std::mutex g_mutex;
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void RegisterMediaControl(U16View classId, MediaControlFactory factory) {
  std::lock_guard lock(g_mutex);
  for (auto& e : Entries()) {
    if (EqualNoCase(e.classId, classId)) {
      e.factory = std::move(factory);
      return;
    }
  }
  Entries().push_back({U16(classId), std::move(factory)});
}

std::unique_ptr<MediaControl> CreateMediaControl(U16View classId) {
  MediaControlFactory factory;
  {
    std::lock_guard lock(g_mutex);
    for (auto& e : Entries())
      if (EqualNoCase(e.classId, classId)) factory = e.factory;
  }
  // The copied factory runs after the lock is released, so it may register or create controls
  // itself without deadlock.
  return factory ? factory() : nullptr;
}

}  // namespace plat

namespace plat {

bool NewerPlayStates() {
  OsVersion os = GetOsVersion();
  // 5.1 gives false; 5.2 and 6.0 give true.
  return os.major > 5 || (os.major == 5 && os.minor >= 2);
}

}  // namespace plat
