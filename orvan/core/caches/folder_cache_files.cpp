#include "orvan/core/caches/folder_cache_files.h"

#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs.h"

using plat::U16;
using plat::U16View;

namespace {

// A file larger than a writer can make is not one of ours.
bool ReadCacheBytes(U16View path, size_t limit, std::vector<uint8_t>* bytes) {
  return !path.empty() && plat::ReadWholeFile(path, bytes, limit);
}

bool WriteCacheBytes(U16View path, const std::vector<uint8_t>& bytes) {
  // A writer killed before its rename left its temporary file in the
  // user's folder; the next write there takes it away.
  plat::RemoveStaleTemporaryFiles(CopyFolderPart(path));
  bool written = !path.empty() && plat::WriteFileAtomic(path, bytes.data(), bytes.size());
  if (!written && DebugOn) DebugText(u"cannot write " + U16(path));
  return written;
}

}  // namespace

int ReadTagCacheFile(U16View path, U16* album, U16* artist) {
  std::vector<uint8_t> bytes;
  if (!ReadCacheBytes(path, kMaxTagCacheBytes, &bytes)) return 0;
  return DecodeTagCache(bytes.data(), bytes.size(), album, artist) ? 1 : 0;
}

void WriteTagCacheFile(U16View path, U16View album, U16View artist) {
  WriteCacheBytes(path, EncodeTagCache(album, artist));
}

int ReadTitleCacheFile(U16View path, std::vector<TitleRow>* rows) {
  std::vector<uint8_t> bytes;
  if (!ReadCacheBytes(path, kMaxTitleCacheBytes, &bytes)) return 0;
  std::vector<TitleRow> read;
  if (DecodeTitleCache(bytes.data(), bytes.size(), &read).truncated) return 0;
  *rows = std::move(read);
  return 1;
}

bool WriteTitleCacheFile(U16View path, const std::vector<TitleRow>& rows) {
  return WriteCacheBytes(path, EncodeTitleCache(rows));
}

int ReadFolderTagCache(U16View folder, U16* album) {
  U16 artist;
  return ReadTagCacheFile(FolderFilePath(folder, kTagCacheName), album, &artist);
}
