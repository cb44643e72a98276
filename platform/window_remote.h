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
};

struct RemoteWindow {
  int pid;
  uint64_t id;
};

// A message from another process: posted to window id of this process.
struct Datagram {
  uint64_t window;
  uint32_t message;
  uint64_t wParam;
  int64_t lParam;
};

// Replaces this process's published list (starts the receiver on first use).
void Publish(const std::vector<PublishedWindow>& windows, std::function<void(const Datagram&)> receive);
std::optional<RemoteWindow> Find(std::optional<U16View> className, std::optional<U16View> title);
bool Post(const RemoteWindow& target, const Datagram& datagram);
bool IsAlive(const RemoteWindow& target);
// Device-wide registered message number for a name (0xC000 upward).
uint32_t RegisteredMessage(U16View name);
// Removes this process's files (at exit and in tests).
void Withdraw();
std::string RuntimeFolder();

}  // namespace plat::remote
