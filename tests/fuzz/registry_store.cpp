// libFuzzer entry for the registry store file parser.
#include <cstddef>
#include <cstdint>

#include "platform/registry/registry_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return plat::FuzzRegistryStore(data, size); }
