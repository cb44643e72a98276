#include "platform/registry/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/fs/fs_host.h"
#include "platform/registry/registry.h"
#include "platform/run/config.h"

namespace plat {

namespace {

// The file last loaded. Its descriptor stays open so the file system cannot
// hand its inode number to a newer file: a different inode at the path then
// always means another process replaced the store.
struct LoadedFile {
  std::string path;  // the store path this copy belongs to
  int fd = -1;
  struct stat identity {};
  bool present = false;  // a file was there at the last look
  RegStore store = MakeEmptyRegStore();
  std::string problem;
};

LoadedFile gLoaded;
void (*gBeforeRename)() = nullptr;

// Through the file system's log sink, which the player points at its log.
void Log(const std::string& line) { FsLog(FromUtf8("registry: " + line)); }

std::string Errno() { return std::strerror(errno); }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void Forget(const std::string& path) {
  if (gLoaded.fd >= 0) close(gLoaded.fd);
  gLoaded = LoadedFile{};
  gLoaded.path = path;
}

void Hold(int fd, const struct stat& identity) {
  if (gLoaded.fd >= 0) close(gLoaded.fd);
  gLoaded.fd = fd;
  gLoaded.identity = identity;
  gLoaded.present = true;
}

// Reads the whole file behind fd, at most the store's limit plus one byte.
bool ReadAll(int fd, std::vector<uint8_t>* bytes) {
  bytes->clear();
  uint8_t chunk[65536];
  while (bytes->size() <= kRegMaxStoreBytes) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  return true;
}

int Load(const std::string& path) {
  // Non-blocking, so a FIFO in the store's place is refused below rather
  // than waited on.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      Forget(path);
      return kRegOk;
    }
    Log("cannot open " + path + ": " + Errno());
    return kRegIoFailed;
  }
  struct stat identity {};
  std::vector<uint8_t> bytes;
  RegStore store;
  std::string problem;
  if (fstat(fd, &identity) != 0) {
    Log("cannot look at " + path + ": " + Errno());
    close(fd);
    return kRegIoFailed;
  }
  if (!S_ISREG(identity.st_mode)) {
    problem = "not a regular file";
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    Log("cannot read " + path + ": " + Errno());
    close(fd);
    return kRegIoFailed;
  } else if (!ReadAll(fd, &bytes)) {
    Log("cannot read " + path + ": " + Errno());
    close(fd);
    return kRegIoFailed;
  } else {
    DecodeRegStore(bytes.data(), bytes.size(), &store, &problem);
  }
  Hold(fd, identity);
  if (problem.empty()) {
    gLoaded.store = std::move(store);
    gLoaded.problem.clear();
  } else {
    if (problem != gLoaded.problem)
      Log(path + " refused: " + problem + "; the registry reads as empty until the next write sets it aside");
    gLoaded.store = MakeEmptyRegStore();
    gLoaded.problem = problem;
  }
  return kRegOk;
}

// Closes the lock file, and so releases the lock, on every way out.
struct LockFile {
  int fd = -1;
  ~LockFile() {
    if (fd >= 0) close(fd);
  }
};

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += size_t(put);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

bool WithinLimits(const RegStore& store) {
  if (store.keys.size() > kRegMaxKeys) return false;
  for (const auto& [folded, key] : store.keys)
    if (key.values.size() > kRegMaxValuesPerKey) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Moves a refused store out of the way without losing an earlier one: the
// first becomes "registry.bad", later ones "registry.bad.1" upward, and
// past the last number the oldest numbered copy goes.
bool SetRefusedStoreAside(const std::string& folder, const std::string& path) {
  const std::string first = folder + "/registry.bad";
  auto numbered = [&](int n) { return first + "." + std::to_string(n); };
  std::string aside = first;
  if (Exists(first)) {
    int next = 1;
    for (int n = 1; n <= kRegMaxNumberedBadCopies; ++n)
      if (Exists(numbered(n))) next = n + 1;
    if (next > kRegMaxNumberedBadCopies) {
      unlink(numbered(1).c_str());
      for (int n = 2; n <= kRegMaxNumberedBadCopies; ++n) rename(numbered(n).c_str(), numbered(n - 1).c_str());
      next = kRegMaxNumberedBadCopies;
    }
    aside = numbered(next);
  }
  if (rename(path.c_str(), aside.c_str()) != 0) {
    Log("cannot set the refused store aside: " + Errno());
    return false;
  }
  Log("refused store kept as " + aside);
  return true;
}

}  // namespace

