// Picture files as the imaging service opens them: PNG or JPEG by content.
#include <cstddef>
#include <cstdint>

#include "platform/imaging/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return plat::FuzzPictureDecode(data, size);
}
