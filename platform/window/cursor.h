// The pointer cursor: the wait cursor shown while a long walk runs on the
// UI thread. There is no pointer on the device's touch screen; the cursor is
// recorded so tests and the log can see when the program showed it.
#pragma once

namespace plat {

enum class Cursor { Arrow, Wait };

void SetCursor(Cursor cursor);
Cursor GetCursor();
// How many times the wait cursor was shown since the start.
int WaitCursorCount();

// Shows the wait cursor for the life of the object, then the arrow again.
class WaitCursor {
 public:
  WaitCursor() { SetCursor(Cursor::Wait); }
  ~WaitCursor() { SetCursor(Cursor::Arrow); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace plat