std::string RegStorePath() {
  const std::string& device = GetConfig().deviceDir;
  if (device.empty()) return "";
  return device + "/Windows/registry.dat";
}

int RegRefreshStore() {
  std::string path = RegStorePath();
  if (path.empty()) {
    static bool told = false;
    if (!told) Log("no device folder is set");
    told = true;
    return kRegIoFailed;
  }
  if (path != gLoaded.path) Forget(path);
  struct stat now {};
  if (stat(path.c_str(), &now) != 0) {
    if (errno != ENOENT) {
      Log("cannot look at " + path + ": " + Errno());
      return kRegIoFailed;
    }
    if (gLoaded.present) Forget(path);  // deleted from outside: empty again
    return kRegOk;
  }
  if (gLoaded.present && SameFile(now, gLoaded.identity)) return kRegOk;
  return Load(path);
}

const RegStore& RegLoadedStore() { return gLoaded.store; }

const std::string& RegLoadedProblem() { return gLoaded.problem; }

void SetRegCommitHook(void (*beforeRename)()) { gBeforeRename = beforeRename; }

namespace {

std::atomic<bool> gWriteFailed{false};
std::atomic<RegWriteFailureSink> gWriteFailureSink{nullptr};

// The first write that cannot reach the disk is said once, on stderr and to
// the program's sink; every later one only in the registry's log lines.
void ReportWriteFailure(const std::string& path) {
  if (gWriteFailed.exchange(true)) return;
  std::string line = "cannot write the registry " + (path.empty() ? std::string("(no device folder)") : path) +
                     ": the settings of this run are not kept";
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
  if (RegWriteFailureSink sink = gWriteFailureSink.load()) sink(FromUtf8(line));
}

int CommitStore(const std::string& path, const RegApply& apply) {
  if (path.empty()) return RegRefreshStore();
  std::string folder = path.substr(0, path.rfind('/'));
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  LockFile lock;
  lock.fd = open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.fd < 0) {
    Log("cannot open the lock file in " + folder + ": " + Errno());
    return kRegIoFailed;
  }
  while (flock(lock.fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    Log("cannot lock the store: " + Errno());
    return kRegIoFailed;
  }

  if (int rc = RegRefreshStore()) return rc;
  RegStore next = gLoaded.store;
  bool changed = false;
  if (int rc = apply(next, &changed)) return rc;
  if (!changed) return kRegOk;
  if (!WithinLimits(next)) return kRegOutOfMemory;
  std::vector<uint8_t> bytes = EncodeRegStore(next);
  if (bytes.size() > kRegMaxStoreBytes) return kRegOutOfMemory;

  if (!gLoaded.problem.empty() && !SetRefusedStoreAside(folder, path)) return kRegIoFailed;

  std::string temp = folder + "/registry.tmp";
  // A temporary file left by a writer that died is replaced, never followed.
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log("cannot create " + temp + ": " + Errno());
    return kRegIoFailed;
  }
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
    Log("cannot write " + temp + ": " + Errno());
    close(fd);
    unlink(temp.c_str());
    return kRegIoFailed;
  }
  if (gBeforeRename) gBeforeRename();
  if (rename(temp.c_str(), path.c_str()) != 0) {
    Log("cannot replace " + path + ": " + Errno());
    close(fd);
    unlink(temp.c_str());
    return kRegIoFailed;
  }
  if (!SyncFolder(folder)) Log("cannot sync " + folder + ": " + Errno());
  struct stat identity {};
  fstat(fd, &identity);
  Hold(fd, identity);
  gLoaded.store = std::move(next);
  gLoaded.problem.clear();
  return kRegOk;
}

}  // namespace

bool RegWriteFailed() { return gWriteFailed.load(); }

void SetRegWriteFailureSink(RegWriteFailureSink sink) { gWriteFailureSink.store(sink); }

int RegCommitStore(const RegApply& apply) {
  std::string path = RegStorePath();
  int rc = CommitStore(path, apply);
  if (rc == kRegIoFailed) ReportWriteFailure(path);
  return rc;
}

}  // namespace plat
