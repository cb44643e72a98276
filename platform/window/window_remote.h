// Windows of other processes on the same device, through a runtime folder:
// each process publishes its top-level windows in a file of its own and
// receives posted integers on a datagram socket of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/ustring.h"

namespace plat::remote {

struct PublishedWindow {
  uint64_t id;
  U16 className;
  U16 title;
  bool visible = false;
  bool minimized = false;
};

struct RemoteWindow {
  int pid;
  uint64_t id;
};

// A message from another process: posted to window id of this process.
// control is 0 for a posted message, else one of the window layer's own
// requests (a hook installed or removed, a hooked message and its answer, a
// show command, the loss of the foreground); sender is the sending process
// and sequence pairs a hooked message with its answer.
struct Datagram {
  uint64_t window = 0;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint32_t control = 0;
  int32_t sender = 0;
  uint64_t sequence = 0;
};

struct ListedWindow {
  int pid;
  PublishedWindow window;
};

// Replaces this process's published list (starts the receiver on first use).
void Publish(const std::vector<PublishedWindow>& windows, std::function<void(const Datagram&)> receive);
std::optional<RemoteWindow> Find(std::optional<U16View> className, std::optional<U16View> title);
bool Post(const RemoteWindow& target, const Datagram& datagram);
bool IsAlive(const RemoteWindow& target);
// Every window the other running processes of the device publish.
std::vector<ListedWindow> List();
// What a window's process last published about it; none when it is gone.
std::optional<PublishedWindow> State(const RemoteWindow& target);
// Makes window id of this process the device's one foreground window and
// returns the window that held it before in another running process.
std::optional<RemoteWindow> ClaimForeground(uint64_t window);
// Device-wide registered message number for a name (0xC000 upward).
uint32_t RegisteredMessage(U16View name);
// Removes this process's files (at exit and in tests).
void Withdraw();
// The device's folder for all of this: "orvan-<uid>/<device hash>" under
// XDG_RUNTIME_DIR (else /tmp), or, when either is not a folder of this
// user's own that no one else can write, the same under
// ${XDG_CACHE_HOME:-$HOME/.cache}/orvan-runtime (said on stderr). Empty,
// said on stderr, when that is refused too.
std::string RuntimeFolder();
// Takes the device-wide lock of that name without waiting, held until the
// process ends; true when this process holds it.
bool HoldInstanceLock(const std::string& name);

}  // namespace plat::remote
