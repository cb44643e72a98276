/*
 * Hands one fuzzer input, unchanged, to FuzzMp4Reader and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/inspect/mp4_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzMp4Reader(data, size);
}
