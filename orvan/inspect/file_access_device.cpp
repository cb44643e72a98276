// File access through the device file system. Reads go through a block
// cache: the readers ask for a few bytes at a time (frame headers, chunk
// ids) and each would otherwise be a system call. A block of 64 KB holds a
// song's tag texts and its first frames in one read; a second block keeps
// the end of the file (trailing tags) from pushing the start out.
#include <cstring>

#include "orvan/inspect/file_access.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_file.h"

namespace {

constexpr size_t kCacheBytes = 64 * 1024;
constexpr int kCacheBlocks = 2;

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
      Block* hit = nullptr;
      for (Block& block : blocks_)
        if (offset >= block.start && offset < block.start + block.length) hit = &block;
      if (hit != nullptr) {
        size_t at = size_t(offset - hit->start);
        size_t n = hit->length - at < count ? hit->length - at : count;
        std::memcpy(out, hit->bytes + at, n);
        out += n, offset += n, count -= n, *got += n;
        hit->used = ++uses_;
        continue;
      }
      if (count >= kCacheBytes) {  // large reads skip the cache
        if (!file_.Seek(offset)) return false;
        size_t n = file_.Read(out, count);
        *got += n;
        return true;
      }
      // The block used longest ago takes the read.
      Block* block = &blocks_[0];
      for (Block& other : blocks_)
        if (other.used < block->used) block = &other;
      if (!file_.Seek(offset)) return false;
      block->start = offset;
      block->length = file_.Read(block->bytes, kCacheBytes);
      block->used = ++uses_;
      if (block->length == 0) return true;
    }
    return true;
  }

 private:
  struct Block {
    uint8_t bytes[kCacheBytes];
    uint64_t start = 0;
    size_t length = 0;
    uint64_t used = 0;
  };
  plat::File file_;
  uint64_t size_ = 0;
  Block blocks_[kCacheBlocks];
  uint64_t uses_ = 0;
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
