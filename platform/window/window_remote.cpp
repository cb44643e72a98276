#include "platform/window/window_remote.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/fs/host_file.h"
#include "platform/run/config.h"

namespace plat::remote {
namespace fs = std::filesystem;
namespace {

std::mutex g_mutex;        // the receiver and its callback
std::mutex g_folderMutex;  // the runtime folder's name
std::atomic<bool> g_stopping{false};
int g_socket = -1;
constexpr size_t kMaxListBytes = 1 << 20;  // a published list read back
std::thread g_receiver;
std::function<void(const Datagram&)> g_receive;
std::string g_folder;

uint64_t Hash(const std::string& text) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  return h;
}

std::string Escape(U16View text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

U16 Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    } else {
      out += text[i];
    }
  }
  return FromUtf8(out);
}

// A file of the runtime folder; empty when there is no usable folder, so
// nothing is ever made beside it.
std::string FolderEntry(const std::string& name) {
  std::string folder = RuntimeFolder();
  return folder.empty() ? std::string() : folder + "/" + name;
}

std::string SocketPath(int pid) { return FolderEntry(std::to_string(pid) + ".sock"); }
std::string ListPath(int pid) { return FolderEntry(std::to_string(pid) + ".windows"); }
std::string LivenessPath(int pid) { return FolderEntry(std::to_string(pid) + ".alive"); }

// Liveness: every publishing process holds an exclusive lock on its own
// "<pid>.alive" for as long as it runs. The kernel drops the lock when the
// process ends, however it ends, so a killed process, a zombie and an
// unrelated process that was given the same pid all leave the lock free;
// "the pid exists" proves nothing. Entries are removed only by whoever holds
// that lock, so a tester never removes the files of a process that is just
// starting under a reused pid.
std::atomic<int> g_livenessFd{-1};

bool SameInode(int fd, const std::string& path) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Opens (creating) a liveness file and takes its lock: blocking for this
// process's own, at once or not at all for another's. -1 when not taken.
int LockLiveness(const std::string& path, bool wait) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = OpenRegularHostFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    int rc;
    while ((rc = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
    }
    // A lock on a file that was removed meanwhile guards nothing.
    if (rc == 0 && SameInode(fd, path)) return fd;
    close(fd);
    if (rc != 0) return -1;
  }
  return -1;
}

bool HoldOwnLiveness() {
  if (g_livenessFd >= 0) return true;
  g_livenessFd = LockLiveness(LivenessPath(getpid()), true);
  return g_livenessFd >= 0;
}

void ReleaseOwnLiveness() {
  int fd = g_livenessFd.exchange(-1);
  if (fd < 0) return;
  unlink(LivenessPath(getpid()).c_str());
  close(fd);
}

void RemoveEntry(int pid) {
  unlink(ListPath(pid).c_str());
  unlink(SocketPath(pid).c_str());
}

// Removes the entry of a process that no longer runs; false, leaving
// everything in place, while its owner holds its lock. A liveness file that
// is no regular file (a FIFO, a folder) can never be held: its entry is
// dead too.
bool RemoveIfDead(int pid) {
  std::string path = LivenessPath(pid);
  if (path.empty()) return false;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    RemoveEntry(pid);
    std::error_code ignored;
    fs::remove_all(path, ignored);  // never follows a link
    return true;
  }
  int fd = LockLiveness(path, false);
  if (fd < 0) return false;
  RemoveEntry(pid);
  unlink(path.c_str());
  close(fd);
  return true;
}

void ReceiveLoop(int fd) {
  Datagram d;
  for (;;) {
    ssize_t n = recv(fd, &d, sizeof d, 0);
    if (g_stopping) return;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    if (n != ssize_t(sizeof d)) continue;
    std::function<void(const Datagram&)> receive;
    {
      std::lock_guard lock(g_mutex);
      receive = g_receive;
    }
    if (receive) receive(d);
  }
}

bool StartReceiver() {
  if (g_socket >= 0) return true;
  if (!HoldOwnLiveness()) return false;
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = SocketPath(getpid());
  if (path.size() >= sizeof addr.sun_path) {
    close(fd);
    return false;
  }
  std::strcpy(addr.sun_path, path.c_str());
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return false;
  }
  g_socket = fd;
  g_receiver = std::thread(ReceiveLoop, fd);
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(Withdraw);
  }
  return true;
}

}  // namespace

namespace {

// Accepts a folder only when a neighbour cannot have planted anything in
// it: made 0700 when missing, and then a real folder (no link) owned by
// this user with no group or other write bit. Otherwise says why.
bool OwnFolder(const std::string& path, std::string* problem) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *problem = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    *problem = std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) *problem = "it is a link";
  else if (!S_ISDIR(st.st_mode)) *problem = "it is not a folder";
  else if (st.st_uid != geteuid()) *problem = "it belongs to user " + std::to_string(st.st_uid);
  else if (st.st_mode & (S_IWGRP | S_IWOTH)) *problem = "others can write in it";
  else return true;
  return false;
}

