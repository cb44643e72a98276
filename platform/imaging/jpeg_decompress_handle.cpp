#include "platform/imaging/jpeg_decompress_handle.h"

#include <cstddef>
#include <new>

#include <jerror.h>

namespace plat::imaging {
namespace {

// Progressive files may hold any number of scans, each a pass over the whole
// coefficient buffer; real pictures use a dozen or so.
constexpr int kMaxJpegScans = 200;
// Memory the library may take for one picture (coefficient buffers of
// progressive files at the largest allowed size fit in this).
constexpr long kMaxJpegMemory = 512L << 20;

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegDecompress::Errors*>(cinfo->err);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Level -1 is a warning about the data; running out of data is fatal here
  // so a cut file is refused instead of decoding as grey.
  if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) JumpOnError(cinfo);
}

void CheckScanCount(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
    JumpOnError(cinfo);
}

}  // namespace

void DestroyJpegDecompress(JpegDecompress* decompress) {
  jpeg_destroy_decompress(&decompress->cinfo);
  delete decompress;
}

JpegDecompressHandle CreateJpegDecompress() {
  static_assert(offsetof(JpegDecompress::Errors, manager) == 0);
  JpegDecompressHandle handle(new (std::nothrow) JpegDecompress);
  if (!handle) return nullptr;
  jpeg_decompress_struct& cinfo = handle->cinfo;
  JpegDecompress::Errors& errors = handle->errors;
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnError;
  errors.manager.emit_message = OnMessage;
  errors.manager.output_message = [](j_common_ptr) {};
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxJpegMemory;
  errors.progress.progress_monitor = CheckScanCount;
  cinfo.progress = &errors.progress;
  return handle;
}

}  // namespace plat::imaging
