/*
 * Passes the fuzzer's bytes on to FuzzWave and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/inspect/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzWave(data, size); }