// The device's folder under a root, both checked; empty when refused.
std::string DeviceFolderUnder(const std::string& root, const std::string& name, std::string* problem,
                              std::string* refused) {
  *refused = root;
  if (!OwnFolder(root, problem)) return "";
  *refused = root + "/" + name;
  if (!OwnFolder(*refused, problem)) return "";
  return *refused;
}

std::string ChooseRuntimeFolder() {
  std::error_code ec;
  std::string device = GetConfig().deviceDir;
  fs::path canonical = device.empty() ? fs::path("default") : fs::weakly_canonical(device, ec);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", (unsigned long long)Hash(canonical.string()));

  const char* base = std::getenv("XDG_RUNTIME_DIR");
  std::string root = (base && *base ? std::string(base) : "/tmp") + "/orvan-" + std::to_string(getuid());
  std::string problem, refused;
  std::string folder = DeviceFolderUnder(root, name, &problem, &refused);
  if (!folder.empty()) return folder;

  // A fixed folder of the user's own, so the programs of one device still
  // find one another.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string fallback;
  if (cache && *cache) fallback = cache;
  else if (home && *home) fallback = std::string(home) + "/.cache";
  std::fprintf(stderr, "%s: refusing the runtime folder %s (%s)\n", program_invocation_short_name, refused.c_str(), problem.c_str());
  if (fallback.empty()) {
    std::fprintf(stderr, "%s: no runtime folder: neither XDG_CACHE_HOME nor HOME is set\n",
                 program_invocation_short_name);
    return "";
  }
  fallback += "/orvan-runtime";
  fs::create_directories(fs::path(fallback).parent_path(), ec);
  folder = DeviceFolderUnder(fallback, name, &problem, &refused);
  if (folder.empty()) {
    std::fprintf(stderr, "%s: cannot use the runtime folder %s (%s)\n", program_invocation_short_name, refused.c_str(), problem.c_str());
    return "";
  }
  std::fprintf(stderr, "%s: using the runtime folder %s\n", program_invocation_short_name, folder.c_str());
  return folder;
}

bool g_folderChosen = false;

}  // namespace

std::string RuntimeFolder() {
  std::lock_guard lock(g_folderMutex);
  if (!g_folderChosen) {
    g_folder = ChooseRuntimeFolder();
    g_folderChosen = true;
  }
  return g_folder;
}

bool HoldInstanceLock(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, int> held;
  std::lock_guard lock(mutex);
  if (held.count(name)) return true;
  std::string path = FolderEntry(name + ".instance");
  if (path.empty()) return false;
  int fd = OpenRegularHostFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  int rc;
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    close(fd);
    return false;
  }
  held[name] = fd;  // kept open, so held, until the process ends
  return true;
}

void Publish(const std::vector<PublishedWindow>& windows, std::function<void(const Datagram&)> receive) {
  std::string path = ListPath(getpid());
  if (path.empty()) return;
  std::lock_guard lock(g_mutex);
  g_receive = std::move(receive);
  if (!StartReceiver()) return;
  std::ostringstream text;
  for (const auto& w : windows)
    text << w.id << '\t' << Escape(w.className) << '\t' << Escape(w.title) << '\t'
         << (w.visible ? "v" : "-") << (w.minimized ? "m" : "-") << '\n';
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << text.str();
  }
  std::rename(temp.c_str(), path.c_str());
}

bool IsAlive(const RemoteWindow& target) {
  if (target.pid <= 0) return false;
  if (target.pid == getpid()) return g_livenessFd >= 0;
  int fd = OpenRegularHostFile(LivenessPath(target.pid), O_RDONLY);
  if (fd < 0) return false;
  bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

namespace {

// One published list: "id TAB class TAB title TAB flags" a line, where the
// flags are "v" (visible) or "-", then "m" (minimised) or "-".
std::vector<PublishedWindow> ReadList(const fs::path& list) {
  std::vector<PublishedWindow> windows;
  std::string content;
  if (!ReadRegularHostFile(list, &content, kMaxListBytes)) return windows;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    size_t c = line.find('\t', b + 1);
    PublishedWindow w;
    w.id = std::strtoull(line.c_str(), nullptr, 10);
    w.className = Unescape(line.substr(a + 1, b - a - 1));
    w.title = Unescape(line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1));
    std::string flags = c == std::string::npos ? "" : line.substr(c + 1);
    w.visible = flags.size() > 0 && flags[0] == 'v';
    w.minimized = flags.size() > 1 && flags[1] == 'm';
    windows.push_back(std::move(w));
  }
  return windows;
}

}  // namespace

