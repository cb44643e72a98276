/*
 * Hands each libFuzzer input to FuzzTitleCache and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/core/caches/folder_cache_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzTitleCache(data, size); }
