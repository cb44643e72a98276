// The mount table and the resolution of device paths to host paths.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <mutex>
#include <shared_mutex>

#include "platform/fs/fs.h"
#include "platform/fs/fs_host.h"
#include "platform/fs/host_file.h"
#include "platform/run/config.h"
#include "platform/text/format.h"

namespace plat {
namespace {

// The longest name a folder entry can have on the device.
constexpr size_t kMaxNameLength = 255;

// The host path carries no trailing slash, except for "/" itself, because ResolvePath appends "/"
// and a name to it.
struct Mount {
  std::vector<U16> components;  // empty for the root
  std::string host;
};

// Guards mounts: shared for lookups, exclusive for changes. SplitLocked and IsMountTop read the
// table without locking, so their callers must hold it; it is not recursive, so a holder must not
// call a function that takes it.
std::shared_mutex mountLock;
std::vector<Mount> mounts;

void StderrSink(U16View line) { std::fprintf(stderr, "orvan: %s\n", ToUtf8(line).c_str()); }
// Atomic so that the sink can be swapped while other threads log. It is never null, since
// SetFsLogSink puts StderrSink in place of null, and FsLog calls it unchecked.
std::atomic<FsLogSink> logSink{StderrSink};

// Compares only the first count components, which makes it a prefix test. A count of 0 is true for
// any two paths, and that is how the root mount matches every path.
bool SameComponents(const std::vector<U16>& a, const std::vector<U16>& b, size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!EqualNoCase(a[i], b[i])) return false;
  return true;
}

// True when the components name the top of a mount (the root always is).
bool IsMountTop(const std::vector<U16>& components) {
  if (components.empty()) return true;
  for (const Mount& m : mounts)
    if (m.components.size() == components.size() && SameComponents(m.components, components, components.size()))
      return true;
  return false;
}

// A component can reach the host unchanged: no NUL, no unpaired surrogate.
bool IsUsableComponent(U16View name) {
  if (name.size() > kMaxNameLength) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == 0) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

// Splits and resolves "." and ".."; the caller holds mountLock.
bool SplitLocked(U16View path, std::vector<U16>* out) {
  out->clear();
  if (path.empty() || (path[0] != u'\\' && path[0] != u'/')) return false;
  // Follows the normalized path, not the text given: \a\.\bc\..\d counts 2 + 3 - 3 + 2 = 4, the
  // length of \a\d. A long path full of ".." can therefore still fit.
  size_t length = 0;  // of the normalized path
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && (path[i] == u'\\' || path[i] == u'/')) ++i;
    size_t start = i;
    while (i < path.size() && path[i] != u'\\' && path[i] != u'/') ++i;
    U16View part = path.substr(start, i - start);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      // Going up stops at a mount's top: with a mount at \Storage Card, \Storage Card\.. is
      // refused rather than leading to the root.
      if (IsMountTop(*out)) return false;
      length -= out->back().size() + 1;
      out->pop_back();
      continue;
    }
    if (!IsUsableComponent(part)) return false;
    length += part.size() + 1;
    out->emplace_back(part);
  }
  // The root has no components and a length of 0, but is written with one character.
  return std::max<size_t>(length, 1) <= kMaxPath;
}

// Missing lets a path go on with a name that is yet to be created; Refused makes the whole
// resolution fail.
enum class Lookup { Missing, Found, Refused };

// What the host entry at path is: a link to a folder is refused, so no
// path passes through one.
Lookup Probe(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Lookup::Missing;
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return Lookup::Refused;
  }
  return Lookup::Found;
}

// Looks for a host entry of folder whose device name equals name without
// regard to case; the first in name order when several do.
Lookup FindNoCase(const std::string& folder, U16View name, std::string* found) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return Lookup::Missing;
  U16 best;
  std::string bestHost;
  while (dirent* e = readdir(dir)) {
    U16 candidate;
    if (!DeviceNameFromHost(e->d_name, &candidate) || !EqualNoCase(candidate, name)) continue;
    // readdir has no fixed order, so taking the smallest name keeps the answer stable: of SONG.MP3
    // and Song.mp3, a lookup of song.mp3 finds SONG.MP3.
    if (bestHost.empty() || candidate < best) {
      best = candidate;
      bestHost = e->d_name;
    }
  }
  closedir(dir);
  if (bestHost.empty()) return Lookup::Missing;
  *found = bestHost;
  return Probe(folder + "/" + bestHost);
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// XDG_MUSIC_DIR from the user's user-dirs.dirs, "" when it is not set or
// points at the home folder itself (the folder is switched off).
std::string XdgMusicFolder(const std::string& home) {
  std::string configHome;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) configHome = c;
  else configHome = home + "/.config";
  std::string text;
  if (!ReadRegularHostFile(configHome + "/user-dirs.dirs", &text, 1 << 20)) return "";
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_MUSIC_DIR=\"";
    // The key must start the line, so commented or indented lines are passed over, and the first
    // line that matches decides.
    if (line.rfind(key, 0) != 0) continue;
    size_t end = line.find('"', key.size());
    if (end == std::string::npos) return "";
    std::string value = line.substr(key.size(), end - key.size());
    // With the home /home/u, $HOME/Music/ becomes /home/u/Music once the slash is trimmed. $HOME/
    // becomes the home itself and gives "", as does a relative path.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    if (value.empty() || value[0] != '/' || value == home) return "";
    return value;
  }
  return "";
}