std::vector<ListedWindow> List() {
  std::string folder = RuntimeFolder();
  std::error_code ec;
  std::vector<fs::path> lists;
  if (folder.empty()) return {};
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".windows") lists.push_back(entry.path());
  std::sort(lists.begin(), lists.end());
  std::vector<ListedWindow> all;
  for (const auto& list : lists) {
    int pid = std::atoi(list.stem().c_str());
    if (pid <= 0 || pid == getpid()) continue;
    if (RemoveIfDead(pid)) continue;
    for (auto& w : ReadList(list)) all.push_back({pid, std::move(w)});
  }
  return all;
}

std::optional<RemoteWindow> Find(std::optional<U16View> className, std::optional<U16View> title) {
  for (const auto& [pid, w] : List()) {
    if (className && !EqualNoCase(w.className, *className)) continue;
    if (title && w.title != *title) continue;
    return RemoteWindow{pid, w.id};
  }
  return std::nullopt;
}

std::optional<PublishedWindow> State(const RemoteWindow& target) {
  if (!IsAlive(target)) return std::nullopt;
  for (auto& w : ReadList(ListPath(target.pid)))
    if (w.id == target.id) return w;
  return std::nullopt;
}

std::optional<RemoteWindow> ClaimForeground(uint64_t window) {
  // "pid id" of the device's foreground window, replaced under a file lock.
  std::string path = FolderEntry("foreground");
  if (path.empty()) return std::nullopt;
  int fd = OpenRegularHostFile(path, O_RDWR | O_CREAT, 0600);
  if (fd < 0) return std::nullopt;
  flock(fd, LOCK_EX);
  char buffer[64] = {};
  ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  std::optional<RemoteWindow> previous;
  long long pid = 0;
  unsigned long long id = 0;
  if (n > 0 && std::sscanf(buffer, "%lld %llu", &pid, &id) == 2 && pid > 0 && pid != getpid() &&
      IsAlive({int(pid), id}))
    previous = RemoteWindow{int(pid), id};
  std::string text = std::to_string(getpid()) + " " + std::to_string(window) + "\n";
  if (ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size())) previous.reset();
  flock(fd, LOCK_UN);
  close(fd);
  return previous;
}

bool Post(const RemoteWindow& target, const Datagram& datagram) {
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = SocketPath(target.pid);
  if (path.empty() || path.size() >= sizeof addr.sun_path) {
    close(fd);
    return false;
  }
  std::strcpy(addr.sun_path, path.c_str());
  Datagram d = datagram;
  d.window = target.id;
  d.sender = getpid();
  ssize_t n = sendto(fd, &d, sizeof d, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  close(fd);
  return n == ssize_t(sizeof d);
}

uint32_t RegisteredMessage(U16View name) {
  // The table lives in the runtime folder, one name a line; the line number
  // gives the message number. A file lock keeps two processes in step.
  std::string path = FolderEntry("messages");
  if (path.empty()) return 0;
  int fd = OpenRegularHostFile(path, O_RDWR | O_CREAT, 0600);
  if (fd < 0) return 0;
  flock(fd, LOCK_EX);
  std::string content;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, size_t(n));
  std::string wanted = Escape(name);
  uint32_t number = 0xC000;
  std::istringstream lines(content);
  std::string line;
  bool found = false;
  while (std::getline(lines, line)) {
    if (EqualNoCase(FromUtf8(line), FromUtf8(wanted))) {
      found = true;
      break;
    }
    ++number;
  }
  if (!found && number <= 0xFFFF) {
    std::string add = wanted + "\n";
    lseek(fd, 0, SEEK_END);
    if (write(fd, add.data(), add.size()) != ssize_t(add.size())) number = 0;
  }
  flock(fd, LOCK_UN);
  close(fd);
  return number <= 0xFFFF ? number : 0;
}

void Withdraw() {
  std::string socketPath = SocketPath(getpid()), listPath = ListPath(getpid());
  std::thread receiver;
  {
    std::lock_guard lock(g_mutex);
    if (g_socket < 0) return;
    g_stopping = true;
    receiver = std::move(g_receiver);
  }
  // Wake the receiver with a datagram of its own.
  Post({getpid(), 0}, Datagram{});
  shutdown(g_socket, SHUT_RDWR);
  if (receiver.joinable()) receiver.join();
  std::lock_guard lock(g_mutex);
  close(g_socket);
  g_socket = -1;
  g_stopping = false;
  g_receive = nullptr;
  unlink(socketPath.c_str());
  unlink(listPath.c_str());
  ReleaseOwnLiveness();
}

}  // namespace plat::remote
