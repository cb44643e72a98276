/*
 * Runs FuzzLangIni over one fuzzer input and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "orvan/ui/skin/lang_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzLangIni(data, size); }
