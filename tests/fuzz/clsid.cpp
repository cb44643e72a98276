/*
 * Feeds the fuzzer's bytes to plat::FuzzClsidFromString and returns what it returns.
 */
#include <cstddef>
#include <cstdint>

#include "platform/components/components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return plat::FuzzClsidFromString(data, size); }
