/*
 * Hands each libFuzzer input to FuzzPlaylist and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/core/library/playlist_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzPlaylist(data, size); }
