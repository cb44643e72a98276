/*
 * Turns the bytes of an M3U or PLS playlist into two parallel lists, where titles[i] belongs to
 * paths[i]. ImportPlaylistFile picks the reader by extension, the file is loaded into memory, and
 * the reader splits it into lines and hands each entry to AddPlaylistEntry. That function appends
 * to both lists or to neither, which keeps them in step. An EntryLimit in each reader bounds how
 * much one import can add. The parsers work on views into the loaded bytes, so those bytes must
 * stay alive until the reader returns.
 */
#include "orvan/core/library/playlist_import.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs_file.h"
#include "platform/text/format.h"

using plat::U16;
using plat::U16View;

namespace {

// A playlist larger than this is read only this far.
constexpr size_t kMaxPlaylistBytes = 16u << 20;

void Debug(const U16& line) {
  if (DebugOn) DebugText(line);
}

U16 FromAnsi(std::string_view text) {
  return plat::FromCp1252(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Calls line(text) for each line without its line feed, carriage return
// and trailing spaces.
template <typename LineFn>
void ForEachLine(std::string_view bytes, LineFn line) {
  // A last line without a line feed is still delivered, and a text that ends in a line feed yields
  // no extra empty line.
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view text = bytes.substr(0, end);
    // The npos case needs its own branch: end + 1 would wrap to 0 and the same text would be read
    // forever.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    // The carriage return goes first because it would hide the spaces before it: "a.mp3 \r"
    // becomes "a.mp3".
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A callback that returns false stops the reading; SectionValues uses this to end at the next
    // section.
    if (!line(text)) return;
  }
}

// The folder part of a playlist's path: up to its last backslash.
U16View PlaylistFolder(U16View playlist) {
  size_t cut = playlist.rfind(u'\\');
  // "\Lists\a.m3u" gives "\Lists". "\a.m3u" gives an empty folder, which still joins correctly
  // because AddPlaylistEntry puts a backslash after it.
  return cut == U16View::npos ? U16View() : playlist.substr(0, cut);
}

// A file that cannot be opened or sized gives empty bytes, which the readers treat as a playlist
// without entries.
std::string ReadPlaylistBytes(U16View playlist) {
  std::string bytes;
  plat::File file;
  if (!file.Open(playlist, plat::File::Mode::Read)) return bytes;
  int64_t size = file.Size();
  if (size < 0) return bytes;
  bytes.resize(size_t(std::min<int64_t>(size, int64_t(kMaxPlaylistBytes))));
  // Read can return fewer bytes than asked for; the second resize drops the unfilled tail so it is
  // not parsed as text.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

U16 CutTitle(U16 title) {
  if (title.size() > plat::kMaxPath) title.resize(plat::kMaxPath);
  return title;
}

}  // namespace

void AddPlaylistEntry(U16View folder, U16View written, U16View title, PathList& titles, PathList& paths) {
  U16 asWritten(written);
  std::replace(asWritten.begin(), asWritten.end(), u'/', u'\\');
  if (asWritten.empty()) return;  // names no song
  U16 path;
  // The written path is tried first, so an entry that already names an existing file is not joined
  // to the playlist's folder.
  bool found = plat::FileExists(asWritten) && plat::NormalizePath(asWritten, &path);
  if (!found) {
    // With folder "\Storage Card\Lists", "Rock/a.mp3" becomes "\Storage Card\Lists\Rock\a.mp3".
    // Existence is not checked for the joined path, so entries for absent files are kept.
    U16 joined = U16(folder) + u'\\' + asWritten;
    if (!plat::NormalizePath(joined, &path)) {
      Debug(plat::Format(u"playlist entry left out: %s", asWritten.substr(0, plat::kMaxPath)));
      return;
    }
  }
  paths.push_back(std::move(path));
  // Pushed together with the path to keep the indexes equal. Without a title the entry shows its
  // file name, extension included.
  titles.push_back(title.empty() ? CopyFileNamePart(asWritten) : CutTitle(U16(title)));
}

namespace {

// One import adds at most as many entries as a list file can hold; the rest
// are counted and said in the log, so memory stays in proportion to what
// can be kept whatever the playlist's size.
class EntryLimit {
 public:
  // Remembers the length at the start, so entries already in the list do not use up this import's
  // room. Create it before the first append; the list must outlive it.
  explicit EntryLimit(const PathList& paths) : paths_(paths), start_(paths.size()) {}
  ~EntryLimit() {
    if (dropped_ > 0)
      Debug(plat::Format(u"playlist: %u entries past the first %u left out", unsigned(dropped_),
                         unsigned(kMaxPlaylistEntries)));
  }
  // False, counting the entry as dropped, once the import is full.
  bool Room() {
    // Counts paths really appended, so entries that AddPlaylistEntry leaves out take no room.
    if (paths_.size() - start_ < kMaxPlaylistEntries) return true;
    ++dropped_;
    return false;
  }

 private:
  const PathList& paths_;
  size_t start_;
  size_t dropped_ = 0;
};

}  // namespace

void ReadM3u(std::string_view bytes, U16View folder, PathList& titles, PathList& paths) {
  // The title from an #EXTINF line waits here for the next path line; blank lines and other #
  // lines in between do not disturb it.
  U16 pending;
  EntryLimit limit(paths);
  ForEachLine(bytes, [&](std::string_view line) {
    if (!line.empty() && line[0] == '#') {
      if (line.substr(0, 7) == "#EXTINF") {
        size_t comma = line.find(',');
        if (comma != std::string_view::npos) {
          // "#EXTINF:123, Artist - Song" gives "Artist - Song": the text after the first comma,
          // without leading spaces. Later commas stay in the title.
          size_t start = line.find_first_not_of(' ', comma + 1);
          if (start != std::string_view::npos) pending = CutTitle(FromAnsi(line.substr(start)));
        }
      }
    } else if (!line.empty() && limit.Room()) {
      AddPlaylistEntry(folder, FromAnsi(line), pending, titles, paths);
      // Without this, a following path that has no #EXTINF line would inherit the previous song's
      // title.
      pending.clear();
    }
    return true;
  });
}

namespace {

// The key=value lines of the first [section], first value of each key.
std::unordered_map<std::string_view, std::string_view> SectionValues(std::string_view bytes,
                                                                     std::string_view section) {
  // Keys and values are views into bytes, so the map must not be used after the text is gone.
  std::unordered_map<std::string_view, std::string_view> values;
  bool inside = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (!line.empty() && line[0] == '[') {
      if (inside) return false;  // the section ends; only the first one counts
      std::string_view name = line.substr(1);
      name = name.substr(0, name.find(']'));
      inside = name == section;
      return true;
    }
    if (!inside || line.empty() || line[0] == ';') return true;
    size_t equals = line.find('=');
    // Splits at the first '=', so "File1=a=b.mp3" keeps "a=b.mp3" as its value. emplace ignores a
    // key that is already present, which makes the first value win.
    if (equals != std::string_view::npos) values.emplace(line.substr(0, equals), line.substr(equals + 1));
    return true;
  });
  return values;
}

}  // namespace

