// Open files, temporary files committed by rename or link, and whole-file
// helpers.
#include "platform/fs/fs_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/fs/fs_host.h"
#include "platform/fs/host_file.h"

namespace plat {
namespace {

// Shared by all threads of the process; together with the process id it gives each temporary file
// its own name.
std::atomic<unsigned> temporaryCounter{0};
std::atomic<void (*)()> commitHook{nullptr};
std::atomic<void (*)()> stepHook{nullptr};

void AfterCommit() {
  // The pointer is loaded once, so a hook cleared by another thread between test and call cannot
  // lead to a call through null.
  if (auto hook = commitHook.load()) hook();
}

// Temporary files are named ".orvan-<pid>-<n>.tmp".
constexpr char16_t kTemporaryPattern[] = u".orvan-*.tmp";

std::string TemporaryName(unsigned n) {
  return ".orvan-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp";
}

// The writer's process id from a temporary file's name; 0 when it has none.
long TemporaryOwner(U16View name) {
  long pid = 0;
  // Starts after the 7 units of ".orvan-", so ".orvan-4312-0.tmp" gives 4312. The bound stops the
  // number at nine digits, before it could overflow.
  for (size_t i = 7; i < name.size() && name[i] >= u'0' && name[i] <= u'9' && pid < 100000000; ++i)
    pid = pid * 10 + (name[i] - u'0');
  return pid;
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a separator gives the current folder.
std::string ParentOf(const std::string& host) {
  size_t cut = host.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : host.substr(0, cut);
}

// Makes a rename or link in a folder durable.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Nothing is reported from here: the new name is already in place when this runs.
  if (fd < 0) return;
  BeforeFileStep();
  fsync(fd);
  close(fd);
}

}  // namespace

void BeforeFileStep() {
  if (auto hook = stepHook.load()) hook();
}

File::~File() { Close(); }

File::File(File&& other) noexcept
    : fd_(other.fd_), tempHost_(std::move(other.tempHost_)), finalHost_(std::move(other.finalHost_)) {
  // The source must forget both the descriptor and the temporary name, or its destructor would
  // close the file and delete the temporary now owned here.
  other.fd_ = -1;
  other.tempHost_.clear();
}

File& File::operator=(File&& other) noexcept {
  // Without this test, moving a file onto itself would close it and delete its temporary.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    tempHost_ = std::move(other.tempHost_);
    finalHost_ = std::move(other.finalHost_);
    other.fd_ = -1;
    other.tempHost_.clear();
  }
  return *this;
}

bool File::Open(U16View path, Mode mode) {
  Close();
  std::string host;
  if (!ToHostPath(path, &host)) return false;
  int flags = 0;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    // No O_TRUNC here: truncating at open would empty a file that another process has locked. The
    // ftruncate below waits until the lock is held.
    case Mode::CreateUnshared: flags |= O_WRONLY | O_CREAT; break;
  }
  // A FIFO or a device where a file belongs is refused, never waited on.
  int fd = OpenRegularHostFile(host, flags);
  if (fd < 0) return false;
  if (mode == Mode::CreateUnshared) {
    // Held by another process: leave its file as it is.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0) {
      close(fd);
      return false;
    }
  }
  fd_ = fd;
  return true;
}

