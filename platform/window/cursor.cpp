#include "platform/window/cursor.h"

#include <atomic>

namespace plat {
namespace {
std::atomic<Cursor> current{Cursor::Arrow};
std::atomic<int> waitCount{0};
}  // namespace

void SetCursor(Cursor cursor) {
  if (cursor == Cursor::Wait && current.load() != Cursor::Wait) waitCount.fetch_add(1);
  current.store(cursor);
}

Cursor GetCursor() { return current.load(); }

int WaitCursorCount() { return waitCount.load(); }

}  // namespace plat
