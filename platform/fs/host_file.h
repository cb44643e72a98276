// Opening host files that the platform reads, for code inside platform/
// only. A name can hold a FIFO, a device or a socket where a file belongs;
// opening one of those for reading may wait for ever for a writer. These
// open without waiting and refuse anything but a regular file.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// open(2) with O_CLOEXEC added, never blocking on a special file: the file
// is opened non-blocking, refused (errno EINVAL) unless it is a regular
// file, and put back to blocking reads and writes. -1 on failure.
int OpenRegularHostFile(const std::string& host, int flags, unsigned mode = 0666);

// The whole of a regular host file, at most limit bytes; false when it
// cannot be opened or is larger.
bool ReadRegularHostFile(const std::string& host, std::string* text, size_t limit);

}  // namespace plat
