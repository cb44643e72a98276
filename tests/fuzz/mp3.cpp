/*
 * Passes the fuzzer's bytes on to FuzzMp3 and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/inspect/mp3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzMp3(data, size); }
