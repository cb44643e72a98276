/*
 * Opens a host path first and then examines the descriptor, so the file that was checked is the
 * one that gets read, even if the name changes meanwhile.
 */
#include "platform/fs/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

int OpenRegularHostFile(const std::string& host, int flags, unsigned mode) {
  int fd = open(host.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    // Set after close, which may change errno itself.
    errno = EINVAL;
    return -1;
  }
  int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool ReadRegularHostFile(const std::string& host, std::string* text, size_t limit) {
  text->clear();
  int fd = OpenRegularHostFile(host, O_RDONLY);
  if (fd < 0) return false;
  char chunk[4096];
  bool ok = true;
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    // Checked before appending, so the text never grows past the limit; on failure it keeps what
    // was read so far.
    if (got < 0 || text->size() + size_t(got) > limit) {
      ok = false;
      break;
    }
    text->append(chunk, size_t(got));
  }
  close(fd);
  return ok;
}

}  // namespace plat
