// orvan-library: runs the library on a device and prints what the player
// would see, one row a line: list, index, number, value, text.
//
//   orvan-library --device DIR [--card DIR] [--root PATH] COMMAND
//     scan         walk the library root, print the lists
//     save         walk, write the list files as at exit, print the lists
//     read         read the list files as at start, print the lists
//     lists        print the records of the list files as stored
//     import FILE  read one playlist (a device path), print its entries
//     caches FOLDER  build the caches of one album folder (a device path) as
//                  the list thumbnail worker and the song list would, print
//                  each cache file: kept (it was there) or written
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/library/playlist_import.h"
#include "orvan/core/lists/list_file_format.h"
#include "orvan/core/lists/list_files.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/screen.h"
#include "orvan/inspect/audio_file.h"
#include "orvan/ui/row_lists/title_rows.h"
#include "platform/fs/fs.h"
#include "platform/run/config.h"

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

// Builds what the album lists and the song list make for one folder, then
// prints each cache file: "kept" when it was there before, "written" when
// this run made it, nothing when it is absent.
int BuildCaches(plat::U16View folder) {
  const char16_t* names[] = {kTagCacheName, kTitleCacheName, kThumbnailName, kFolderPictureName};
  bool existed[4];
  for (int i = 0; i < 4; ++i) existed[i] = plat::FileExists(FolderFilePath(folder, names[i]));

  SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
  orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();  // thumbnails in the screen's format
  AudioInspector = CreateAudioFileInfo();
  AlbumRows list;
  SizeAlbumSlots(list, 1);
  {
    std::lock_guard lock(list.SlotLock);
    list.Options = {AudioInspector, Settings.FastAlbumPic, ListPictureTempPath, 45};
  }
  SetSlotFolder(list, 0, folder);
  BuildFolderCaches(list, nullptr);
  PathList songs;
  ScanFolderSongs(folder, songs);
  SortList(songs);
  LoadFolderTitleRows(folder, songs);
  DestroyAudioFileInfo(AudioInspector);
  AudioInspector = nullptr;

  for (int i = 0; i < 4; ++i) {
    plat::U16 path = FolderFilePath(folder, names[i]);
    if (!plat::FileExists(path)) continue;
    const char* state = existed[i] ? "kept" : "written";
    std::string name = plat::ToUtf8(names[i]);
    plat::U16 album, artist;
    std::vector<TitleRow> rows;
    if (i == 0 && ReadTagCacheFile(path, &album, &artist)) {
      Row(name.c_str(), 0, 0, 0, plat::U16(plat::FromAscii(state)) + u"\t" + album + u"\t" + artist);
    } else if (i == 1 && ReadTitleCacheFile(path, &rows)) {
      for (size_t k = 0; k < rows.size(); ++k)
        Row(name.c_str(), k, rows[k].number, long(rows[k].seconds), plat::FromAscii(state) + u"\t" + rows[k].title);
    } else {
      Row(name.c_str(), 0, 0, long(plat::GetFileSize(path)), plat::FromAscii(state));
    }
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: orvan-library --device DIR [--card DIR] [--root PATH] scan|save|read|lists|import FILE|caches FOLDER\n");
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
  if (!config.cardDir.empty()) {
    std::string problem = plat::CardFolderProblem(config.cardDir);
    if (!problem.empty()) {
      std::fprintf(stderr, "orvan-library: --card %s: %s\n", config.cardDir.c_str(), problem.c_str());
      return 2;
    }
  }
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
  } else if (command == "caches" && words.size() == 2) {
    plat::U16 folder;
    if (!plat::NormalizePath(plat::FromUtf8(words[1]), &folder)) return Usage();
    return BuildCaches(folder);
  } else {
    return Usage();
  }
  return 0;
}
