// File access through the device file system. Reads go through a small
// block cache: the readers ask for a few bytes at a time (frame headers,
// chunk ids) and each would otherwise be a system call.
#include <cstring>

#include "orvan/inspect/file_access.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_file.h"

namespace {

constexpr size_t kCacheBytes = 16 * 1024;

class DeviceFileSource : public ByteSource {
 public:
  explicit DeviceFileSource(plat::File file) : file_(std::move(file)) {
    int64_t size = file_.Size();
    size_ = size < 0 ? 0 : uint64_t(size);
  }

  uint64_t Size() override { return size_; }

  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    *got = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    while (count > 0 && offset < size_) {
      if (offset >= cacheStart_ && offset < cacheStart_ + cacheLength_) {
        size_t at = size_t(offset - cacheStart_);
        size_t n = cacheLength_ - at < count ? cacheLength_ - at : count;
        std::memcpy(out, cache_ + at, n);
        out += n, offset += n, count -= n, *got += n;
        continue;
      }
      if (count >= kCacheBytes) {  // large reads skip the cache
        if (!file_.Seek(offset)) return false;
        size_t n = file_.Read(out, count);
        *got += n;
        return true;
      }
      if (!file_.Seek(offset)) return false;
      cacheStart_ = offset;
      cacheLength_ = file_.Read(cache_, kCacheBytes);
      if (cacheLength_ == 0) return true;
    }
    return true;
  }

 private:
  plat::File file_;
  uint64_t size_ = 0;
  uint8_t cache_[kCacheBytes];
  uint64_t cacheStart_ = 0;
  size_t cacheLength_ = 0;
};

}  // namespace

std::shared_ptr<ByteSource> OpenFileSource(plat::U16View path) {
  if (path.empty()) return nullptr;
  plat::File file;
  if (!file.Open(path, plat::File::Mode::Read)) return nullptr;
  return std::make_shared<DeviceFileSource>(std::move(file));
}

bool WriteFileReplacing(plat::U16View path, const uint8_t* data, size_t size) {
  return !path.empty() && plat::WriteFileAtomic(path, data, size);
}
