// Raw picture files (orvan3.tag) as the list thumbnails read them back.
#include <cstddef>
#include <cstdint>

#include "orvan/graphics/raw_bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return orvan::FuzzRawBitmap(data, size); }
