/*
 * Both memory sources read through one clamped copy: a read across the end returns the bytes that
 * exist.
 */
#include "orvan/inspect/byte_source.h"

#include <cstring>

namespace {

bool CopyOut(const uint8_t* data, size_t size, uint64_t offset, void* buffer, size_t count, size_t* got) {
  *got = 0;
  // Tested first so that the subtraction below cannot wrap. With 10 bytes, offset 8 and count 4
  // copy 2.
  if (offset >= size) return true;
  size_t n = size - size_t(offset);
  if (n > count) n = count;
  if (n) std::memcpy(buffer, data + offset, n);
  *got = n;
  return true;
}

}  // namespace

bool MemorySource::ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) {
  return CopyOut(bytes_.data(), bytes_.size(), offset, buffer, count, got);
}

bool SpanSource::ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) {
  return CopyOut(data_, size_, offset, buffer, count, got);
}

std::shared_ptr<ByteSource> MakeMemorySource(std::vector<uint8_t> bytes) {
  return std::make_shared<MemorySource>(std::move(bytes));
}
