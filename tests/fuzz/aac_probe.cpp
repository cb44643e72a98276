/*
 * Hands the fuzzer's bytes unchanged to FuzzAacProbe and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/inspect/aac_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzAacProbe(data, size); }
