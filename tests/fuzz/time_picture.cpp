/*
 * Feeds one fuzzer input to plat::FuzzTimePicture and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "platform/text/time_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return plat::FuzzTimePicture(data, size); }