bool File::OpenTemporary(U16View path) {
  Close();
  std::string host;
  if (!ToHostPath(path, &host)) return false;
  // The temporary goes in the target's own folder because rename and link cannot cross file
  // systems.
  std::string folder = ParentOf(host);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = folder + "/" + TemporaryName(temporaryCounter.fetch_add(1));
    // O_EXCL refuses a name that exists, such as one left by an earlier process with the same id.
    // Only that error leads to another try with the next number.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      // From here on Close deletes the temporary unless a commit clears this name.
      tempHost_ = std::move(temp);
      finalHost_ = std::move(host);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool File::SyncAndCloseTemporary() {
  // A file opened with Open has no temporary name, so committing it fails.
  if (fd_ < 0 || tempHost_.empty()) return false;
  BeforeFileStep();
  // The data is synced before the caller gives it its final name, so that after a crash the name
  // does not lead to unwritten contents.
  bool ok = fsync(fd_) == 0;
  ok = close(fd_) == 0 && ok;
  // Reset even when close failed, so that Close does not close a number that may by then belong to
  // another file.
  fd_ = -1;
  return ok;
}

bool File::CommitReplace() {
  bool ok = SyncAndCloseTemporary();
  if (ok) {
    BeforeFileStep();
    ok = rename(tempHost_.c_str(), finalHost_.c_str()) == 0;
  }
  if (ok) {
    AfterCommit();
    // The temporary name no longer exists after the rename; clearing it keeps Close from trying to
    // unlink it. After a failure it stays set and Close removes the file.
    tempHost_.clear();
    SyncFolder(ParentOf(finalHost_));
  }
  Close();
  return ok;
}

LinkResult File::CommitIfAbsent() {
  LinkResult result = LinkResult::Failed;
  if (SyncAndCloseTemporary()) {
    BeforeFileStep();
    // link fails with EEXIST instead of replacing, which settles a race with another writer. The
    // file then has two names, and Close below removes the temporary one while the final one
    // stays.
    if (link(tempHost_.c_str(), finalHost_.c_str()) == 0) {
      AfterCommit();
      result = LinkResult::Written;
      SyncFolder(ParentOf(finalHost_));
    } else if (errno == EEXIST) {
      result = LinkResult::Existed;
    }
  }
  Close();
  return result;
}

// Repeats short reads until the buffer is full. End of file and an error both end the loop, so a
// count below size does not tell which it was.
size_t File::Read(void* buffer, size_t size) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (done < size) {
    ssize_t n = read(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

// False can come after part of the data was written; the commit helpers then drop the whole
// temporary file.
bool File::Write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  size_t done = 0;
  auto* bytes = static_cast<const uint8_t*>(data);
  while (done < size) {
    ssize_t n = write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool File::Seek(uint64_t offset) { return fd_ >= 0 && lseek(fd_, off_t(offset), SEEK_SET) == off_t(offset); }

int64_t File::Size() const {
  struct stat st;
  if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
  return int64_t(st.st_size);
}

bool File::Sync() { return fd_ >= 0 && fsync(fd_) == 0; }

// Ends every use of the object, and abandons a temporary file that was not committed by deleting
// it. Calling it again does nothing.
void File::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!tempHost_.empty()) {
    BeforeFileStep();
    unlink(tempHost_.c_str());
  }
  tempHost_.clear();
  finalHost_.clear();
}

void SetFileCommitHook(void (*afterCommit)()) { commitHook.store(afterCommit); }

void SetFileStepHook(void (*beforeStep)()) { stepHook.store(beforeStep); }

bool WriteFileAtomic(U16View path, const void* data, size_t size) {
  File file;
  return file.OpenTemporary(path) && file.Write(data, size) && file.CommitReplace();
}

LinkResult WriteFileIfAbsent(U16View path, const void* data, size_t size) {
  // Saves writing a temporary file in the common case; the link in CommitIfAbsent still decides if
  // a file appears after this check.
  if (FileExists(path)) return LinkResult::Existed;
  File file;
  if (!file.OpenTemporary(path) || !file.Write(data, size)) return LinkResult::Failed;
  return file.CommitIfAbsent();
}

void RemoveStaleTemporaryFiles(U16View folder) {
  U16 pattern;
  std::vector<FindEntry> entries;
  if (!JoinPath(folder, kTemporaryPattern, &pattern) || !FindFiles(pattern, &entries)) return;
  for (const FindEntry& e : entries) {
    long pid = TemporaryOwner(e.name);
    // Signal 0 only asks whether the process exists. ESRCH alone counts as gone: EPERM means it
    // runs under another user. The pid > 0 test matters because kill with 0 addresses the caller's
    // own process group.
    bool writerGone = pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    U16 path;
    if (writerGone && JoinPath(folder, e.name, &path)) DeleteFile(path);
  }
}

bool ReadWholeFile(U16View path, std::vector<uint8_t>* out, size_t limit) {
  out->clear();
  File file;
  if (!file.Open(path, File::Mode::Read)) return false;
  int64_t size = file.Size();
  // Checked before the buffer is allocated, so an oversized file costs no memory. A size equal to
  // limit is accepted.
  if (size < 0 || uint64_t(size) > limit) return false;
  out->resize(size_t(size));
  size_t got = file.Read(out->data(), out->size());
  out->resize(got);
  return true;
}

}  // namespace plat