int ReadSectionValue(std::string_view bytes, std::string_view section, std::string_view key, U16* out) {
  out->clear();
  auto values = SectionValues(bytes, section);
  auto it = values.find(key);
  if (it == values.end()) return 0;
  *out = FromAnsi(it->second);
  return 1;
}

void ReadPls(std::string_view bytes, U16View folder, PathList& titles, PathList& paths) {
  // One pass over the file serves every lookup.
  auto values = SectionValues(bytes, "playlist");
  EntryLimit limit(paths);
  // Entries are numbered from 1 and reading ends at the first gap: with File1, File2 and File4,
  // the last is not read.
  for (size_t n = 1;; ++n) {
    auto file = values.find("File" + std::to_string(n));
    if (file == values.end()) break;
    // Goes on instead of stopping so that the log line can give the full number of entries left
    // out.
    if (!limit.Room()) continue;
    auto title = values.find("Title" + std::to_string(n));
    U16 titleText = title == values.end() ? U16() : FromAnsi(title->second);
    AddPlaylistEntry(folder, FromAnsi(file->second), titleText, titles, paths);
  }
}

void ImportM3uPlaylist(U16View playlist, PathList& titles, PathList& paths) {
  ReadM3u(ReadPlaylistBytes(playlist), PlaylistFolder(playlist), titles, paths);
}

void ImportPlsPlaylist(U16View playlist, PathList& titles, PathList& paths) {
  // The temporary string from ReadPlaylistBytes lives until the end of this statement, which
  // covers the views taken during the call.
  ReadPls(ReadPlaylistBytes(playlist), PlaylistFolder(playlist), titles, paths);
}

void ImportPlaylistFile(U16View playlist, PathList& titles, PathList& paths) {
  size_t dot = playlist.rfind(u'.');
  if (dot == U16View::npos) return;
  // Only three units are compared, so "list.m3u8" is read as M3U too.
  U16 extension(playlist.substr(dot + 1, 3));
  for (char16_t& c : extension) c = plat::FoldAscii(c);
  titles.clear();
  paths.clear();
  if (extension == u"m3u") ImportM3uPlaylist(playlist, titles, paths);
  else if (extension == u"pls") ImportPlsPlaylist(playlist, titles, paths);
}

int FuzzPlaylist(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PathList titles, paths;
  ReadM3u(bytes, u"\\Storage Card\\Lists", titles, paths);
  ReadPls(bytes, u"\\Storage Card\\Lists", titles, paths);
  // Checks what callers rely on for any input: lists of equal length, and non-empty absolute paths
  // within the limit. A trap marks a broken rule.
  if (titles.size() != paths.size()) __builtin_trap();
  for (const U16& p : paths)
    if (p.empty() || p.size() > plat::kMaxPath || p[0] != u'\\') __builtin_trap();
  return 0;
}
