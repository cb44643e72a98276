// Owns one libjpeg decompressor with an error manager that never prints and
// never exits: library errors jump back to the setjmp of the caller (see
// jpeg_decoder.cpp), and a premature end of the data counts as an error
// rather than a grey tail.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/handle.h"

namespace plat::imaging {

struct JpegDecompress {
  // The error manager comes first, so the library's err pointer is also a
  // pointer to the whole record.
  struct Errors {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    // The jump target of the error manager; set it with setjmp before each
    // group of library calls.
    std::jmp_buf jump;
  };

  jpeg_decompress_struct cinfo;
  Errors errors;
};

void DestroyJpegDecompress(JpegDecompress* decompress);
using JpegDecompressHandle = Handle<JpegDecompress, DestroyJpegDecompress>;

// Null when there is no memory for the record.
JpegDecompressHandle CreateJpegDecompress();

}  // namespace plat::imaging