// Makes each prefix in turn: /a/b is handled as "" (skipped), /a, then /a/b. Folders already made
// stay when a later one fails.
bool MakeHostFolders(const std::string& path) {
  std::string partial;
  size_t i = 0;
  while (i <= path.size()) {
    size_t next = path.find('/', i);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    if (!partial.empty()) {
      struct stat st;
      if (stat(partial.c_str(), &st) != 0) {
        // Another process may make the folder between the stat and the mkdir, so EEXIST is no
        // failure.
        if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
      } else if (!S_ISDIR(st.st_mode)) {
        return false;
      }
    }
    i = next + 1;
  }
  return true;
}

}  // namespace

void SetFsLogSink(FsLogSink sink) { logSink.store(sink ? sink : StderrSink); }

void FsLog(U16View line) { logSink.load()(line); }

bool DeviceNameFromHost(std::string_view hostName, U16* name) {
  *name = FromUtf8(hostName);
  if (name->empty() || name->size() > kMaxNameLength) return false;
  if (name->find(u'\\') != U16::npos) return false;
  // Bytes that are not valid UTF-8 do not survive the round trip. Without this test a listed name
  // could not be turned back into the host name it came from.
  return ToUtf8(*name) == hostName;
}

bool MountFolder(U16View devicePath, const std::string& hostFolder) {
  std::unique_lock lock(mountLock);
  std::vector<U16> components;
  if (hostFolder.empty() || !SplitLocked(devicePath, &components)) return false;
  std::string host = hostFolder;
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  for (Mount& m : mounts) {
    // Mounting again at the same place, in any case, swaps the host folder and keeps the first
    // spelling, so no two mounts share a place.
    if (m.components.size() == components.size() && SameComponents(m.components, components, components.size())) {
      m.host = host;
      return true;
    }
  }
  mounts.push_back({std::move(components), std::move(host)});
  return true;
}

void UnmountAll() {
  std::unique_lock lock(mountLock);
  mounts.clear();
}

// The order matters: the root mount must stand before the program folder can be resolved to a host
// path. A failure at that last stage leaves the new mounts in place.
bool MountDefaults() {
  const Config& config = GetConfig();
  UnmountAll();
  if (config.deviceDir.empty()) {
    FsLog(u"no device folder given");
    return false;
  }
  if (!MakeHostFolders(config.deviceDir)) {
    FsLog(Format(u"cannot make the device folder %s", FromUtf8(config.deviceDir)));
    return false;
  }
  MountFolder(u"\\", config.deviceDir);
  std::string card = config.cardDir;
  if (card.empty()) {
    std::string home = HomeFolder();
    card = XdgMusicFolder(home);
    if (card.empty()) card = home + "/Music";
  }
  // The card's host folder is not created here; FindFiles lists the mount only while that folder
  // exists.
  MountFolder(u"\\Storage Card", card);

  U16 program = GetSpecialFolder(SpecialFolder::ProgramFolder);
  std::string host;
  if (!ToHostPath(program, &host) || !MakeHostFolders(host) || access(host.c_str(), W_OK) != 0) {
    FsLog(Format(u"cannot make the program folder %s", program));
    return false;
  }
  RemoveStaleTemporaryFiles(program);
  return true;
}

bool NormalizePath(U16View path, U16* out) {
  std::vector<U16> components;
  {
    std::shared_lock lock(mountLock);
    if (!SplitLocked(path, &components)) return false;
  }
  // Each component brings its own separator, so the text starts empty; only the root, which has
  // none, starts as a single backslash.
  out->assign(components.empty() ? 1 : 0, u'\\');
  for (const U16& c : components) {
    *out += u'\\';
    *out += c;
  }
  return true;
}

// Works in two stages: the mount is picked under the lock, then the host folders are searched
// without it, so slow disk access does not hold up a mount change. The output may be partly filled
// when the result is false.
bool ResolvePath(U16View devicePath, ResolvedPath* out) {
  size_t below = 0;
  {
    std::shared_lock lock(mountLock);
    if (!SplitLocked(devicePath, &out->components)) return false;
    const Mount* best = nullptr;
    // The deepest mount wins: \Storage Card\a.mp3 matches both the root and \Storage Card, takes
    // the second, and has below = 1, so only a.mp3 is looked up on the host.
    for (const Mount& m : mounts) {
      if (SameComponents(m.components, out->components, m.components.size()) &&
          (!best || m.components.size() > best->components.size()))
        best = &m;
    }
    if (!best) return false;
    // Copied while the lock is held, because best points into the table and must not be used after
    // it.
    out->host = best->host;
    below = best->components.size();
    out->isMountPoint = below == out->components.size();
  }
  bool exists = true;  // once a component is missing, the rest are too
  for (size_t i = below; i < out->components.size(); ++i) {
    std::string name = ToUtf8(out->components[i]);
    if (exists) {
      std::string exact = out->host + "/" + name;
      Lookup found = Probe(exact);
      if (found == Lookup::Missing) {
        std::string other;
        // The search without case runs only when the exact name is missing, so an exact match wins
        // over names that differ in case.
        found = FindNoCase(out->host, out->components[i], &other);
        if (found != Lookup::Missing) name = other;
      }
      if (found == Lookup::Refused) return false;
      exists = found == Lookup::Found;
    }
    out->host += "/";
    out->host += name;
  }
  return true;
}

bool ToHostPath(U16View devicePath, std::string* host) {
  ResolvedPath resolved;
  if (!ResolvePath(devicePath, &resolved)) return false;
  *host = std::move(resolved.host);
  return true;
}

std::vector<MountChild> MountsInside(const std::vector<U16>& folder) {
  std::vector<MountChild> children;
  std::shared_lock lock(mountLock);
  for (const Mount& m : mounts) {
    // Only mounts exactly one level deeper count. The root mount has no components, so it is never
    // a child.
    if (m.components.size() == folder.size() + 1 && SameComponents(m.components, folder, folder.size()))
      children.push_back({m.components.back(), m.host});
  }
  return children;
}

}  // namespace plat
