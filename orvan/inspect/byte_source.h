// Where the inspection readers get their bytes: a file or a span of memory.
//
// The readers of music files never open anything themselves; they read
// through a ByteSource, so the tests and the fuzzers run the same code on
// bytes in memory that the player runs on files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The no-position value: a seek on a closed file, a search that finds nothing.
constexpr uint64_t kNoPosition = 0x7FFFFFFFFFFFFFFFull;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Size in bytes of the whole source.
  virtual uint64_t Size() = 0;
  // Reads up to count bytes at offset. Returns false only when the read call
  // itself failed; at or past the end it succeeds with *got below count.
  virtual bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) = 0;
};

// Bytes owned by the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  MemorySource(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
  uint64_t Size() override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) override;

 private:
  std::vector<uint8_t> bytes_;
};

// Bytes that the caller keeps alive for the source's lifetime (fuzzers).
class SpanSource : public ByteSource {
 public:
  SpanSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t Size() override { return size_; }
  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

std::shared_ptr<ByteSource> MakeMemorySource(std::vector<uint8_t> bytes);
