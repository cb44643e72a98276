// Owns one libjpeg decompressor with an error manager that never prints and
// never exits: library errors jump back to the setjmp of the caller (see
// jpeg_decoder.cpp), and a premature end of the data counts as an error
// rather than a grey tail.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace plat::imaging {

class JpegDecompressHandle {
 public:
  JpegDecompressHandle();
  ~JpegDecompressHandle();
  JpegDecompressHandle(const JpegDecompressHandle&) = delete;
  JpegDecompressHandle& operator=(const JpegDecompressHandle&) = delete;

  j_decompress_ptr get() { return &cinfo_; }
  // The jump target of the error manager; set it with setjmp before each
  // group of library calls.
  std::jmp_buf& jump() { return errors_.jump; }

  // The error manager comes first, so the library's err pointer is also a
  // pointer to the whole record.
  struct Errors {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
  };

 private:
  jpeg_decompress_struct cinfo_;
  Errors errors_;
};

}  // namespace plat::imaging
