// orvan-library: runs the library on a device and prints what the player
// would see, one row a line: list, index, number, value, text.
//
//   orvan-library --device DIR [--card DIR] [--root PATH] COMMAND
//     scan         walk the library root, print the lists
//     save         walk, write the list files as at exit, print the lists
//     read         read the list files as at start, print the lists
//     lists        print the records of the list files as stored
//     import FILE  read one playlist (a device path), print its entries
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "orvan/core/library_lists.h"
#include "orvan/core/library_scan.h"
#include "orvan/core/debug_log.h"
#include "orvan/core/player_state.h"
#include "orvan/core/settings.h"
#include "orvan/core/list_file_format.h"
#include "orvan/core/list_files.h"
#include "orvan/core/playlist_import.h"
#include "platform/config.h"
#include "platform/fs.h"

namespace {

void Row(const char* list, size_t index, int number, long value, plat::U16View text) {
  std::printf("%s\t%zu\t%d\t%ld\t%s\n", list, index, number, value, plat::ToUtf8(text).c_str());
}

void PrintPaths(const char* name, const PathList& list) {
  for (size_t i = 0; i < list.size(); ++i) Row(name, i, 0, 0, list[i]);
}

void PrintEntries(const char* name, const EntryList& list) {
  for (size_t i = 0; i < list.size(); ++i) Row(name, i, list[i].Number, list[i].Value, list[i].Text);
}

void PrintLibrary() {
  PrintEntries("AlbumFolders", AlbumFolders);
  PrintPaths("LibrarySongs", LibrarySongs);
  PrintPaths("PlaylistFiles", PlaylistFiles);
  PrintEntries("PlayList", PlayList);
}

void PrintStoredFiles() {
  const struct {
    const char16_t* name;
    ListFileKind kind;
  } files[] = {{u"orvan.bpt", ListFileKind::Paths},
               {u"orvan.blt", ListFileKind::Paths},
               {u"orvan.plt", ListFileKind::PathsWithIdentity}};
  for (const auto& f : files) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(ListFilePath(f.name), &bytes, kMaxListFileBytes)) continue;
    std::vector<ListRecord> records;
    ListFileStats stats = DecodeListFile(bytes.data(), bytes.size(), f.kind, &records);
    std::string name = plat::ToUtf8(f.name);
    for (size_t i = 0; i < records.size(); ++i) Row(name.c_str(), i, 0, records[i].identity, records[i].path);
    if (stats.truncated || stats.skipped)
      std::printf("%s: %zu records stated, %zu read, %zu skipped%s\n", name.c_str(), stats.declared, records.size(),
                  stats.skipped, stats.truncated ? ", cut short" : "");
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: orvan-library --device DIR [--card DIR] [--root PATH] scan|save|read|lists|import FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  plat::Config& config = plat::GetConfig();
  plat::U16 root = u"\\Storage Card";
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--device" || arg == "--card" || arg == "--root") && i + 1 < argc) {
      std::string value = argv[++i];
      if (arg == "--device") config.deviceDir = value;
      else if (arg == "--card") config.cardDir = value;
      else root = plat::FromUtf8(value);
    } else if (arg == "--help") {
      Usage();
      return 0;
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty() || config.deviceDir.empty()) return Usage();
  if (!plat::MountDefaults()) {
    std::fprintf(stderr, "orvan-library: cannot mount the device folder %s\n", config.deviceDir.c_str());
    return 1;
  }
  if (!plat::NormalizePath(root, &LibraryRoot)) {
    std::fprintf(stderr, "orvan-library: not a device path: %s\n", plat::ToUtf8(root).c_str());
    return 2;
  }

  const std::string& command = words[0];
  if (command == "scan" && words.size() == 1) {
    SearchLibraryOnStart();
    PrintLibrary();
  } else if (command == "save" && words.size() == 1) {
    SearchLibraryOnStart();
    SaveLists();
    PrintLibrary();
  } else if (command == "read" && words.size() == 1) {
    LoadLibraryOnStart();
    PrintLibrary();
  } else if (command == "lists" && words.size() == 1) {
    PrintStoredFiles();
  } else if (command == "import" && words.size() == 2) {
    PathList titles, paths;
    ImportPlaylistFile(plat::FromUtf8(words[1]), titles, paths);
    for (size_t i = 0; i < paths.size(); ++i) Row("Playlist", i, 0, 0, titles[i] + u"\t" + paths[i]);
  } else {
    return Usage();
  }
  return 0;
}
