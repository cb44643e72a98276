// How the inspection readers reach files named by device paths: opening one
// for reading as a ByteSource, and writing an extracted cover picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "orvan/inspect/byte_source.h"
#include "platform/text/ustring.h"

// Opens an existing file for reading (others may read it too). Null when it
// cannot be opened.
std::shared_ptr<ByteSource> OpenFileSource(plat::U16View path);

// Writes a whole file through a temporary file in the same folder and a
// rename, so a reader never sees half a picture. False when it failed; no
// file is left behind then.
bool WriteFileReplacing(plat::U16View path, const uint8_t* data, size_t size);
