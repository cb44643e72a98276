/*
 * Hands each libFuzzer input to FuzzListFile and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/core/lists/list_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzListFile(data, size); }
