/*
 * Passes the fuzzer's bytes on to FuzzId3 and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/inspect/id3_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzId3(data, size); }
